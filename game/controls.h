// The control identifiers and the window's control table: the one place that
// says how many controls there are, where they stand, their first captions,
// the window's size and the groups the rules treat alike. The rules name
// controls only by these numbers; the shell builds its widgets from the table.
#pragma once

#include "seam/window.h"

#include <array>
#include <cstddef>

namespace game {

enum class Control : int {
    Forum = 1,
    Stackoverflow = 2,
    Friend = 3,
    Github = 4,
    Text = 5,
    Html = 6,
    Design = 7,
    Backup = 8,
    BuyText = 9,
    BuyHtml = 10,
    BuyDesign = 11,
    Domain = 12,
    Hosting = 13,
    SellText = 14,
    SellHtml = 15,
    SellDesign = 16,
    McDonut = 17,
    HomeFood = 18,
    Conference = 19,
    LabelSkills = 20,
    LabelBuy = 21,
    LabelEarn = 22,
    Boost = 23,
    Club = 24,
    Google = 25,
    Walk = 26,
    Noodles = 27,
    LabelKnowledge = 28,
    LabelEat = 29,
    LabelFun = 30,
    LabelHint = 31,
    Journal = seam::kJournalId,
    Win = 33,
};

constexpr int id(Control c) { return static_cast<int>(c); }

// The client area of the main window, which every control fits in.
inline constexpr int kWindowWidth = 670;
inline constexpr int kWindowHeight = 400;

enum class ControlKind { Button, Label, TextBox };

// The groups the rules treat alike, as flags of a control's row.
enum Group : unsigned {
    Fixed = 0,
    // Shown by Google's manual and enabled at every new game; the others
    // (the journal, Win) are never hidden or disabled.
    Manual = 1u << 0,
    Hidden = 1u << 1,    // hidden at every new game, revealed one by one
    WorkLock = 1u << 2,  // disabled while the work lock lasts
};

struct ControlSpec {
    int id;
    const char* name;
    ControlKind kind;
    int x, y, width, height;
    const char* caption;  // UTF-8
    unsigned groups;
};

inline constexpr unsigned kRevealed = Manual | Hidden;
inline constexpr unsigned kWork = Manual | Hidden | WorkLock;

// In creation order, which is also the Tab order.
inline constexpr auto kControlTable = std::to_array<ControlSpec>({
    {25, "btn_google", ControlKind::Button, 10, 30, 100, 25, "Google", Manual},
    {1, "btn_forum", ControlKind::Button, 10, 60, 100, 25, "Читать форум", kRevealed},
    {2, "btn_stackoverflow", ControlKind::Button, 10, 90, 100, 25, "Stackoverflow", kRevealed},
    {3, "btn_friend", ControlKind::Button, 10, 120, 100, 25, "Помощь друга", kRevealed},
    {4, "btn_github", ControlKind::Button, 10, 150, 100, 25, "Github", kRevealed},
    {5, "btn_text", ControlKind::Button, 120, 30, 100, 25, "Text: 0", kWork},
    {6, "btn_html", ControlKind::Button, 120, 60, 100, 25, "Html: 0", kWork},
    {7, "btn_design", ControlKind::Button, 120, 90, 100, 25, "Design: 0", kWork},
    {8, "btn_backup", ControlKind::Button, 120, 120, 100, 25, "Backup: N", kWork},
    {9, "btn_buy_text", ControlKind::Button, 230, 30, 100, 25, "Buy Text", kRevealed},
    {10, "btn_buy_html", ControlKind::Button, 230, 60, 100, 25, "Buy Html", kRevealed},
    {11, "btn_buy_design", ControlKind::Button, 230, 90, 100, 25, "Buy Design", kRevealed},
    {12, "btn_domain", ControlKind::Button, 230, 120, 100, 25, "Domain: N", kRevealed},
    {13, "btn_hosting", ControlKind::Button, 230, 150, 100, 25, "Hosting: N", kRevealed},
    {14, "btn_sell_text", ControlKind::Button, 340, 30, 100, 25, "Sell Text", kRevealed},
    {15, "btn_sell_html", ControlKind::Button, 340, 60, 100, 25, "Sell Html", kRevealed},
    {16, "btn_sell_design", ControlKind::Button, 340, 90, 100, 25, "Sell Design", kRevealed},
    {27, "btn_noodles", ControlKind::Button, 450, 30, 100, 25, "Доширолтон", Manual},
    {17, "btn_mcdonut", ControlKind::Button, 450, 60, 100, 25, "McDonut", kRevealed},
    {18, "btn_home_food", ControlKind::Button, 450, 90, 100, 25, "Домашняя еда", kRevealed},
    {26, "btn_walk", ControlKind::Button, 560, 30, 100, 25, "Гулять", Manual},
    {19, "btn_conference", ControlKind::Button, 560, 90, 100, 25, "Конференция", kRevealed},
    {24, "btn_club", ControlKind::Button, 560, 60, 100, 25, "Клуб", kRevealed},
    {32, "journal", ControlKind::TextBox, 10, 180, 650, 210, "", Fixed},
    {28, "lbl_knowledge", ControlKind::Label, 10, 10, 100, 20, "Знания", Manual},
    {20, "lbl_skills", ControlKind::Label, 120, 10, 100, 20, "Умения", kRevealed},
    {21, "lbl_buy", ControlKind::Label, 230, 10, 100, 20, "Купить", kRevealed},
    {22, "lbl_earn", ControlKind::Label, 340, 10, 100, 20, "Заработать", kRevealed},
    {29, "lbl_eat", ControlKind::Label, 450, 10, 100, 20, "Кушать", Manual},
    {30, "lbl_fun", ControlKind::Label, 560, 10, 100, 20, "Развлекаться", Manual},
    {31, "lbl_hint", ControlKind::Label, 340, 150, 310, 20, "Здоровье, настрой и деньги в журнале ↓", Manual},
    {33, "btn_win", ControlKind::Button, 560, 150, 100, 25, "Win", Fixed},
    {23, "btn_boost", ControlKind::Button, 560, 120, 100, 25, "Boost: N", kRevealed},
});

inline constexpr int kControlCount = static_cast<int>(kControlTable.size());
// One past the last identifier: names no control.
inline constexpr int kNoSuchControl = kControlCount + 1;

constexpr bool is_control_id(int control_id) { return control_id >= 1 && control_id <= kControlCount; }

// The table entry of an identifier, or nullptr when it names no control.
constexpr const ControlSpec* find_control(int control_id)
{
    for (const ControlSpec& c : kControlTable)
        if (c.id == control_id)
            return &c;
    return nullptr;
}

// The identifiers of a group, in increasing order, as the rules walk them.
template <unsigned G>
constexpr auto members()
{
    constexpr std::size_t n = [] {
        std::size_t k = 0;
        for (const ControlSpec& c : kControlTable)
            k += (c.groups & G) ? 1 : 0;
        return k;
    }();
    std::array<int, n> out{};
    std::size_t k = 0;
    for (int i = 1; i <= kControlCount; ++i)
        if (find_control(i)->groups & G)
            out[k++] = i;
    return out;
}

inline constexpr auto kManual = members<Manual>();
inline constexpr auto kHiddenAtNewGame = members<Hidden>();
inline constexpr auto kWorkLocked = members<WorkLock>();

namespace detail {

// Every identifier from 1 to the count names one row, and every row fits
// in the window.
constexpr bool table_is_sound()
{
    for (int i = 1; i <= kControlCount; ++i) {
        int rows = 0;
        for (const ControlSpec& c : kControlTable)
            rows += c.id == i ? 1 : 0;
        if (rows != 1)
            return false;
    }
    for (const ControlSpec& c : kControlTable)
        if (c.x < 0 || c.y < 0 || c.x + c.width > kWindowWidth || c.y + c.height > kWindowHeight)
            return false;
    return true;
}

}  // namespace detail

static_assert(detail::table_is_sound(), "control ids must run 1..count, each once, inside the window");
static_assert(find_control(seam::kJournalId)->kind == ControlKind::TextBox);

}  // namespace game
