// The one record of everything the game remembers while it runs, and the
// context every rule works on: the record plus the window, clock and random
// source it talks to. Nothing here is stored on disk.
#pragma once

#include "game/controls.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "seam/window.h"


#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    X(std::int32_t, day, New, 0)                                                      \
    X(std::int32_t, money, New, 0)                                                    \
    X(std::int32_t, mood, New, 10)                                                    \
    X(std::int32_t, life, New, 10)                                                    \
    X(std::int32_t, text_count, New, 0)                                               \
    X(std::int32_t, html_count, New, 0)                                               \
    X(std::int32_t, design_count, New, 0)                                             \
    X(std::int32_t, text_price, Kept, {}) /* once lowered by the forum, for good */   \
    X(std::int32_t, html_price, Kept, {})                                             \
    X(std::int32_t, design_price, Kept, {})                                           \
    X(std::int32_t, work_lock_until, New, 1) /* 0: the lock is never refreshed */     \
    X(std::int32_t, boost_until, New, 1)                                              \
    X(bool, boost_on, Kept, {}) /* with the caption of the Boost button */      \
    X(std::int32_t, last_action, Kept, {})                                            \
    X(bool, restart_pending, New, false)                                        \
    X(std::int32_t, google_visits, New, 0)                                            \
    X(std::int32_t, forum_visits, New, 0)                                             \
    X(std::int32_t, stackoverflow_visits, New, 0)                                     \
    X(std::int32_t, friend_visits, New, 0)                                            \
    X(std::int32_t, github_visits, New, 0)                                            \
    X(std::int32_t, conference_visits, New, 0)                                        \
    X(std::int32_t, club_visits, Kept, {}) /* the club's second visit once per run */ \
    X(bool, has_backup, New, false)                                             \
    X(bool, has_domain, New, false)                                             \
    X(bool, has_hosting, New, false)                                            \
    X(std::int32_t, dead_bored, Kept, {})                                             \
    X(std::int32_t, dead_fun, Kept, {})                                               \
    X(std::int32_t, dead_overeat, Kept, {})                                           \
    X(std::int32_t, dead_starving, Kept, {})                                          \
    X(std::string, version, Kept, {})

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
inline constexpr std::int32_t kGaugeMin = 1;
inline constexpr std::int32_t kGaugeMax = 100;

// The record a new game makes of this one: every New field set, the Kept left.
void apply_new_game(GameState& s);

// A stock: its count, the control that shows it and the caption before the
// count. Each is a kind of work's (work_kinds.h).
struct Stock {
    std::int32_t GameState::*count;
    Control control;
    std::string_view label;
};

// A yes/no field shown on its control as the label and "Y" or "N".
struct Flag {
    bool GameState::*on;
    Control control;
    std::string_view label;
};

inline constexpr Flag kBackupFlag{&GameState::has_backup, Control::Backup, "Backup: "};
inline constexpr Flag kDomainFlag{&GameState::has_domain, Control::Domain, "Domain: "};
inline constexpr Flag kHostingFlag{&GameState::has_hosting, Control::Hosting, "Hosting: "};
inline constexpr Flag kBoostFlag{&GameState::boost_on, Control::Boost, "Boost: "};
// What the player owns in a game; a new game takes it away.
inline constexpr std::array kOwned{kBackupFlag, kDomainFlag, kHostingFlag};

// Captions are made from the record here and nowhere else.
std::string caption(const GameState& s, const Stock& stock);
std::string caption(const GameState& s, const Flag& flag);

// The author's address for the journal, fixed when the game is built.
std::string default_contact_address();
// "v" and the project's version, for the window title and the subject line.
std::string version();

struct Game {
    Game(Window& w, const seam::Clock& c, seam::Random& r)
        : window(w), clock(c), random(r), contact_address(default_contact_address())
    {
    }

    GameState state;
    Window& window;
    const seam::Clock& clock;
    seam::Random& random;
    std::string contact_address;
};

// "Varnokt " and the version: the window's title, and the journal's subject
// after "Тема: ".
std::string name_and_version(std::string_view version);
// "Тема: " and the title: the mail subject a new game and a win write.
std::string subject_line(const GameState& s);

// Writes the caption the record gives onto its control.
void show_caption(Game& g, const Stock& stock);
void show_caption(Game& g, const Flag& flag);

// Saturating arithmetic for the 32-bit counters: endless sales pin money at
// the top instead of wrapping negative.
std::int32_t sat_add(std::int32_t a, std::int32_t b);

// The program's start-up once the window stands: the version, then the
// start-up values. The first event then starts the first game.
void start_up(Game& g);
void start_up_values(Game& g);
void start_new_game(Game& g);

}  // namespace game
