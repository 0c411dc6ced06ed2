// Program start-up values and the start of a new game.
#include "game/game_state.h"

#include "game/config.h"
#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/prices.h"

#include <QtNumeric>

#include <limits>

namespace game {

QString default_contact_address()
{
    return QString::fromUtf8(kContactAddress);
}

QString version()
{
    return QString::fromUtf8(kVersion);
}

qint32 sat_add(qint32 a, qint32 b)
{
    qint32 r;
    if (!qAddOverflow(a, b, &r))
        return r;
    // Overflow needs both operands of the same sign, so the sign of b tells which limit was
    // passed: the maximum plus 1 stays the maximum.
    return b > 0 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min();
}

QString caption(const GameState& s, const Stock& stock)
{
    return stock.label.toString() + QString::number(s.*(stock.count));
}

QString caption(const GameState& s, const Flag& flag)
{
    return flag.label.toString() + (s.*(flag.on) ? u'Y' : u'N');
}

void show_caption(Game& g, const Stock& stock)
{
    g.window.set_caption(id(stock.control), caption(g.state, stock));
}

void show_caption(Game& g, const Flag& flag)
{
    g.window.set_caption(id(flag.control), caption(g.state, flag));
}

QString name_and_version(const QString& version)
{
    return QStringLiteral("Varnokt ") + version;
}

QString subject_line(const GameState& s)
{
    return QStringLiteral("Тема: ") + name_and_version(s.version);
}

void apply_new_game(GameState& s)
{
// Expands to one compile-time test per field, so a Kept field produces no assignment. The
// discarded branch is still compiled here, which is why Kept rows need a value such as {} that
// fits their type.
#define VARNOKT_RESET(type, name, fate, fresh) \
    if constexpr (Fate::fate == Fate::New)     \
        s.name = fresh;
    VARNOKT_GAME_FIELDS(VARNOKT_RESET)
#undef VARNOKT_RESET
}

void start_up(Game& g)
{
    // The version is a Kept field, so setting it once serves the subject line of every later game.
    g.state.version = version();
    start_up_values(g);
}

void start_up_values(Game& g)
{
    // Prices are set here and not in start_new_game, so a text price lowered from 100 to 90 lasts
    // through later games.
    for (const WorkPrice& p : kWorkPrices)
        g.state.*(p.price) = p.start;
    // Makes the first event start a game before its death check, which would otherwise meet a life
    // of 0.
    g.state.restart_pending = true;
}

void start_new_game(Game& g)
{
    GameState& s = g.state;
    for (int c : kHiddenAtNewGame)
        hide_control(g, c);
    // Clears restart_pending too, so the next event does not start over. The captions and
    // write_journal below read the record and must come after it: the opening line shows mood 10
    // and life 10.
    apply_new_game(s);
    // Undoes the forum ban, the work lock and the bought/backed-up controls.
    for (int c : kManual)
        g.window.set_disabled(c, false);
    for (const Stock& st : kStocks)
        show_caption(g, st);
    // The Boost caption is not redrawn because boost_on is kept across games.
    for (const Flag& f : kOwned)
        show_caption(g, f);

    // Each line goes on top, so the player reads them in reverse.
    add_journal_raw(g, subject_line(s));
    add_journal_raw(g, g.contact_address);
    add_journal_raw(g, QStringLiteral("Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту"));
    write_journal(g, QStringLiteral("Просыпаемся за компом и решаем загуглить, как стать вебмастером"));
}

}  // namespace game
