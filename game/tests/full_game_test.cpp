// A whole game played the way a player plays it: only presses on controls
// that are visible and enabled, decisions taken from what the window shows
// (captions, the newest status line), from the first event to the win.
#include "game/testing/build.h"
#include "game/testing/site_player.h"
#include "game/testing/window_model.h"
#include "game/work_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// The in-memory window as the player sees it; a press is an `other` event
// and the control event, as the window delivers it.
class ModelSeat final : public Seat {
public:
    explicit ModelSeat(Harness& h) : h_(h) {}
    std::string caption(int id) const override { return h_.window.get_caption(id); }
    bool hidden(int id) const override { return h_.window.hidden(id); }
    bool pressable(int id) const override { return h_.window.pressable(id); }
    std::optional<std::string> journal_line(int index) const override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= h_.window.lines().size())
            return std::nullopt;
        return h_.window.lines()[static_cast<std::size_t>(index)];
    }
    int boxes_shown() const override { return static_cast<int>(h_.window.messages().size()); }
    void press(int id) override { h_.press(id); }

private:
    Harness& h_;
};

}  // namespace

// The game is won through visible, enabled controls alone, without a death, and wins again.
TEST(FullGame, PlayToTheWin)
{
    Harness h;
    ModelSeat seat(h);
    SitePlayer p(seat);
    ASSERT_TRUE(p.play_until_box(2000)) << p.failure();
    ASSERT_EQ(h.window.messages().size(), std::size_t(1));
    EXPECT_EQ(h.window.messages()[0].title, kWinTitle);

    // Everything the win needs, earned in play: texts, html and designs made,
    // money from sales, the gauges kept by noodles and walks.
    for (const WorkKind& w : kWorkKinds)
        EXPECT_GE(p.stock(w.stock.control), w.site) << w.stock.label;
    EXPECT_GT(p.pressed(Control::Noodles), 0);
    EXPECT_GT(p.pressed(Control::Walk), 0);
    EXPECT_GT(p.pressed(Control::SellDesign), 0);
    // The backup carried the stock through a virus strike.
    const std::deque<std::string>& lines = h.window.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "У вас есть бекап. Вирусы ничего вам не сделали"), lines.end());

    const std::vector<std::string> block{h.game.contact_address, game::testing::build_subject(),
                                         "dead_bored=0 dead_fun=0 dead_overeat=0 dead_starving=0",
                                         "Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту"};
    // Four lines of the newest, from `from`.
    const auto lines_from = [&lines](std::ptrdiff_t from) {
        return std::vector<std::string>(lines.begin() + from, lines.begin() + from + 4);
    };
    ASSERT_GE(lines.size(), std::size_t(4));
    EXPECT_EQ(lines_from(0), block);

    ASSERT_TRUE(p.press(Control::Win)) << p.failure();
    ASSERT_EQ(h.window.messages().size(), std::size_t(2));
    EXPECT_EQ(h.window.messages()[1].title, kWinTitle);
    ASSERT_GE(lines.size(), std::size_t(8));
    EXPECT_EQ(lines_from(0), block);
    EXPECT_EQ(lines_from(4), block);
}
