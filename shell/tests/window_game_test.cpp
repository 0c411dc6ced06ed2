// A whole game played through the real window: mouse clicks on the visible,
// enabled buttons, the event source and the rules as the program runs them,
// decisions read from the widgets, up to the game's own "Финиш" box and the
// win block in the journal.
#include "window_play.h"

#include "game/controls.h"
#include "game/testing/build.h"
#include "game/testing/site_player.h"

#include <QAbstractButton>
#include <QTextBlock>
#include <QTextDocument>

using namespace game;
using game::testing::SitePlayer;
using shell::testing::BoxDismisser;
using shell::testing::WindowGame;

namespace {

// The real widgets as the player sees them; a press is a mouse click on the
// button, then the game catches up with everything the click raised.
class WindowSeat final : public game::testing::Seat {
public:
    explicit WindowSeat(WindowGame& g) : g_(g) {}

    std::string caption(int id) const override
    {
        auto* b = qobject_cast<QAbstractButton*>(g_.window->control(id));
        return b ? shell::to_utf8(b->text().replace(QStringLiteral("&&"), QStringLiteral("&"))) : std::string();
    }
    bool hidden(int id) const override { return !g_.window->control(id)->isVisible(); }
    bool pressable(int id) const override
    {
        const QWidget* w = g_.window->control(id);
        return w->isVisible() && w->isEnabled();
    }
    std::optional<std::string> journal_line(int index) const override
    {
        const QTextDocument* doc = g_.journal()->document();
        const QTextBlock b = doc->findBlockByNumber(index);
        // The box ends with an empty line below the oldest one.
        if (!b.isValid() || b == doc->lastBlock())
            return std::nullopt;
        return shell::to_utf8(b.text());
    }
    int boxes_shown() const override { return static_cast<int>(g_.boxes.seen.size()); }
    void press(int id) override
    {
        auto* button = qobject_cast<QAbstractButton*>(g_.window->control(id));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            QTest::qFail(qPrintable(QStringLiteral("button %1 cannot be clicked").arg(id)), __FILE__,
                         __LINE__);
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (!g_.drain())
            QTest::qFail("the events never stopped coming", __FILE__, __LINE__);
    }

private:
    WindowGame& g_;
};

QString box_text()
{
    return QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на "
                          "почту (указана в журнале)");
}

}  // namespace

class WindowGameTest : public QObject {
    Q_OBJECT
private slots:
    void play_to_the_win();
};

// Clicks alone win the game in the window: the "Финиш" box with its text, the
// win block on top of a journal that holds exactly the rules' lines, and a
// second Win that wins again.
void WindowGameTest::play_to_the_win()
{
    WindowGame g;
    QVERIFY(QTest::qWaitForWindowExposed(g.main()));
    QVERIFY(g.drain());  // the first game starts without input
    WindowSeat seat(g);
    SitePlayer p(seat);
    g.boxes.choose = [] { return BoxDismisser::Way::Ok; };
    if (!p.play_until_box(2000))
        QFAIL(p.failure().c_str());
    qInfo("won in %d clicks, %ld events handled, %lld journal lines", p.steps(), g.handled,
          static_cast<long long>(g.recorder.lines().size()));
    QVERIFY(g.boxes.failures.isEmpty());
    QCOMPARE(g.boxes.seen.size(), std::size_t(1));
    QCOMPARE(g.boxes.seen[0].title, QStringLiteral("Финиш"));
    QCOMPARE(g.boxes.seen[0].text, box_text());
    // A modal box over the window the click had just reached.
    QVERIFY(g.boxes.seen[0].modal);
    QCOMPARE(g.boxes.seen[0].owner, g.main());

    // Earned in play through the widgets, not set from outside.
    QCOMPARE_GE(p.stock(Control::Text), 50);
    QCOMPARE_GE(p.stock(Control::Html), 3);
    QCOMPARE_GE(p.stock(Control::Design), 3);
    QVERIFY(p.owns(Control::Domain) && p.owns(Control::Hosting));
    QVERIFY(p.pressed(Control::Noodles) > 0 && p.pressed(Control::SellDesign) > 0);

    const QStringList block{shell::to_qstring(g.game.contact_address),
                            shell::to_qstring(game::testing::build_subject()),
                            QStringLiteral("dead_bored=0 dead_fun=0 dead_overeat=0 dead_starving=0"),
                            QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста "
                                           "журнал мне на почту")};
    QStringList shown = g.journal()->toPlainText().split(u'\n');
    QCOMPARE(shown.mid(0, 4), block);
    // Nothing lost, doubled or reordered on the way into the widget.
    QStringList written;
    for (auto line = g.recorder.lines().begin(); line != g.recorder.lines().end(); ++line)
        written.append(shell::to_qstring(*line));
    written.append(QString());
    QCOMPARE(shown, written);

    g.boxes.choose = [] { return BoxDismisser::Way::Enter; };
    QVERIFY(g.reactivate());
    QVERIFY2(p.press(Control::Win), p.failure().c_str());
    QCOMPARE(g.boxes.seen.size(), std::size_t(2));
    QCOMPARE(g.boxes.seen[1].title, QStringLiteral("Финиш"));
    QCOMPARE(g.boxes.seen[1].text, box_text());
    QVERIFY(g.boxes.seen[1].modal);
    QCOMPARE(g.boxes.seen[1].owner, g.main());
    shown = g.journal()->toPlainText().split(u'\n');
    QCOMPARE(shown.mid(0, 4), block);
    QCOMPARE(shown.mid(4, 4), block);
}

QTEST_MAIN(WindowGameTest)
#include "window_game_test.moc"
