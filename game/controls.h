// The 33 control identifiers and the window's control table. The rules name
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

inline constexpr int kControlCount = 33;

constexpr int id(Control c) { return static_cast<int>(c); }
constexpr bool is_control_id(int id) { return id >= 1 && id <= kControlCount; }

enum class ControlKind { Button, Label, TextBox };

struct ControlSpec {
    int id;
    const char* name;
    ControlKind kind;
    int x, y, width, height;
    const char* caption;  // UTF-8
};

// In creation order, which is also the Tab order.
inline constexpr std::array<ControlSpec, kControlCount> kControlTable{{
    {25, "btn_google", ControlKind::Button, 10, 30, 100, 25, "Google"},
    {1, "btn_forum", ControlKind::Button, 10, 60, 100, 25, "Читать форум"},
    {2, "btn_stackoverflow", ControlKind::Button, 10, 90, 100, 25, "Stackoverflow"},
    {3, "btn_friend", ControlKind::Button, 10, 120, 100, 25, "Помощь друга"},
    {4, "btn_github", ControlKind::Button, 10, 150, 100, 25, "Github"},
    {5, "btn_text", ControlKind::Button, 120, 30, 100, 25, "Text: 0"},
    {6, "btn_html", ControlKind::Button, 120, 60, 100, 25, "Html: 0"},
    {7, "btn_design", ControlKind::Button, 120, 90, 100, 25, "Design: 0"},
    {8, "btn_backup", ControlKind::Button, 120, 120, 100, 25, "Backup: N"},
    {9, "btn_buy_text", ControlKind::Button, 230, 30, 100, 25, "Buy Text"},
    {10, "btn_buy_html", ControlKind::Button, 230, 60, 100, 25, "Buy Html"},
    {11, "btn_buy_design", ControlKind::Button, 230, 90, 100, 25, "Buy Design"},
    {12, "btn_domain", ControlKind::Button, 230, 120, 100, 25, "Domain: N"},
    {13, "btn_hosting", ControlKind::Button, 230, 150, 100, 25, "Hosting: N"},
    {14, "btn_sell_text", ControlKind::Button, 340, 30, 100, 25, "Sell Text"},
    {15, "btn_sell_html", ControlKind::Button, 340, 60, 100, 25, "Sell Html"},
    {16, "btn_sell_design", ControlKind::Button, 340, 90, 100, 25, "Sell Design"},
    {27, "btn_noodles", ControlKind::Button, 450, 30, 100, 25, "Доширолтон"},
    {17, "btn_mcdonut", ControlKind::Button, 450, 60, 100, 25, "McDonut"},
    {18, "btn_home_food", ControlKind::Button, 450, 90, 100, 25, "Домашняя еда"},
    {26, "btn_walk", ControlKind::Button, 560, 30, 100, 25, "Гулять"},
    {19, "btn_conference", ControlKind::Button, 560, 90, 100, 25, "Конференция"},
    {24, "btn_club", ControlKind::Button, 560, 60, 100, 25, "Клуб"},
    {32, "journal", ControlKind::TextBox, 10, 180, 650, 210, ""},
    {28, "lbl_knowledge", ControlKind::Label, 10, 10, 100, 20, "Знания"},
    {20, "lbl_skills", ControlKind::Label, 120, 10, 100, 20, "Умения"},
    {21, "lbl_buy", ControlKind::Label, 230, 10, 100, 20, "Купить"},
    {22, "lbl_earn", ControlKind::Label, 340, 10, 100, 20, "Заработать"},
    {29, "lbl_eat", ControlKind::Label, 450, 10, 100, 20, "Кушать"},
    {30, "lbl_fun", ControlKind::Label, 560, 10, 100, 20, "Развлекаться"},
    {31, "lbl_hint", ControlKind::Label, 340, 150, 310, 20, "Здоровье, настрой и деньги в журнале ↓"},
    {33, "btn_win", ControlKind::Button, 560, 150, 100, 25, "Win"},
    {23, "btn_boost", ControlKind::Button, 560, 120, 100, 25, "Boost: N"},
}};

// The table entry of an identifier, or nullptr when it names no control.
constexpr const ControlSpec* find_control(int id)
{
    for (const ControlSpec& c : kControlTable)
        if (c.id == id)
            return &c;
    return nullptr;
}

}  // namespace game
