// The one record of everything the game remembers while it runs, and the
// context every rule works on: the record plus the window, clock and random
// source it talks to. Nothing here is stored on disk.
#pragma once

#include "game/controls.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "seam/window.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

namespace game {

// The rules speak of the seam's window and event as their own.
using seam::EventKind;
using seam::Window;
using seam::WindowEvent;

// Program-start values are all zero/false/empty; start_up_values() and
// start_new_game() fill in the rest. Every counter is 32-bit and saturates.
struct GameState {
    qint32 day = 0;
    qint32 money = 0;
    qint32 mood = 0;
    qint32 life = 0;
    qint32 text_count = 0;
    qint32 html_count = 0;
    qint32 design_count = 0;
    qint32 text_price = 0;
    qint32 html_price = 0;
    qint32 design_price = 0;
    qint32 work_lock_until = 0;  // 0: the lock is never refreshed
    qint32 boost_until = 0;
    bool boost_on = false;
    qint32 last_action = 0;
    bool restart_pending = false;
    qint32 google_visits = 0;
    qint32 forum_visits = 0;
    qint32 stackoverflow_visits = 0;
    qint32 friend_visits = 0;
    qint32 github_visits = 0;
    qint32 conference_visits = 0;
    qint32 club_visits = 0;
    bool has_backup = false;
    bool has_domain = false;
    bool has_hosting = false;
    qint32 dead_bored = 0;
    qint32 dead_fun = 0;
    qint32 dead_overeat = 0;
    qint32 dead_starving = 0;
    QString version;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// A stock: its count, the control that shows it and the caption before the count.
struct Stock {
    qint32 GameState::*count;
    Control control;
    QStringView label;
};

inline constexpr Stock kTexts{&GameState::text_count, Control::Text, u"Text: "};
inline constexpr Stock kHtml{&GameState::html_count, Control::Html, u"Html: "};
inline constexpr Stock kDesigns{&GameState::design_count, Control::Design, u"Design: "};
inline constexpr std::array kStocks{kTexts, kHtml, kDesigns};

// A yes/no field shown on its control as the label and "Y" or "N".
struct Flag {
    bool GameState::*on;
    Control control;
    QStringView label;
};

inline constexpr Flag kBackupFlag{&GameState::has_backup, Control::Backup, u"Backup: "};
inline constexpr Flag kDomainFlag{&GameState::has_domain, Control::Domain, u"Domain: "};
inline constexpr Flag kHostingFlag{&GameState::has_hosting, Control::Hosting, u"Hosting: "};
inline constexpr Flag kBoostFlag{&GameState::boost_on, Control::Boost, u"Boost: "};
// What the player owns in a game; a new game takes it away.
inline constexpr std::array kOwned{kBackupFlag, kDomainFlag, kHostingFlag};

// Captions are made from the record here and nowhere else.
QString caption(const GameState& s, const Stock& stock);
QString caption(const GameState& s, const Flag& flag);

// The author's address for the journal, fixed when the game is built.
QString default_contact_address();
// "v" and the project's version, for the window title and the subject line.
QString version();

struct Game {
    Game(Window& w, const seam::Clock& c, seam::Random& r)
        : window(w), clock(c), random(r), contact_address(default_contact_address())
    {
    }

    GameState state;
    Window& window;
    const seam::Clock& clock;
    seam::Random& random;
    QString contact_address;
};

// "Тема: Varnokt " and the version: the mail subject a new game and a win write.
QString subject_line(const GameState& s);

// Writes the caption the record gives onto its control.
void show_caption(Game& g, const Stock& stock);
void show_caption(Game& g, const Flag& flag);

// Saturating arithmetic for the 32-bit counters: endless sales pin money at
// the top instead of wrapping negative.
qint32 sat_add(qint32 a, qint32 b);

// The program's start-up once the window stands: the version, then the
// start-up values. The first event then starts the first game.
void start_up(Game& g);
void start_up_values(Game& g);
void start_new_game(Game& g);

}  // namespace game
