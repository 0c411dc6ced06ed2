// handle_event and the routines the actions share.
#include "game/event_cycle.h"

#include "game/actions.h"
#include "game/controls.h"
#include "game/deaths.h"
#include "journal/decimal.h"
#include "journal/journal_writer.h"
#include "journal/scramble.h"

#include <cassert>

namespace game {
namespace {

// Passes a window event through fixed checks on the shared Game record, then hands a control press
// to its action. The helpers below are what actions use to spend a day, move money and stock, and
// write the journal. A gauge that an action pushes out of its band kills only when the next event
// looks for a death.
void virus_check(Game& g)
{
    GameState& s = g.state;
    // Day 0 is a multiple too, hence the lower bound. A strike on day 30 moves the day to 31 at no
    // cost in life; the next comes at 60.
    if (s.day < 1 || s.day % kVirusPeriod != 0)
        return;
    s.day = sat_add(s.day, 1);  // so the strike happens once per multiple of the period
    if (!s.has_backup) {
        reset_stock(g);
        add_journal_raw(g, "Злобные вирусы уничтожили все результаты вашей работы: тексты, дизайн, код");
    } else {
        add_journal_raw(g, "У вас есть бекап. Вирусы ничего вам не сделали");
    }
}

}  // namespace

void handle_event(Game& g, const WindowEvent& event)
{
    GameState& s = g.state;

    virus_check(g);
    if (s.life <= 2)
        show_control(g, id(Control::Friend));
    // Recomputed from the day: with work_lock_until at 22, day 21 still locks and day 22 unlocks.
    if (s.work_lock_until != 0)
        set_work_lock(g, s.day < s.work_lock_until);
    // Must precede the death check: the old record still holds the lethal gauge, which would be
    // found again at each event and block the restart.
    if (s.restart_pending)
        start_new_game(g);

    if (const Death* death = find_death(s)) {
        g.window.show_message(kDeathTitle, death->box_text);
        s.restart_pending = true;
        s.*(death->counter) = sat_add(s.*(death->counter), 1);
        write_journal(g, death->line);
        add_journal_raw(g, "=============");
        // The press that uncovers a death is dropped; the next event starts the new game and still
        // dispatches its own press.
        return;
    }

    if (event.kind == EventKind::Control)
        dispatch(g, event.control_id);
}

bool advance_day(Game& g, int control_id)
{
    GameState& s = g.state;
    s.day = sat_add(s.day, 1);
    s.life = sat_add(s.life, -1);
    // last_action survives a new game, so a repeat is counted across a restart as well.
    const std::int32_t previous = s.last_action;
    s.last_action = control_id;
    if (previous == control_id) {
        s.mood = sat_add(s.mood, -1);
        return true;
    }
    return false;
}

int multiplier(const GameState& s)
{
    return s.boost_until < s.day ? 1 : 2;
}

bool pay(Game& g, std::int32_t amount)
{
    GameState& s = g.state;
    // Compared in 64 bits: the magnitude of INT32_MIN does not fit in 32.
    const std::int64_t wanted = -static_cast<std::int64_t>(amount);
    // Exact money is enough: 600 pays a price of 600 and leaves 0, while 599 is refused and stays
    // 599.
    if (amount < 0 && s.money < wanted) {
        write_journal(g, std::string("Недостаточно денег нужно $") + journal::decimal(wanted));
        return false;
    }
    s.money = sat_add(s.money, amount);
    return true;
}

std::int32_t add_stock(Game& g, const Stock& stock, std::int32_t n)
{
    std::int32_t& c = g.state.*(stock.count);
    const std::int32_t before = c;
    c = sat_add(c, n * multiplier(g.state));
    show_caption(g, stock);
    return c - before;
}

void take_stock(Game& g, const Stock& stock, std::int32_t n)
{
    std::int32_t& c = g.state.*(stock.count);
    assert(n >= 0 && n <= c && "take only what the stock holds");
    c -= n;
    show_caption(g, stock);
}

void reset_stock(Game& g)
{
    for (const Stock& st : kStocks)
        g.state.*(st.count) = 0;
    for (const Stock& st : kStocks)
        show_caption(g, st);
}

void set_work_lock(Game& g, bool locked)
{
    // A backup, once made, keeps its button disabled until the next game.
    const bool backed_up = g.state.has_backup;
    for (int c : kWorkLocked)
        g.window.set_disabled(c, locked || (backed_up && c == id(Control::Backup)));
}

void show_control(Game& g, int control_id)
{
    if (control_id != 0)
        g.window.set_hidden(control_id, false);
}

void hide_control(Game& g, int control_id)
{
    if (control_id != 0)
        g.window.set_hidden(control_id, true);
}

void write_journal(Game& g, std::string_view text)
{
    const GameState& s = g.state;
    // The status is read at this moment, so an action must change the record before it logs.
    journal::write_journal(g.window, g.clock, {s.day, s.money, s.mood, s.life}, text);
}

void add_journal_raw(Game& g, std::string_view text)
{
    journal::add_journal_raw(g.window, text);
}

std::string scramble(Game& g, std::string_view phrase)
{
    return journal::scramble(phrase, g.random);
}

}  // namespace game
