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
#include <cstddef>

namespace game {

// The rules speak of the seam's window and event as their own.
using seam::EventKind;
using seam::Window;
using seam::WindowEvent;

// Every field of the record, once: its type, its name, and what a new game
// does with it: Kept survives every new game for the rest of the run, New
// sets the value given. Program-start values are all zero/false/empty;
// start_up_values() and start_new_game() fill in the rest. Every counter is
// 32-bit and saturates.
#define VARNOKT_GAME_FIELDS(X)                                                  \
    X(qint32, day, New, 0)                                                      \
    X(qint32, money, New, 0)                                                    \
    X(qint32, mood, New, 10)                                                    \
    X(qint32, life, New, 10)                                                    \
    X(qint32, text_count, New, 0)                                               \
    X(qint32, html_count, New, 0)                                               \
    X(qint32, design_count, New, 0)                                             \
    X(qint32, text_price, Kept, {}) /* once lowered by the forum, for good */   \
    X(qint32, html_price, Kept, {})                                             \
    X(qint32, design_price, Kept, {})                                           \
    X(qint32, work_lock_until, New, 1) /* 0: the lock is never refreshed */     \
    X(qint32, boost_until, New, 1)                                              \
    X(bool, boost_on, Kept, {}) /* with the caption of the Boost button */      \
    X(qint32, last_action, Kept, {})                                            \
    X(bool, restart_pending, New, false)                                        \
    X(qint32, google_visits, New, 0)                                            \
    X(qint32, forum_visits, New, 0)                                             \
    X(qint32, stackoverflow_visits, New, 0)                                     \
    X(qint32, friend_visits, New, 0)                                            \
    X(qint32, github_visits, New, 0)                                            \
    X(qint32, conference_visits, New, 0)                                        \
    X(qint32, club_visits, Kept, {}) /* the club's second visit once per run */ \
    X(bool, has_backup, New, false)                                             \
    X(bool, has_domain, New, false)                                             \
    X(bool, has_hosting, New, false)                                            \
    X(qint32, dead_bored, Kept, {})                                             \
    X(qint32, dead_fun, Kept, {})                                               \
    X(qint32, dead_overeat, Kept, {})                                           \
    X(qint32, dead_starving, Kept, {})                                          \
    X(QString, version, Kept, {})

enum class Fate { Kept, New };

struct GameState {
#define VARNOKT_DECLARE(type, name, fate, fresh) type name{};
    VARNOKT_GAME_FIELDS(VARNOKT_DECLARE)
#undef VARNOKT_DECLARE

    friend bool operator==(const GameState&, const GameState&) = default;
};

namespace detail {

// How many members an aggregate has: the most initialisers it takes.
struct AnyField {
    template <class T>
    operator T() const;
};

template <class T, class... Fields>
constexpr std::size_t field_count()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return field_count<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

}  // namespace detail

#define VARNOKT_COUNT(type, name, fate, fresh) +1
static_assert(detail::field_count<GameState>() == 0 VARNOKT_GAME_FIELDS(VARNOKT_COUNT),
              "every field of GameState is listed in VARNOKT_GAME_FIELDS, with its fate");
#undef VARNOKT_COUNT

// The band the two gauges, mood and life, keep the player alive in, both
// ends alive; a gauge below or above it kills at the next event (deaths.h).
inline constexpr qint32 kGaugeMin = 1;
inline constexpr qint32 kGaugeMax = 100;

// The record a new game makes of this one: every New field set, the Kept left.
void apply_new_game(GameState& s);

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

// "Varnokt " and the version: the window's title, and the journal's subject
// after "Тема: ".
QString name_and_version(const QString& version);
// "Тема: " and the title: the mail subject a new game and a win write.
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
