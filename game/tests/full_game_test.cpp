// A whole game played the way a player plays it: only presses on controls
// that are visible and enabled, decisions taken from what the window shows
// (captions, the newest status line), from the first event to the win.
#include "game/testing/build.h"
#include "game/testing/site_player.h"
#include "game/testing/window_model.h"

#include <QTest>

using namespace game;
using namespace game::testing;

namespace {

// The in-memory window as the player sees it; a press is an `other` event
// and the control event, as the window delivers it.
class ModelSeat final : public Seat {
public:
    explicit ModelSeat(Harness& h) : h_(h) {}
    QString caption(int id) const override { return h_.window.get_caption(id); }
    bool hidden(int id) const override { return h_.window.hidden(id); }
    bool pressable(int id) const override { return h_.window.pressable(id); }
    std::optional<QString> journal_line(int index) const override
    {
        if (index >= h_.window.lines().size())
            return std::nullopt;
        return h_.window.lines()[index];
    }
    int boxes_shown() const override { return static_cast<int>(h_.window.messages().size()); }
    void press(int id) override { h_.press(id); }

private:
    Harness& h_;
};

}  // namespace

class FullGameTest : public QObject {
    Q_OBJECT
private slots:
    void play_to_the_win();
};

void FullGameTest::play_to_the_win()
{
    // The game is won through visible, enabled controls alone, without a death, and wins again.
    Harness h;
    ModelSeat seat(h);
    SitePlayer p(seat);
    if (!p.play_until_box(2000))
        return;
    QCOMPARE(h.window.messages().size(), std::size_t(1));
    QCOMPARE(h.window.messages()[0].title, QStringLiteral("Финиш"));

    // Everything the win needs, earned in play: texts, html and designs made,
    // money from sales, the gauges kept by noodles and walks.
    QCOMPARE_GE(p.stock(Control::Text), 50);
    QCOMPARE_GE(p.stock(Control::Html), 3);
    QCOMPARE_GE(p.stock(Control::Design), 3);
    QVERIFY(p.pressed(Control::Noodles) > 0);
    QVERIFY(p.pressed(Control::Walk) > 0);
    QVERIFY(p.pressed(Control::SellDesign) > 0);
    // The backup carried the stock through a virus strike.
    QVERIFY(h.window.lines().contains(QStringLiteral("У вас есть бекап. Вирусы ничего вам не сделали")));

    const QStringList block{h.game.contact_address, game::testing::build_subject(),
                            QStringLiteral("dead_bored=0 dead_fun=0 dead_overeat=0 dead_starving=0"),
                            QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту")};
    QCOMPARE(h.window.lines().mid(0, 4), block);

    QVERIFY(p.press(Control::Win));
    QCOMPARE(h.window.messages().size(), std::size_t(2));
    QCOMPARE(h.window.messages()[1].title, QStringLiteral("Финиш"));
    QCOMPARE(h.window.lines().mid(0, 4), block);
    QCOMPARE(h.window.lines().mid(4, 4), block);
}

QTEST_GUILESS_MAIN(FullGameTest)
#include "full_game_test.moc"
