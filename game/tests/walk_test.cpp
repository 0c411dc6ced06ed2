// The walks the reader scripts take from the facts: each must do, on a game of
// the test's own, what the facts report of it, under any seed, since the real
// program's random source is seeded anew every run.
#include "game/controls.h"
#include "game/deaths.h"
#include "game/event_cycle.h"
#include "game/testing/walk.h"
#include "game/testing/window_model.h"

#include <QTest>

using namespace game;
using namespace game::testing;

namespace {

const QString kWiped = "Злобные вирусы уничтожили все результаты вашей работы: тексты, дизайн, код";

void seeds()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1u, 2u, 77u, 4096u})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

// A click on the control, as the real window has it, only if it can reach it.
bool click(Harness& h, Control c)
{
    h.other();
    if (!h.window.pressable(id(c)))
        return false;
    h.control(id(c));
    return true;
}

QString top(const Harness& h) { return heard(h.window.lines().front()); }

}  // namespace

class WalkTest : public QObject {
    Q_OBJECT
private slots:
    // The scripts press Google as often as reported and wait for the box then.
    void google_walk_dies_after_its_count_data() { seeds(); }
    void google_walk_dies_after_its_count()
    {
        QFETCH(quint64, seed);
        const std::optional<GoogleWalk> walk = walk_google_to_death();
        QVERIFY(walk);
        Harness h;
        h.random = seam::SeededRandom(seed);
        QCOMPARE(top(h), walk->header);
        for (int n = 1; n <= walk->presses; ++n) {
            QVERIFY(click(h, Control::Google));
            const QString line = top(h);
            if (n == 1)
                QCOMPARE(line, walk->first);
            h.other();
            QCOMPARE(h.window.messages().size(), n == walk->presses ? 1u : 0u);
            if (n == walk->presses) {
                QVERIFY2(line.startsWith(walk->lethal), qPrintable(line));
                QCOMPARE(h.window.messages().front().title, kDeathTitle.toString());
                QCOMPARE(heard(h.window.lines().at(1)), walk->death);
            }
        }
    }

    // A press's line is given whole only when no seed changes it; Google's
    // visits 5 to 9 are scrambled, the others not.
    void scrambled_presses_data()
    {
        QTest::addColumn<int>("visit");
        QTest::addColumn<bool>("scrambled");
        QTest::newRow("first visit") << 1 << false;
        QTest::newRow("second visit") << 2 << false;
        QTest::newRow("fourth visit") << 4 << false;
        QTest::newRow("fifth visit") << 5 << true;
        QTest::newRow("ninth visit") << 9 << true;
        QTest::newRow("tenth visit") << 10 << false;
    }
    void scrambled_presses()
    {
        QFETCH(int, visit);
        QFETCH(bool, scrambled);
        Play play;
        play.state().google_visits = visit - 1;
        QVERIFY(play.press(Control::Google));
        QCOMPARE(play.state().google_visits, visit);
        QCOMPARE(play.scrambled(), scrambled);
    }

    // After the Google walk's death: every press reaches its control, nobody
    // dies, and only the last press makes the day the virus strikes at,
    // whose line comes at the next event.
    void virus_walk_data() { seeds(); }
    void virus_walk()
    {
        QFETCH(quint64, seed);
        const std::optional<GoogleWalk> google = walk_google_to_death();
        QVERIFY(google);
        const std::optional<Presses> walk = plan_to_virus(google->presses);
        QVERIFY(walk);
        QCOMPARE(walk->front(), Control::Google);  // the scripts check its line as the new game's first
        Harness h;
        h.random = seam::SeededRandom(seed);
        for (int n = 0; n < google->presses; ++n)
            QVERIFY(click(h, Control::Google));
        h.other();
        QCOMPARE(h.window.messages().size(), 1u);
        for (std::size_t n = 0; n < walk->size(); ++n) {
            QVERIFY2(click(h, (*walk)[n]), qPrintable(QString("press %1 reaches nothing").arg(n + 1)));
            const bool virus_day = h.state().day > 0 && h.state().day % kVirusPeriod == 0;
            QCOMPARE(virus_day, n + 1 == walk->size());
        }
        h.other();
        QCOMPARE(h.window.messages().size(), 1u);
        QCOMPARE(top(h), kWiped);
    }

    // From the start: Google, then Text, whose caption the speech test hears
    // change; nobody dies, and Boost can be pressed after the last press only.
    void boost_walk_data() { seeds(); }
    void boost_walk()
    {
        QFETCH(quint64, seed);
        const std::optional<Presses> walk = plan_to_boost();
        QVERIFY(walk);
        QVERIFY(walk->size() >= 2);
        QCOMPARE((*walk)[0], Control::Google);
        QCOMPARE((*walk)[1], Control::Text);
        Harness h;
        h.random = seam::SeededRandom(seed);
        for (Control c : *walk) {
            QVERIFY(!h.window.pressable(id(Control::Boost)));
            QVERIFY(click(h, c));
        }
        h.other();
        QVERIFY(h.window.messages().empty());
        QVERIFY(h.window.pressable(id(Control::Boost)));
    }
};

QTEST_GUILESS_MAIN(WalkTest)
#include "walk_test.moc"
