// Food keeps life up, the walk, the conference and the club keep mood up,
// and Win checks the finished site. Both gauges kill above 100 as well, so
// every dose here is fixed.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/event_cycle.h"

namespace game {
namespace {

using C = Control;

// A refused McDonut or home meal gives back the life point of the day; a
// refused bowl of noodles does not. `short_of` empty: pay's line is all.
struct Meal {
    C control;
    qint32 price;
    void (*eat)(GameState&);
    Phrase eaten;
    QStringView eaten_tail;
    Phrase short_of;
    QStringView short_tail;
};

constexpr Meal kNoodles{C::Noodles, 100,
                        [](GameState& s) { s.life = sat_add(s.life, 20); },
                        scrambled(u"Поели макарон"), u" Жизн+20 -$100", {}, {}};
constexpr Meal kMcDonut{C::McDonut, 500,
                        [](GameState& s) { s.life = sat_add(s.life, 40); },
                        scrambled(u"Перекусили в_Макдаке"), u" Жизн+40 -$500",
                        scrambled(u"Недостаточно денег на_макдак"), u" Надо_$500"};
constexpr Meal kHomeFood{C::HomeFood, 1000,
                         [](GameState& s) {
                             s.life = 100;
                             s.mood = sat_add(s.mood, 10);
                         },
                         scrambled(u"Насладились домашней едой"), u" Жизнfull Нстр+10 -$1000",
                         scrambled(u"Недостаточно денег на домашнюю еду"), u" Надо_$1000"};

void eat(Game& g, const Meal& m)
{
    advance_day(g, id(m.control));
    if (pay(g, -m.price)) {
        m.eat(g.state);
        write_journal(g, say(g, m.eaten) + m.eaten_tail.toString());
    } else if (!m.short_of.text.isEmpty()) {
        g.state.life = sat_add(g.state.life, 1);
        write_journal(g, say(g, m.short_of) + m.short_tail.toString());
    }
}

void speaker_fee(Game& g) { pay(g, 2500); }

// Rows run after the visit is paid and counted, and mood raised.
constexpr Visit kConference[] = {
    {.counts = {1}, .show = {C::Hosting}, .line = plain(u"Посетили конференцию. Узнали как купить хостинг. -$1500 Нстр+40")},
    {.counts = {2}, .show = {C::Domain}, .line = plain(u"Посетили конференцию. Узнали как купить домен. -$1500 Нстр+40")},
    {.counts = {3}, .line = plain(u"Посетили конференцию. Нстр+40 -$1500")},
    {.counts = {4},
     .before = speaker_fee,
     .line = plain(u"Так часто посещаете конференции, что пригласили спикером. +$1000 Нстр+40")},
    {.counts = {5, 999}, .line = plain(u"Посетили конференцию. Нстр+40 -$1500")},
};

// club_visits lasts the whole run, so home food is met here once per run.
constexpr Visit kClub[] = {
    {.counts = {1}, .line = plain(u"Потусили в клубе. Нстрfull -$5000")},
    {.counts = {2}, .show = {C::HomeFood}, .line = plain(u"Познакомились с девушкой в клубе. Доступна домашняя еда")},
    {.counts = {3, 999}, .line = plain(u"Потусили в клубе. Нстрfull -$5000")},
};

bool site_complete(const GameState& s)
{
    return s.text_count >= 50 && s.html_count >= 3 && s.design_count >= 3 && s.has_domain
        && s.has_hosting;
}

QString death_report(const GameState& s)
{
    return QStringLiteral("dead_bored=%1 dead_fun=%2 dead_overeat=%3 dead_starving=%4")
        .arg(s.dead_bored)
        .arg(s.dead_fun)
        .arg(s.dead_overeat)
        .arg(s.dead_starving);
}

void noodles(Game& g) { eat(g, kNoodles); }
void mcdonut(Game& g) { eat(g, kMcDonut); }
void home_food(Game& g) { eat(g, kHomeFood); }

void walk(Game& g)
{
    advance_day(g, id(C::Walk));
    g.state.mood = sat_add(g.state.mood, 10);
    write_journal(g, QStringLiteral("Прогулялись Нстр+10"));
}

void conference(Game& g)
{
    GameState& s = g.state;
    advance_day(g, id(C::Conference));
    if (!pay(g, -1500))
        return;
    s.conference_visits = sat_add(s.conference_visits, 1);
    s.mood = sat_add(s.mood, 40);
    run_visit(g, kConference, s.conference_visits);
}

void club(Game& g)
{
    GameState& s = g.state;
    advance_day(g, id(C::Club));
    if (!pay(g, -5000))
        return;
    s.club_visits = sat_add(s.club_visits, 1);
    s.mood = 100;
    run_visit(g, kClub, s.club_visits);
}

// A win ends nothing: the game goes on, and every further Win while the site
// is complete wins again.
void win(Game& g)
{
    const GameState& s = g.state;
    advance_day(g, id(C::Win));
    if (!site_complete(s)) {
        write_journal(g, QStringLiteral("Чтобы выиграть нужно 50 текстов, 3 дизайна, 3 html, домен и хостинг"));
        return;
    }
    g.window.show_message(QStringLiteral("Финиш"),
                          QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту (указана в журнале)"));
    add_journal_raw(g, QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту"));
    add_journal_raw(g, death_report(s));
    add_journal_raw(g, QStringLiteral("Тема: Varnokt ") + s.version);
    add_journal_raw(g, g.contact_address);
}

constexpr Binding kBindings[] = {
    {C::Noodles, noodles},
    {C::McDonut, mcdonut},
    {C::HomeFood, home_food},
    {C::Walk, walk},
    {C::Conference, conference},
    {C::Club, club},
    {C::Win, win},
};

}  // namespace

// This file's part of the dispatch table.
constinit const std::span<const Binding> leisure_actions{kBindings};

}  // namespace game
