// Food keeps life up, the walk, the conference and the club keep mood up,
// and Win checks the finished site. Both gauges kill above their band as
// well, so every dose here is fixed.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/deaths.h"
#include "game/event_cycle.h"
#include "game/prices.h"
#include "game/work_kinds.h"
#include "journal/decimal.h"

namespace game {
namespace {

using C = Control;

// A home meal fills life to the top of its band, the club mood.
constexpr std::int32_t kFull = kGaugeMax;

// A refused McDonut or home meal gives back the life point of the day; a
// refused bowl of noodles does not. `short_of` empty: pay's line is all.
// The tails take {0} the life gained, {1} the mood gained, {2} the price.
struct Meal {
    C control;
    std::int32_t price;
    std::int32_t life;  // gained, unless the meal fills life up
    bool fills_up;
    std::int32_t mood;
    Phrase eaten;
    std::string_view eaten_tail;
    Phrase short_of;
    std::string_view short_tail;
};

constexpr Meal kNoodles{C::Noodles, kNoodlesCost, 20, false, 0,
                        scrambled("Поели макарон"), " Жизн+{0} -${2}", {}, {}};
constexpr Meal kMcDonut{C::McDonut, kMcDonutCost, 40, false, 0,
                        scrambled("Перекусили в_Макдаке"), " Жизн+{0} -${2}",
                        scrambled("Недостаточно денег на_макдак"), " Надо_${2}"};
constexpr Meal kHomeFood{C::HomeFood, kHomeFoodCost, 0, true, 10,
                         scrambled("Насладились домашней едой"), " Жизнfull Нстр+{1} -${2}",
                         scrambled("Недостаточно денег на домашнюю еду"), " Надо_${2}"};

void eat(Game& g, const Meal& m)
{
    GameState& s = g.state;
    advance_day(g, id(m.control));
    if (pay(g, -m.price)) {
        s.life = m.fills_up ? kFull : sat_add(s.life, m.life);
        s.mood = sat_add(s.mood, m.mood);
        write_journal(g, say(g, m.eaten) + fill(m.eaten_tail, {m.life, m.mood, m.price}));
    } else if (!m.short_of.text.empty()) {
        s.life = sat_add(s.life, 1);
        write_journal(g, say(g, m.short_of) + fill(m.short_tail, {m.life, m.mood, m.price}));
    }
}

constexpr std::int32_t kWalkMood = 10;
constexpr std::int32_t kConferenceMood = 40;

void speaker_fee(Game& g) { pay(g, kSpeakerFee); }

// Rows run after the visit is paid and counted, and mood raised. Their lines
// take {1} the price, {2} the mood gained and {3} the net gain of a talk.
constexpr Visit kConference[] = {
    {.counts = {1}, .show = {C::Hosting}, .line = plain("Посетили конференцию. Узнали как купить хостинг. -${1} Нстр+{2}")},
    {.counts = {2}, .show = {C::Domain}, .line = plain("Посетили конференцию. Узнали как купить домен. -${1} Нстр+{2}")},
    {.counts = {3}, .line = plain("Посетили конференцию. Нстр+{2} -${1}")},
    {.counts = {4},
     .before = speaker_fee,
     .line = plain("Так часто посещаете конференции, что пригласили спикером. +${3} Нстр+{2}")},
    {.counts = {5, 999}, .line = plain("Посетили конференцию. Нстр+{2} -${1}")},
};

// club_visits lasts the whole run, so home food is met here once per run.
// The lines take {1} the price.
constexpr Visit kClub[] = {
    {.counts = {1}, .line = plain("Потусили в клубе. Нстрfull -${1}")},
    {.counts = {2}, .show = {C::HomeFood}, .line = plain("Познакомились с девушкой в клубе. Доступна домашняя еда")},
    {.counts = {3, 999}, .line = plain("Потусили в клубе. Нстрfull -${1}")},
};

// The deaths of the run counted by cause: "dead_bored=0 dead_fun=1 ...".
std::string death_report(const GameState& s)
{
    std::string report;
    for (std::size_t place = 0; place < std::size(kDeaths); ++place)
        for (const Death& d : kDeaths)
            if (d.report_place == place) {
                if (place != 0)
                    report += ' ';
                report += d.key;
                report += '=';
                report += journal::decimal(s.*(d.counter));
            }
    return report;
}

void noodles(Game& g) { eat(g, kNoodles); }
void mcdonut(Game& g) { eat(g, kMcDonut); }
void home_food(Game& g) { eat(g, kHomeFood); }

void walk(Game& g)
{
    advance_day(g, id(C::Walk));
    g.state.mood = sat_add(g.state.mood, kWalkMood);
    write_journal(g, fill("Прогулялись Нстр+{}", {kWalkMood}));
}

void conference(Game& g)
{
    GameState& s = g.state;
    advance_day(g, id(C::Conference));
    if (!pay(g, -kConferenceCost))
        return;
    s.conference_visits = sat_add(s.conference_visits, 1);
    s.mood = sat_add(s.mood, kConferenceMood);
    run_visit(g, kConference, s.conference_visits,
              {kConferenceCost, kConferenceMood, kSpeakerFee - kConferenceCost});
}

void club(Game& g)
{
    GameState& s = g.state;
    advance_day(g, id(C::Club));
    if (!pay(g, -kClubCost))
        return;
    s.club_visits = sat_add(s.club_visits, 1);
    s.mood = kFull;
    run_visit(g, kClub, s.club_visits, {kClubCost});
}

// A win ends nothing: the game goes on, and every further Win while the site
// is complete wins again.
void win(Game& g)
{
    const GameState& s = g.state;
    advance_day(g, id(C::Win));
    if (!site_complete(s)) {
        write_journal(g, fill("Чтобы выиграть нужно {} текстов, {} дизайна, {} html, домен и хостинг",
                              {kTextWork.site, kDesignWork.site, kHtmlWork.site}));
        return;
    }
    g.window.show_message(kWinTitle,
                          "Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту (указана в журнале)");
    add_journal_raw(g, "Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту");
    add_journal_raw(g, death_report(s));
    add_journal_raw(g, subject_line(s));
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

constexpr VisitTable kVisitTables[] = {
    {C::Conference, kConference},
    {C::Club, kClub},
};

}  // namespace

// This file's part of the dispatch table, and its visit tables.
constinit const std::span<const Binding> leisure_actions{kBindings};
constinit const std::span<const VisitTable> leisure_visits{kVisitTables};

}  // namespace game
