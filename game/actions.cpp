// The dispatch table: which action each control runs. Labels and the journal
// have none; their events end after the per-event checks.
#include "game/actions.h"

#include "game/action_list.h"
#include "game/controls.h"

#include <array>

namespace game {
namespace {

using Table = std::array<Action, kControlCount + 1>;  // index 0 names no control

constexpr Table make_table()
{
    Table t{};
    auto at = [&t](Control c) -> Action& { return t[static_cast<std::size_t>(id(c))]; };

    at(Control::Google) = act::google;
    at(Control::Forum) = act::forum;
    at(Control::Stackoverflow) = act::stackoverflow;
    at(Control::Friend) = act::friend_help;
    at(Control::Github) = act::github;

    at(Control::Text) = act::write_text;
    at(Control::Html) = act::make_html;
    at(Control::Design) = act::draw_design;
    at(Control::Backup) = act::backup;
    at(Control::BuyText) = act::buy_text;
    at(Control::BuyHtml) = act::buy_html;
    at(Control::BuyDesign) = act::buy_design;
    at(Control::Domain) = act::buy_domain;
    at(Control::Hosting) = act::buy_hosting;
    at(Control::SellText) = act::sell_text;
    at(Control::SellHtml) = act::sell_html;
    at(Control::SellDesign) = act::sell_design;
    at(Control::Boost) = act::boost;

    at(Control::Noodles) = act::noodles;
    at(Control::McDonut) = act::mcdonut;
    at(Control::HomeFood) = act::home_food;
    at(Control::Walk) = act::walk;
    at(Control::Conference) = act::conference;
    at(Control::Club) = act::club;
    at(Control::Win) = act::win;
    // The labels (20-22, 28-31) and the journal (32) have no action.
    return t;
}

constexpr Table kActions = make_table();
static_assert(kActions.size() == kControlCount + 1);

}  // namespace

Action action_for(int control_id)
{
    return is_control_id(control_id) ? kActions[static_cast<std::size_t>(control_id)] : nullptr;
}

void dispatch(Game& g, int control_id)
{
    if (Action a = action_for(control_id))
        a(g);
}

}  // namespace game
