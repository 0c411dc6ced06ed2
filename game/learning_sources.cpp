// The five sources of knowledge. Each press costs a day, raises the source's
// visit counter and runs the row of its table that fits the new count; the
// `show` columns here and in leisure.cpp are the game's reveal map.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/event_cycle.h"
#include "game/work_kinds.h"

namespace game {
namespace {

using C = Control;

void show_manual(Game& g)
{
    for (int c : kManual)
        show_control(g, c);  // shows, never enables: a banned forum stays banned
}

void lower_prices(Game& g)
{
    // Kept by every later game of the run.
    for (const WorkKind& w : kWorkKinds)
        g.state.*(w.price) = w.discounted;
}

void ban_from_forum(Game& g) { g.window.set_disabled(id(C::Forum), true); }

void bring_noodles(Game& g) { g.state.life = sat_add(g.state.life, 10); }

// Counted from the day of the visit: no work on that day and the nine after.
constexpr std::int32_t kDrinkLockDays = 10;

void drink_away_work(Game& g) { g.state.work_lock_until = sat_add(g.state.day, kDrinkLockDays); }

void drink_to_boost(Game& g) { g.state.boost_until = sat_add(g.state.day, kBoostDays); }

constexpr Visit kGoogle[] = {
    {.counts = {1},
     .show = {C::LabelEarn, C::Text, C::LabelSkills, C::SellText},
     .line = plain("погуглили {} раз. Узнали что можно писать тексты на продажу")},
    {.counts = {2}, .show = {C::Forum}, .line = plain("Погуглили {} раза. Наткнулись_на форум вебмастеров")},
    {.counts = {3, 4}, .line = plain("Погуглили {} раза. Кажется гугл кончился")},
    {.counts = {5, 9}, .line = scrambled("Погуглили {} раз")},
    {.counts = {10}, .line = plain("Погуглили {} раз. Заработали достижение Гуглер. Распечатайте и повесьте на стену")},
    {.counts = {11, 12}, .line = plain("Погуглили {} раз")},
    {.counts = {13},
     .line = plain("Нагуглили полный мануал как делать всё от начала и до конца"),
     .after = show_manual},
    {.counts = {14, 999}, .line = plain("Погуглили {} раз")},
};

// No eleventh visit: the tenth bans the player until the next game.
constexpr Visit kForum[] = {
    {.counts = {1}, .show = {C::Stackoverflow}, .line = plain("Почитали форум {} раз. На форуме вам дали ссылку на stackowerflow")},
    {.counts = {2}, .show = {C::Github}, .line = plain("Почитали форум {} раза. Вам посоветовали покурить исходники Github")},
    {.counts = {3}, .show = {C::LabelBuy, C::BuyText}, .line = plain("Получаем ссылку на биржу контента. Теперь можете покупать тексты")},
    {.counts = {4}, .show = {C::BuyHtml}, .line = plain("Получаем ссылку на фриланс. Можете покупать html. Это дешевле чем делать самому")},
    {.counts = {5}, .show = {C::BuyDesign}, .line = plain("Почитали форум {} раз. Теперь можете покупать дизайн. ")},
    {.counts = {6},
     .while_friendless = true,
     .show = {C::Friend},
     .line = plain("Вы нашли друга на форуме. Он будет снабжать вас ценнейшей информацией")},
    {.counts = {6, 8}, .line = scrambled("Почитали форум {}_раз")},
    {.counts = {9}, .line = plain("Снижение цен на покупку дизайна, текстов и кода!"), .after = lower_prices},
    {.counts = {10}, .before = ban_from_forum, .line = plain("забанили на форуме")},
};

constexpr Visit kStackoverflow[] = {
    {.counts = {1}, .show = {C::Design}, .line = scrambled("Изучили как_делать дизайн")},
    {.counts = {2}, .show = {C::SellDesign}, .line = scrambled("Познали как_продать дизайн")},
    {.counts = {3}, .show = {C::McDonut}, .line = plain("Получили совет сходить в_McDonuts вместо поедания лапши")},
    {.counts = {4}, .line = plain("Поискали на stackowerflow {} раза")},
    {.counts = {5, 999}, .line = plain("Stackowerflow {} раз")},
};

constexpr Visit kFriend[] = {
    // Noodles are on screen from the start; the extra life is what counts.
    {.counts = {1},
     .show = {C::Noodles},
     .before = bring_noodles,
     .line = plain("Друг принёс запас лапши и посоветовал следить за сытостью")},
    {.counts = {2}, .show = {C::Backup}, .line = plain("Друг рассказал о пользе резервного копирования")},
    {.counts = {3}, .before = drink_away_work, .line = plain("Напились с другом. Не можете работать {1} дней")},
    {.counts = {4}, .show = {C::Club}, .line = plain("Друг поведал о существовании клуба. Подымает настроение")},
    {.counts = {5}, .line = plain("Снова напились с другом. Код/текст/дизайн x2"), .after = drink_to_boost},
    {.counts = {6, 999}, .line = plain("Поговорили с другом {} раз")},
};

constexpr Visit kGithub[] = {
    {.counts = {1}, .show = {C::Html}, .line = plain("Знания html вёрстки снизошли на вас")},
    {.counts = {2}, .show = {C::SellHtml}, .line = plain("Как деньги получить за говнокод свой познали")},
    {.counts = {3}, .show = {C::Conference}, .line = plain("Читая чей-то код на github узнали что можно сходить на конференцию")},
    {.counts = {4}, .line = scrambled("Покурили github {}_раза")},
    {.counts = {5},
     .while_friendless = true,
     .show = {C::Friend},
     .line = plain("Вы подружились с автором github кода. Он будет снабжать вас ценнейшей информацией")},
    // The count written here is the forum's, not Github's.
    {.counts = {5}, .line = scrambled("Покурили форум {}_раз"), .number = &GameState::forum_visits},
    {.counts = {6, 999}, .line = plain("Это не те дроиды, которых ищете")},
};

void visit(Game& g, Control source, std::int32_t GameState::*visits, std::span<const Visit> rows,
           std::initializer_list<std::int32_t> extra = {})
{
    advance_day(g, id(source));
    std::int32_t& n = g.state.*visits;
    n = sat_add(n, 1);
    run_visit(g, rows, n, extra);
}

void google(Game& g) { visit(g, C::Google, &GameState::google_visits, kGoogle); }
void forum(Game& g) { visit(g, C::Forum, &GameState::forum_visits, kForum); }
void stackoverflow(Game& g) { visit(g, C::Stackoverflow, &GameState::stackoverflow_visits, kStackoverflow); }
void friend_help(Game& g) { visit(g, C::Friend, &GameState::friend_visits, kFriend, {kDrinkLockDays}); }
void github(Game& g) { visit(g, C::Github, &GameState::github_visits, kGithub); }

constexpr Binding kBindings[] = {
    {C::Google, google},
    {C::Forum, forum},
    {C::Stackoverflow, stackoverflow},
    {C::Friend, friend_help},
    {C::Github, github},
};

constexpr VisitTable kVisitTables[] = {
    {C::Google, kGoogle},
    {C::Forum, kForum},
    {C::Stackoverflow, kStackoverflow},
    {C::Friend, kFriend},
    {C::Github, kGithub},
};

}  // namespace

// This file's part of the dispatch table, and its visit tables.
constinit const std::span<const Binding> learning_source_actions{kBindings};
constinit const std::span<const VisitTable> learning_source_visits{kVisitTables};

}  // namespace game
