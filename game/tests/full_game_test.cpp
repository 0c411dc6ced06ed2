// A whole game played the way a player plays it: only presses on controls
// that are visible and enabled, decisions taken from what the window shows
// (captions, the newest status line), from the first event to the win.
#include "press_check.h"

#include <QTest>

#include <map>

using namespace game;
using namespace game::testing;

namespace {

// Reads the window and presses; never touches the game record.
class Player {
public:
    explicit Player(Harness& h) : h_(h) {}

    // False, with the test failed, if the control could not be pressed.
    bool press(Control c)
    {
        if (!h_.window.pressable(id(c))) {
            QTest::qFail(qPrintable(QStringLiteral("control %1 is not pressable on step %2")
                                        .arg(id(c)).arg(steps_)),
                         __FILE__, __LINE__);
            return false;
        }
        h_.press(c);
        ++steps_;
        ++pressed_[c];
        return true;
    }

    ShownStatus status() const
    {
        for (const QString& line : h_.window.lines())
            if (auto s = status_of(line))
                return *s;
        return {};
    }

    qint32 stock(Control c) const { return h_.window.get_caption(id(c)).section(u' ', 1).toInt(); }
    bool owns(Control c) const { return h_.window.get_caption(id(c)).endsWith(u'Y'); }
    bool can(Control c) const { return h_.window.pressable(id(c)); }
    int steps() const { return steps_; }
    int pressed(Control c) const { return pressed_.count(c) ? pressed_.at(c) : 0; }

    // Designs sell best; before they are known, texts pay for the noodles.
    Control earn() const
    {
        if (can(Control::Design))
            return stock(Control::Design) > 3 ? Control::SellDesign : Control::Design;
        return stock(Control::Text) > 0 ? Control::SellText : Control::Text;
    }

    // One decision: stay alive first, then learn everything, then build the site.
    Control next() const
    {
        const ShownStatus s = status();
        if (s.life <= 6)
            return s.money >= 100 ? Control::Noodles : earn();
        if (s.mood <= 5)
            return Control::Walk;
        if (h_.window.hidden(id(Control::Boost)))  // the thirteenth Google shows it
            return Control::Google;
        if (!owns(Control::Backup))
            return Control::Backup;
        if (!owns(Control::Domain))
            return s.money >= 700 ? Control::Domain : earn();
        if (!owns(Control::Hosting))
            return s.money >= 800 ? Control::Hosting : earn();
        if (stock(Control::Html) < 3)
            return Control::Html;
        if (stock(Control::Design) < 3)
            return Control::Design;
        if (stock(Control::Text) < 50)
            return Control::Text;
        return Control::Win;
    }

private:
    Harness& h_;
    int steps_ = 0;
    std::map<Control, int> pressed_;
};

}  // namespace

class FullGameTest : public QObject {
    Q_OBJECT
private slots:
    void play_to_the_win();
};

// The game can be won through the controls alone, without a single death,
// and a second Win wins again.
void FullGameTest::play_to_the_win()
{
    Harness h;
    Player p(h);
    while (h.window.messages().empty() && p.steps() < 2000) {
        if (!p.press(p.next()))
            return;
    }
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

    const QStringList block{h.game.contact_address, QStringLiteral("Тема: Varnokt v0.2.5"),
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
