// The control identifiers and the window's control table: the one place that
// says how many controls there are, where they stand, their first captions,
// the window's size and the groups the rules treat alike. The rules name
// controls only by these numbers; the shell builds its widgets from the table.
#pragma once

#include "seam/window.h"

#include <array>
#include <cstddef>

namespace game {

// Every control once: its name and its identifier.
#define VARNOKT_CONTROLS(X)      \
    X(Forum, 1)                  \
    X(Stackoverflow, 2)          \
    X(Friend, 3)                 \
    X(Github, 4)                 \
    X(Text, 5)                   \
    X(Html, 6)                   \
    X(Design, 7)                 \
    X(Backup, 8)                 \
    X(BuyText, 9)                \
    X(BuyHtml, 10)               \
    X(BuyDesign, 11)             \
    X(Domain, 12)                \
    X(Hosting, 13)               \
    X(SellText, 14)              \
    X(SellHtml, 15)              \
    X(SellDesign, 16)            \
    X(McDonut, 17)               \
    X(HomeFood, 18)              \
    X(Conference, 19)            \
    X(LabelSkills, 20)           \
    X(LabelBuy, 21)              \
    X(LabelEarn, 22)             \
    X(Boost, 23)                 \
    X(Club, 24)                  \
    X(Google, 25)                \
    X(Walk, 26)                  \
    X(Noodles, 27)               \
    X(LabelKnowledge, 28)        \
    X(LabelEat, 29)              \
    X(LabelFun, 30)              \
    X(LabelHint, 31)             \
    X(Journal, seam::kJournalId) \
    X(Win, 33)

enum class Control : int {
#define VARNOKT_ENUMERATE(name, value) name = value,
    VARNOKT_CONTROLS(VARNOKT_ENUMERATE)
#undef VARNOKT_ENUMERATE
};

// Every value of Control, in the order listed.
inline constexpr Control kAllControls[] = {
#define VARNOKT_LIST(name, value) Control::name,
    VARNOKT_CONTROLS(VARNOKT_LIST)
#undef VARNOKT_LIST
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

// A row's identifier: written as its Control, read as the number the rules
// and the window use.
struct RowId {
    Control control;
    constexpr RowId(Control c) : control(c) {}
    constexpr operator int() const { return id(control); }
};

struct ControlSpec {
    RowId id;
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
    {Control::Google, "btn_google", ControlKind::Button, 10, 30, 100, 25, "Google", Manual},
    {Control::Forum, "btn_forum", ControlKind::Button, 10, 60, 100, 25, "Читать форум", kRevealed},
    {Control::Stackoverflow, "btn_stackoverflow", ControlKind::Button, 10, 90, 100, 25, "Stackoverflow", kRevealed},
    {Control::Friend, "btn_friend", ControlKind::Button, 10, 120, 100, 25, "Помощь друга", kRevealed},
    {Control::Github, "btn_github", ControlKind::Button, 10, 150, 100, 25, "Github", kRevealed},
    {Control::Text, "btn_text", ControlKind::Button, 120, 30, 100, 25, "Text: 0", kWork},
    {Control::Html, "btn_html", ControlKind::Button, 120, 60, 100, 25, "Html: 0", kWork},
    {Control::Design, "btn_design", ControlKind::Button, 120, 90, 100, 25, "Design: 0", kWork},
    {Control::Backup, "btn_backup", ControlKind::Button, 120, 120, 100, 25, "Backup: N", kWork},
    {Control::BuyText, "btn_buy_text", ControlKind::Button, 230, 30, 100, 25, "Buy Text", kRevealed},
    {Control::BuyHtml, "btn_buy_html", ControlKind::Button, 230, 60, 100, 25, "Buy Html", kRevealed},
    {Control::BuyDesign, "btn_buy_design", ControlKind::Button, 230, 90, 100, 25, "Buy Design", kRevealed},
    {Control::Domain, "btn_domain", ControlKind::Button, 230, 120, 100, 25, "Domain: N", kRevealed},
    {Control::Hosting, "btn_hosting", ControlKind::Button, 230, 150, 100, 25, "Hosting: N", kRevealed},
    {Control::SellText, "btn_sell_text", ControlKind::Button, 340, 30, 100, 25, "Sell Text", kRevealed},
    {Control::SellHtml, "btn_sell_html", ControlKind::Button, 340, 60, 100, 25, "Sell Html", kRevealed},
    {Control::SellDesign, "btn_sell_design", ControlKind::Button, 340, 90, 100, 25, "Sell Design", kRevealed},
    {Control::Noodles, "btn_noodles", ControlKind::Button, 450, 30, 100, 25, "Доширолтон", Manual},
    {Control::McDonut, "btn_mcdonut", ControlKind::Button, 450, 60, 100, 25, "McDonut", kRevealed},
    {Control::HomeFood, "btn_home_food", ControlKind::Button, 450, 90, 100, 25, "Домашняя еда", kRevealed},
    {Control::Walk, "btn_walk", ControlKind::Button, 560, 30, 100, 25, "Гулять", Manual},
    {Control::Conference, "btn_conference", ControlKind::Button, 560, 90, 100, 25, "Конференция", kRevealed},
    {Control::Club, "btn_club", ControlKind::Button, 560, 60, 100, 25, "Клуб", kRevealed},
    {Control::Journal, "journal", ControlKind::TextBox, 10, 180, 650, 210, "", Fixed},
    {Control::LabelKnowledge, "lbl_knowledge", ControlKind::Label, 10, 10, 100, 20, "Знания", Manual},
    {Control::LabelSkills, "lbl_skills", ControlKind::Label, 120, 10, 100, 20, "Умения", kRevealed},
    {Control::LabelBuy, "lbl_buy", ControlKind::Label, 230, 10, 100, 20, "Купить", kRevealed},
    {Control::LabelEarn, "lbl_earn", ControlKind::Label, 340, 10, 100, 20, "Заработать", kRevealed},
    {Control::LabelEat, "lbl_eat", ControlKind::Label, 450, 10, 100, 20, "Кушать", Manual},
    {Control::LabelFun, "lbl_fun", ControlKind::Label, 560, 10, 100, 20, "Развлекаться", Manual},
    {Control::LabelHint, "lbl_hint", ControlKind::Label, 340, 150, 310, 20, "Здоровье, настрой и деньги в журнале ↓", Manual},
    {Control::Win, "btn_win", ControlKind::Button, 560, 150, 100, 25, "Win", Fixed},
    {Control::Boost, "btn_boost", ControlKind::Button, 560, 120, 100, 25, "Boost: N", kRevealed},
});

inline constexpr int kControlCount = static_cast<int>(std::size(kAllControls));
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

// Every value of Control names exactly one row and no row is left over; the
// identifiers run from 1 to the count, and every row fits in the window.
constexpr bool table_is_sound()
{
    if (kControlTable.size() != std::size(kAllControls))
        return false;
    for (Control value : kAllControls) {
        int rows = 0;
        for (const ControlSpec& c : kControlTable)
            rows += c.id.control == value ? 1 : 0;
        if (rows != 1 || id(value) < 1 || id(value) > kControlCount)
            return false;
    }
    for (const ControlSpec& c : kControlTable)
        if (c.x < 0 || c.y < 0 || c.x + c.width > kWindowWidth || c.y + c.height > kWindowHeight)
            return false;
    return true;
}

}  // namespace detail

static_assert(detail::table_is_sound(),
              "every Control has one row, the ids run 1..count, each row inside the window");
static_assert(find_control(seam::kJournalId)->kind == ControlKind::TextBox);

}  // namespace game
