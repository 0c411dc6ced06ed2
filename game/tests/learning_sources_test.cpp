// The five learning sources, visit count by visit count: the journal line,
// the controls revealed, and every field of the record the visit may touch.
// Each row starts a game, sets the counter just below the visit and presses.
#include "game/work_kinds.h"
#include "press_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using Line = std::vector<std::string>;  // parts for CHECK_LINE; empty: no line
using Ids = std::vector<int>;

// A row of a source without side effects beyond the line and the reveals.
struct VisitRow {
    const char* name;
    std::int32_t before;  // the counter before the visit
    Line line;
    Ids shown;
};

// Both parts outlive the harness that visit creates, so a test can compare the record on either
// side of the press after that game is gone.
struct SourceRun {
    PressResult press;
    GameState after;
};

SourceRun visit(Control source, std::int32_t GameState::*visits, std::int32_t before,
                std::int32_t friends = 0, std::int32_t forum = 0)
{
    Harness h;
    settle(h);
    h.state().*visits = before;
    if (visits != &GameState::friend_visits)
        h.state().friend_visits = friends;
    if (visits != &GameState::forum_visits)
        h.state().forum_visits = forum;
    SourceRun r{press_once(h, source), {}};
    r.after = h.state();
    return r;
}

// The record after a plain visit: a day, a life point, one more on the counter.
GameState visited(const GameState& before, Control source, std::int32_t GameState::*visits)
{
    GameState s = before;
    s.day += 1;
    s.life -= 1;
    s.last_action = id(source);
    s.*visits = sat_add(s.*visits, 1);
    return s;
}

Ids range(Control first, Control last)
{
    Ids l;
    for (int i = id(first); i <= id(last); ++i)
        l.push_back(i);
    return l;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : "|") + line;
    return out;
}

// Checks the line (none when `line` is empty) and that it shows the final status.
void check_written(const SourceRun& r, const Line& line)
{
    if (line.empty()) {
        EXPECT_TRUE(r.press.lines.empty()) << joined(r.press.lines);
        return;
    }
    ASSERT_EQ(r.press.lines.size(), 1u);
    CHECK_LINE(text_of(r.press.lines[0]), line);
    EXPECT_EQ(status_of(r.press.lines[0]), std::optional(status_of(r.after)));
}

}  // namespace

// Google's lines, its reveals, and that nothing else in the record moves.
TEST(LearningSources, Google)
{
    const VisitRow rows[] = {
        {"1 lower-case, shows work", 0, {"погуглили 1 раз. Узнали что можно писать тексты на продажу"},
         {id(Control::Text), id(Control::SellText), id(Control::LabelSkills), id(Control::LabelEarn)}},
        {"2 shows forum", 1, {"Погуглили 2 раза. Наткнулись_на форум вебмастеров"}, {id(Control::Forum)}},
        {"3", 2, {"Погуглили 3 раза. Кажется гугл кончился"}, {}},
        {"4", 3, {"Погуглили 4 раза. Кажется гугл кончился"}, {}},
        {"5 scrambled", 4, {scr("Погуглили 5 раз")}, {}},
        {"9 scrambled", 8, {scr("Погуглили 9 раз")}, {}},
        {"10 achievement", 9, {"Погуглили 10 раз. Заработали достижение Гуглер. Распечатайте и повесьте на стену"}, {}},
        {"11 plain again", 10, {"Погуглили 11 раз"}, {}},
        {"12", 11, {"Погуглили 12 раз"}, {}},
        {"13 shows Forum to Club", 12, {"Нагуглили полный мануал как делать всё от начала и до конца"},
         range(Control::Forum, Control::Club)},
        {"14", 13, {"Погуглили 14 раз"}, {}},
        {"999 last line", 998, {"Погуглили 999 раз"}, {}},
        {"1000 only the day", 999, {}, {}},
        {"counter at the top stays", kMax, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceRun r = visit(Control::Google, &GameState::google_visits, row.before);
        check_written(r, row.line);
        EXPECT_EQ(r.press.shown, row.shown);
        EXPECT_TRUE(r.press.disabled.empty());
        CHECK_STATE(r.after, visited(r.press.before, Control::Google, &GameState::google_visits));
    }
}

// The forum's lines and reveals, the price fall on the ninth visit and the ban.
TEST(LearningSources, Forum)
{
    std::vector<std::int32_t> full, lowered;  // text, html, design after the visit
    for (const WorkKind& w : kWorkKinds) {
        full.push_back(w.start);
        lowered.push_back(w.discounted);
    }
    const struct {
        const char* name;
        std::int32_t before;
        std::int32_t friends;
        Line line;
        Ids shown;
        std::vector<std::int32_t> prices;
        bool banned;
    } rows[] = {
        {"1 shows Stackoverflow", 0, 0, {"Почитали форум 1 раз. На форуме вам дали ссылку на stackowerflow"},
         {id(Control::Stackoverflow)}, full, false},
        {"2 shows Github", 1, 0, {"Почитали форум 2 раза. Вам посоветовали покурить исходники Github"},
         {id(Control::Github)}, full, false},
        {"3 shows Buy Text", 2, 0, {"Получаем ссылку на биржу контента. Теперь можете покупать тексты"},
         {id(Control::BuyText), id(Control::LabelBuy)}, full, false},
        {"4 shows Buy Html", 3, 0, {"Получаем ссылку на фриланс. Можете покупать html. Это дешевле чем делать самому"},
         {id(Control::BuyHtml)}, full, false},
        {"5 trailing space", 4, 0, {"Почитали форум 5 раз. Теперь можете покупать дизайн. "},
         {id(Control::BuyDesign)}, full, false},
        {"6 finds the friend", 5, 0, {"Вы нашли друга на форуме. Он будет снабжать вас ценнейшей информацией"},
         {id(Control::Friend)}, full, false},
        {"6 friend already met", 5, 2, {scr("Почитали форум 6_раз")}, {}, full, false},
        {"7", 6, 0, {scr("Почитали форум 7_раз")}, {}, full, false},
        {"8", 7, 1, {scr("Почитали форум 8_раз")}, {}, full, false},
        {"9 lowers prices", 8, 0, {"Снижение цен на покупку дизайна, текстов и кода!"}, {}, lowered, false},
        {"10 bans", 9, 0, {"забанили на форуме"}, {}, full, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceRun r = visit(Control::Forum, &GameState::forum_visits, row.before, row.friends);
        check_written(r, row.line);
        EXPECT_EQ(r.press.shown, row.shown);
        EXPECT_EQ(r.press.disabled, row.banned ? Ids{id(Control::Forum)} : Ids{});

        GameState want = visited(r.press.before, Control::Forum, &GameState::forum_visits);
        for (std::size_t i = 0; i < kWorkKinds.size(); ++i)
            want.*(kWorkKinds[i].price) = row.prices[i];
        CHECK_STATE(r.after, want);
    }
}

// Stackoverflow's lines (two of them scrambled) and reveals.
TEST(LearningSources, Stackoverflow)
{
    const VisitRow rows[] = {
        {"1 shows Design", 0, {scr("Изучили как_делать дизайн")}, {id(Control::Design)}},
        {"2 shows Sell Design", 1, {scr("Познали как_продать дизайн")}, {id(Control::SellDesign)}},
        {"3 shows McDonut, plain", 2, {"Получили совет сходить в_McDonuts вместо поедания лапши"}, {id(Control::McDonut)}},
        {"4", 3, {"Поискали на stackowerflow 4 раза"}, {}},
        {"5", 4, {"Stackowerflow 5 раз"}, {}},
        {"999", 998, {"Stackowerflow 999 раз"}, {}},
        {"1000 only the day", 999, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceRun r = visit(Control::Stackoverflow, &GameState::stackoverflow_visits, row.before);
        check_written(r, row.line);
        EXPECT_EQ(r.press.shown, row.shown);
        CHECK_STATE(r.after, visited(r.press.before, Control::Stackoverflow, &GameState::stackoverflow_visits));
    }
}

// The friend's lines and reveals, the noodles' life, the lock and boost deadlines.
TEST(LearningSources, FriendHelp)
{
    const struct {
        const char* name;
        std::int32_t before;
        Line line;
        Ids shown;
        std::int32_t life_gain;
        std::int32_t lock_days;   // work_lock_until = day + this; 0: untouched
        std::int32_t boost_days;  // boost_until = day + this; 0: untouched
    } rows[] = {
        // Noodles are visible from the start, so the first visit reveals nothing new.
        {"1 brings noodles", 0, {"Друг принёс запас лапши и посоветовал следить за сытостью"}, {}, 10, 0, 0},
        {"2 shows Backup", 1, {"Друг рассказал о пользе резервного копирования"}, {id(Control::Backup)}, 0, 0, 0},
        {"3 locks work", 2, {"Напились с другом. Не можете работать 10 дней"}, {}, 0, 10, 0},
        {"4 shows the club", 3, {"Друг поведал о существовании клуба. Подымает настроение"}, {id(Control::Club)}, 0, 0, 0},
        {"5 boosts", 4, {"Снова напились с другом. Код/текст/дизайн x2"}, {}, 0, 0, 10},
        {"6", 5, {"Поговорили с другом 6 раз"}, {}, 0, 0, 0},
        {"999", 998, {"Поговорили с другом 999 раз"}, {}, 0, 0, 0},
        {"1000 only the day", 999, {}, {}, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceRun r = visit(Control::Friend, &GameState::friend_visits, row.before);
        check_written(r, row.line);  // also: the line shows life after the noodles
        EXPECT_EQ(r.press.shown, row.shown);

        GameState want = visited(r.press.before, Control::Friend, &GameState::friend_visits);
        want.life += row.life_gain;
        if (row.lock_days != 0)
            want.work_lock_until = want.day + row.lock_days;
        if (row.boost_days != 0)
            want.boost_until = want.day + row.boost_days;
        CHECK_STATE(r.after, want);
    }
}

// Github's lines and reveals, including the fifth visit's two variants.
TEST(LearningSources, Github)
{
    const struct {
        const char* name;
        std::int32_t before;
        std::int32_t friends;
        std::int32_t forum;
        Line line;
        Ids shown;
    } rows[] = {
        {"1 shows Html", 0, 0, 0, {"Знания html вёрстки снизошли на вас"}, {id(Control::Html)}},
        {"2 shows Sell Html", 1, 0, 0, {"Как деньги получить за говнокод свой познали"}, {id(Control::SellHtml)}},
        {"3 shows the conference", 2, 0, 0, {"Читая чей-то код на github узнали что можно сходить на конференцию"},
         {id(Control::Conference)}},
        {"4 scrambled", 3, 0, 0, {scr("Покурили github 4_раза")}, {}},
        {"5 befriends the author", 4, 0, 7,
         {"Вы подружились с автором github кода. Он будет снабжать вас ценнейшей информацией"}, {id(Control::Friend)}},
        {"5 friend known: forum's count", 4, 1, 7, {scr("Покурили форум 7_раз")}, {}},
        {"6", 5, 0, 0, {"Это не те дроиды, которых ищете"}, {}},
        {"999", 998, 0, 0, {"Это не те дроиды, которых ищете"}, {}},
        {"1000 only the day", 999, 0, 0, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceRun r = visit(Control::Github, &GameState::github_visits, row.before, row.friends, row.forum);
        check_written(r, row.line);
        EXPECT_EQ(r.press.shown, row.shown);
        CHECK_STATE(r.after, visited(r.press.before, Control::Github, &GameState::github_visits));
    }
}

// The thirteenth Google shows everything left, but does not lift a forum ban.
TEST(LearningSources, GoogleManualLeavesBan)
{
    Harness h;
    settle(h);
    h.state().forum_visits = 9;
    h.press(Control::Forum);
    EXPECT_TRUE(h.window.disabled(id(Control::Forum)));

    h.state().google_visits = 12;
    h.press(Control::Google);
    for (int c : kManual)
        EXPECT_FALSE(h.window.hidden(c)) << "control " << c;
    EXPECT_TRUE(h.window.disabled(id(Control::Forum)));
    h.other();
    EXPECT_TRUE(h.window.disabled(id(Control::Forum)));
}

// The friend's noodles at the bottom of the band arrive in the same press
// that took life below it.
TEST(LearningSources, FriendSavesFromStarving)
{
    Harness h;
    settle(h);
    h.state().life = kGaugeMin;
    h.press(Control::Friend);
    EXPECT_EQ(h.state().life, kGaugeMin - 1 + 10);  // the day's point gone, the noodles' ten come
    h.other();
    h.other();
    EXPECT_TRUE(h.window.messages().empty());
    EXPECT_EQ(h.state().dead_starving, 0);
    EXPECT_FALSE(h.state().restart_pending);
}
