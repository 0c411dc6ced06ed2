// Program start-up values and the start of a new game.
#include "game/game_state.h"

#include "game/config.h"
#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/work_kinds.h"
#include "journal/decimal.h"


#include <algorithm>
#include <limits>

namespace game {

// Sets up the game record and derives every caption from it. Start-up only fills in the version
// and prices and marks a restart as pending; the first event then runs the same new-game path that
// follows a death. That path resets the record before redrawing, because captions and the journal
// status are read from it.
std::string default_contact_address()
{
    return kContactAddress;
}

std::string version()
{
    return kVersion;
}

std::int32_t sat_add(std::int32_t a, std::int32_t b)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // Widened before adding, so the sum itself cannot overflow: 2147483647 + 1 is clamped back to
    // 2147483647.
    const std::int64_t r = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, Limits::min(), Limits::max()));
}

std::string caption(const GameState& s, const Stock& stock)
{
    return std::string(stock.label) + journal::decimal(s.*(stock.count));
}

std::string caption(const GameState& s, const Flag& flag)
{
    return std::string(flag.label) + (s.*(flag.on) ? 'Y' : 'N');
}

void show_caption(Game& g, const Stock& stock)
{
    g.window.set_caption(id(stock.control), caption(g.state, stock));
}

void show_caption(Game& g, const Flag& flag)
{
    g.window.set_caption(id(flag.control), caption(g.state, flag));
}

std::string name_and_version(std::string_view version)
{
    return "Varnokt " + std::string(version);
}

std::string subject_line(const GameState& s)
{
    return "Тема: " + name_and_version(s.version);
}

void apply_new_game(GameState& s)
{
// Expands to one test per field. Outside a template the discarded branch must still compile, so
// even a Kept field needs an assignable value, hence its {}.
#define VARNOKT_RESET(type, name, fate, fresh) \
    if constexpr (Fate::fate == Fate::New)     \
        s.name = fresh;
    VARNOKT_GAME_FIELDS(VARNOKT_RESET)
#undef VARNOKT_RESET
}

void start_up(Game& g)
{
    g.state.version = version();
    start_up_values(g);
}

void start_up_values(Game& g)
{
    // Prices are Kept, so this is their only reset; a forum discount outlasts each new game.
    for (const WorkKind& w : kWorkKinds)
        g.state.*(w.price) = w.start;
    g.state.restart_pending = true;
}

void start_new_game(Game& g)
{
    GameState& s = g.state;
    for (int c : kHiddenAtNewGame)
        hide_control(g, c);
    // Also clears restart_pending, without which every event would start another game.
    apply_new_game(s);
    // Undoes the forum ban, the work lock and the bought/backed-up controls.
    for (int c : kManual)
        g.window.set_disabled(c, false);
    for (const Stock& st : kStocks)
        show_caption(g, st);
    // Boost is not among these: its flag is Kept, so its caption still holds.
    for (const Flag& f : kOwned)
        show_caption(g, f);

    // Each line goes on top, so the player reads them in reverse.
    add_journal_raw(g, subject_line(s));
    add_journal_raw(g, g.contact_address);
    add_journal_raw(g, "Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту");
    write_journal(g, "Просыпаемся за компом и решаем загуглить, как стать вебмастером");
}

}  // namespace game
