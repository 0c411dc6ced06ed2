// Food, the walk, the conference, the club and Win: each dose and its price,
// the refusals, the deaths a dose can cause at the next event, and the win
// block with its report.
#include "game/prices.h"
#include "game/testing/build.h"
#include "press_check.h"

#include <QTest>

using namespace game;
using namespace game::testing;

// Checks what the leisure controls do to life, mood, money and the journal, and how a game ends in
// a death or a win. Most tests settle a fresh harness, preset the record, press once and compare
// the whole record with a snapshot from before the press plus the expected changes. A dose may
// push a gauge past its band without consequence in that press; the death comes with the next
// event, so those tests send one more. Counters that live longer than one game, and the repeated
// win, are followed through several presses in a single harness.
Q_DECLARE_METATYPE(game::Control)

namespace {

// A site that passes the win check, put together through the stock routines.
void finish_site(Harness& h)
{
    // Each stock sits exactly at the win's minimum, so taking away one item is enough to make the
    // check fail.
    add_texts(h.game, 50);
    add_html(h.game, 3);
    add_designs(h.game, 3);
    h.state().has_domain = true;
    h.state().has_hosting = true;
}

// The journal line and the box text differ in their ending: only the box adds the remark in
// parentheses, so each needs its own constant.
const QString kWinLine = QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту");
const QString kWinBox = QStringLiteral("Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту (указана в журнале)");
// One reminder serves every shortfall; it lists the full requirements and does not say which part
// is missing.
const QString kNotYet = QStringLiteral("Чтобы выиграть нужно 50 текстов, 3 дизайна, 3 html, домен и хостинг");

}  // namespace

// Each name with a _data twin runs once per row of that table. The remaining two slots play a
// fixed sequence of presses.
class LeisureTest : public QObject {
    Q_OBJECT
private slots:
    void doses_data();
    void doses();
    void deaths_at_next_event_data();
    void deaths_at_next_event();
    void conference_data();
    void conference();
    void club_data();
    void club();
    void home_food_revealed_once_per_run();
    void win_needs_whole_site_data();
    void win_needs_whole_site();
    void win_block_and_win_again();
};

// The after columns include the day's life point: noodles at life 50 give 50 - 1 + 20 = 69. Each
// expected line is a list of pieces, so a row can mark one piece with scr and leave the next one
// plain.
void LeisureTest::doses_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<qint32>("life");  // before the press
    QTest::addColumn<qint32>("mood");
    QTest::addColumn<qint32>("life_after");
    QTest::addColumn<qint32>("mood_after");
    QTest::addColumn<qint32>("money_after");
    QTest::addColumn<QList<QStringList>>("lines");  // newest first

    using L = QList<QStringList>;
    QTest::newRow("noodles") << Control::Noodles << 100 << 50 << 50 << 69 << 50 << 0 << L{{scr("Поели макарон"), " Жизн+20 -$100"}};
    // One short of the price: the day's life point is still lost, 50 to 49, and money stays. The
    // two dearer foods give that point back when refused.
    QTest::newRow("noodles refused") << Control::Noodles << 99 << 50 << 50 << 49 << 50 << 99 << L{{"Недостаточно денег нужно $100"}};
    QTest::newRow("mcdonut") << Control::McDonut << 600 << 50 << 50 << 89 << 50 << 100 << L{{scr("Перекусили в_Макдаке"), " Жизн+40 -$500"}};
    // This refusal writes two lines, the food's own above the general one about money, and life
    // ends at 50 again.
    QTest::newRow("mcdonut refused: life back") << Control::McDonut << 499 << 50 << 50 << 50 << 50 << 499
        << L{{scr("Недостаточно денег на_макдак"), " Надо_$500"}, {"Недостаточно денег нужно $500"}};
    // Home food sets life to the top instead of adding to it, so 5 and one below the top both end
    // at kGaugeMax, and it cannot cause overeating.
    QTest::newRow("home food at life 5") << Control::HomeFood << 1000 << 5 << 50 << kGaugeMax << 60 << 0 << L{{scr("Насладились домашней едой"), " Жизнfull Нстр+10 -$1000"}};
    QTest::addRow("home food at life %d", kGaugeMax - 1) << Control::HomeFood << 1500 << kGaugeMax - 1 << 50 << kGaugeMax << 60 << 500 << L{{scr("Насладились домашней едой"), " Жизнfull Нстр+10 -$1000"}};
    QTest::newRow("home food refused: life back") << Control::HomeFood << 999 << 50 << 50 << 50 << 50 << 999
        << L{{scr("Недостаточно денег на домашнюю еду"), " Надо_$1000"}, {"Недостаточно денег нужно $1000"}};
    // The walk is free, so it works with no money at all.
    QTest::newRow("walk") << Control::Walk << 0 << 50 << 50 << 49 << 60 << 0 << L{{"Прогулялись Нстр+10"}};
}

void LeisureTest::doses()
{
    // Each food and the walk: the gauges, the money and the lines, refused or not.
    QFETCH(Control, control);
    QFETCH(qint32, money);
    QFETCH(qint32, life);
    QFETCH(qint32, mood);
    QFETCH(qint32, life_after);
    QFETCH(qint32, mood_after);
    QFETCH(qint32, money_after);
    QFETCH(QList<QStringList>, lines);

    Harness h;
    settle(h);
    h.state().money = money;
    h.state().life = life;
    h.state().mood = mood;
    const PressResult r = press_once(h, control);

    // Sizes are compared first, since the loop indexes r.lines by the length of the expected list.
    QCOMPARE(r.lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        CHECK_LINE(text_of(r.lines[i]), lines[i]);
    // The newest line shows the gauges as they end.
    QCOMPARE(status_of(r.lines[0]), std::optional(ShownStatus{r.before.day + 1, money_after, mood_after, life_after}));

    GameState want = r.before;
    want.day += 1;
    // A refused press counts as the last action too.
    want.last_action = id(control);
    want.life = life_after;
    want.mood = mood_after;
    want.money = money_after;
    CHECK_STATE(h.state(), want);
}

// Life doses lose the day's point first, mood doses do not. Noodles at kGaugeMax - 10 end 9 past
// the top, while at kGaugeMax - 19 they end exactly on it, which is still alive.
void LeisureTest::deaths_at_next_event_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("life");
    QTest::addColumn<qint32>("mood");
    QTest::addColumn<qint32 GameState::*>("counter");  // nullptr: still alive
    QTest::addColumn<QString>("death_line");

    // Each dose against the top of the band: past it by a few, or just to it.
    QTest::addRow("walk at mood %d: overdose", kGaugeMax - 5) << Control::Walk << 50 << kGaugeMax - 5 << &GameState::dead_fun << "Умерли со смеху";
    QTest::addRow("noodles at life %d: overeating", kGaugeMax - 10) << Control::Noodles << kGaugeMax - 10 << 50 << &GameState::dead_overeat << "Загнулись от переедания";
    // One point too many: -1 + 40 takes life from kGaugeMax - 38 to kGaugeMax + 1.
    QTest::addRow("mcdonut at life %d: overeating", kGaugeMax - 38) << Control::McDonut << kGaugeMax - 38 << 50 << &GameState::dead_overeat << "Загнулись от переедания";
    QTest::addRow("home food at mood %d: overdose", kGaugeMax - 9) << Control::HomeFood << 50 << kGaugeMax - 9 << &GameState::dead_fun << "Умерли со смеху";
    // The cast gives the null its member pointer type; a bare nullptr would not match the type of
    // the counter column.
    QTest::addRow("walk at mood %d: alive at %d", kGaugeMax - 10, kGaugeMax) << Control::Walk << 50 << kGaugeMax - 10 << static_cast<qint32 GameState::*>(nullptr) << "";
    QTest::addRow("club at mood %d: exactly %d", kGaugeMax - 1, kGaugeMax) << Control::Club << 50 << kGaugeMax - 1 << static_cast<qint32 GameState::*>(nullptr) << "";
    QTest::addRow("noodles at life %d: alive at %d", kGaugeMax - 19, kGaugeMax) << Control::Noodles << kGaugeMax - 19 << 50 << static_cast<qint32 GameState::*>(nullptr) << "";
}

void LeisureTest::deaths_at_next_event()
{
    // A dose past the top of the band is not refused: the next event of any kind finds the death.
    QFETCH(Control, control);
    QFETCH(qint32, life);
    QFETCH(qint32, mood);
    QFETCH(qint32 GameState::*, counter);
    QFETCH(QString, death_line);

    Harness h;
    settle(h);
    // Enough for any control in the table, the club included, so no row turns into a refusal.
    h.state().money = 10000;
    h.state().life = life;
    h.state().mood = mood;
    h.press(control);
    // The gauge may already be past the top here, yet the press itself must not open the box.
    QVERIFY(h.window.messages().empty());

    h.other();
    // A null counter marks a survivor: no box and no pending restart after the extra event.
    if (!counter) {
        QVERIFY(h.window.messages().empty());
        QVERIFY(!h.state().restart_pending);
        return;
    }
    QCOMPARE(h.window.messages().size(), 1u);
    QCOMPARE(h.window.messages()[0].title, QStringLiteral("Костлявая"));
    QCOMPARE(h.state().*counter, 1);
    // Index 1 because the newest line, at 0, is not the one naming the cause.
    QCOMPARE(text_of(h.window.lines()[1]), death_line);
}

// before counts paid visits, so 0 with enough money is the first conference. Hosting is revealed
// one visit before the domain.
void LeisureTest::conference_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<qint32>("money_after");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QStringList>("line");  // empty: no line beyond pay's
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("1 shows hosting") << 0 << 1500 << 0 << true << QStringList{"Посетили конференцию. Узнали как купить хостинг. -$1500 Нстр+40"} << QList<int>{13};
    QTest::newRow("2 shows domain") << 1 << 2000 << 500 << true << QStringList{"Посетили конференцию. Узнали как купить домен. -$1500 Нстр+40"} << QList<int>{12};
    QTest::newRow("3") << 2 << 1500 << 0 << true << QStringList{"Посетили конференцию. Нстр+40 -$1500"} << QList<int>{};
    // The only visit that earns: 1500 becomes 2500, so the speaker's money more than covers the
    // price.
    QTest::newRow("4 speaker: net +1000") << 3 << 1500 << 2500 << true << QStringList{"Так часто посещаете конференции, что пригласили спикером. +$1000 Нстр+40"} << QList<int>{};
    QTest::newRow("5") << 4 << 1500 << 0 << true << QStringList{"Посетили конференцию. Нстр+40 -$1500"} << QList<int>{};
    QTest::newRow("999") << 998 << 1500 << 0 << true << QStringList{"Посетили конференцию. Нстр+40 -$1500"} << QList<int>{};
    // Past 999 the visit still costs 1500, raises mood and counts, but writes nothing.
    QTest::newRow("1000 paid, nothing more") << 999 << 1500 << 0 << true << QStringList{} << QList<int>{};
    // before stays 0 after this refusal, so the next paid visit is still the one that reveals
    // hosting.
    QTest::newRow("refused: nothing moves") << 0 << 1499 << 1499 << false << QStringList{"Недостаточно денег нужно $1500"} << QList<int>{};
}

void LeisureTest::conference()
{
    // The conference by its paid visit count; a refusal changes only day and life.
    QFETCH(qint32, before);
    QFETCH(qint32, money);
    QFETCH(qint32, money_after);
    QFETCH(bool, paid);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);

    Harness h;
    settle(h);
    h.state().conference_visits = before;
    h.state().money = money;
    const PressResult r = press_once(h, Control::Conference);

    QCOMPARE(r.lines.size(), line.isEmpty() ? 0 : 1);
    if (!line.isEmpty()) {
        CHECK_LINE(text_of(r.lines[0]), line);
        QCOMPARE(status_of(r.lines[0]), std::optional(status_of(h.state())));
    }
    QCOMPARE(r.shown, shown);

    GameState want = r.before;
    want.day += 1;
    // Taken whether or not the visit is paid; the conference does not give the life point back as
    // the dearer foods do.
    want.life -= 1;
    want.last_action = id(Control::Conference);
    want.money = money_after;
    // Mood and the counter move only with payment, which keeps the reveals tied to conferences
    // actually attended.
    if (paid) {
        want.mood += 40;
        want.conference_visits += 1;
    }
    CHECK_STATE(h.state(), want);
}

// The starting moods 3, 99 and 50 must all end at the same value, which shows that the club sets
// mood and does not add to it.
void LeisureTest::club_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<qint32>("mood");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("1") << 0 << 5000 << 3 << true << "Потусили в клубе. Нстрfull -$5000" << QList<int>{};
    QTest::newRow("2 shows home food") << 1 << 6000 << 99 << true << "Познакомились с девушкой в клубе. Доступна домашняя еда" << QList<int>{18};
    QTest::newRow("3") << 2 << 5000 << 50 << true << "Потусили в клубе. Нстрfull -$5000" << QList<int>{};
    QTest::newRow("999") << 998 << 5000 << 50 << true << "Потусили в клубе. Нстрfull -$5000" << QList<int>{};
    QTest::newRow("1000: paid, nothing more") << 999 << 5000 << 50 << true << QString() << QList<int>{};
    // With before = 1 a paid press would reveal home food, so this row also shows that a refusal
    // neither reveals it nor advances the counter.
    QTest::newRow("refused") << 1 << 4999 << 50 << false << "Недостаточно денег нужно $5000" << QList<int>{};
}

void LeisureTest::club()
{
    // The club sets mood to the top of its band whatever it was, and counts paid visits.
    QFETCH(qint32, before);
    QFETCH(qint32, money);
    QFETCH(qint32, mood);
    QFETCH(bool, paid);
    QFETCH(QString, line);
    QFETCH(QList<int>, shown);

    Harness h;
    settle(h);
    h.state().club_visits = before;
    h.state().money = money;
    h.state().mood = mood;
    const PressResult r = press_once(h, Control::Club);

    // An empty line column stands for silence, so the count must be 0 and lines[0] is not read.
    QCOMPARE(r.lines.size(), line.isEmpty() ? 0 : 1);
    if (!line.isEmpty())
        QCOMPARE(text_of(r.lines[0]), line);
    QCOMPARE(r.shown, shown);
    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    want.last_action = id(Control::Club);
    // Mood is assigned, not increased, so the expected value does not depend on the row's starting
    // mood.
    if (paid) {
        want.money -= kClubCost;
        want.mood = kGaugeMax;
        want.club_visits += 1;
    }
    CHECK_STATE(h.state(), want);
}

void LeisureTest::home_food_revealed_once_per_run()
{
    // club_visits outlives a game, so only the run's second paid visit shows home food.
    Harness h;
    QList<int> revealed_at;
    for (int game = 0; game < 2; ++game) {
        settle(h);
        for (int visit = 0; visit < 2; ++visit) {
            // Refilled for each press so that both visits are paid; an unpaid one would not count
            // and would shift the reveal.
            h.state().money = 5000;
            h.press(Control::Club);
            // Records the counter at the first moment home food is seen, and only once; the final
            // check expects that to be 2.
            if (!h.window.hidden(id(Control::HomeFood)) && revealed_at.isEmpty())
                revealed_at.append(h.state().club_visits);
        }
        // Shown after the first game's visits 1 and 2, still hidden after the second game's visits
        // 3 and 4.
        QCOMPARE(h.window.hidden(id(Control::HomeFood)), game != 0);
        // Puts life just under the band to end the game. The first event finds the death, the
        // second starts the new game, where home food must be hidden again while club_visits
        // carries on.
        h.state().life = kGaugeMin - 1;
        h.other();  // starves
        h.other();  // new game
        QVERIFY(h.window.hidden(id(Control::HomeFood)));
    }
    QCOMPARE(h.state().club_visits, 4);
    QCOMPARE(revealed_at, QList<int>{2});
}

// Every row breaks exactly one requirement of a site that would otherwise win, so no check can
// hide behind another.
void LeisureTest::win_needs_whole_site_data()
{
    QTest::addColumn<QString>("missing");

    QTest::newRow("49 texts") << "text";
    QTest::newRow("2 html") << "html";
    QTest::newRow("2 designs") << "design";
    QTest::newRow("no domain") << "domain";
    QTest::newRow("no hosting") << "hosting";
}

void LeisureTest::win_needs_whole_site()
{
    // Any one part short of the site: the reminder line, a day, no box.
    QFETCH(QString, missing);

    Harness h;
    settle(h);
    finish_site(h);
    // A reference to the live record: after the press, s holds the new values and r.before the old
    // ones.
    GameState& s = h.state();
    if (missing == "text") s.text_count = 49;
    if (missing == "html") s.html_count = 2;
    if (missing == "design") s.design_count = 2;
    if (missing == "domain") s.has_domain = false;
    if (missing == "hosting") s.has_hosting = false;
    const PressResult r = press_once(h, Control::Win);

    QVERIFY(h.window.messages().empty());
    QCOMPARE(r.lines.size(), 1);
    QCOMPARE(text_of(r.lines[0]), kNotYet);
    QCOMPARE(s.day, r.before.day + 1);
    QCOMPARE(s.life, r.before.life - 1);
}

void LeisureTest::win_block_and_win_again()
{
    // The win box, four raw lines (address on top) with the run's deaths in key order; wins again.
    Harness h;
    settle(h);
    finish_site(h);
    GameState& s = h.state();
    // Four different values with different digit counts, so swapping two counters in the report
    // line would be noticed.
    s.dead_bored = 1;
    s.dead_fun = 22;
    s.dead_overeat = 333;
    s.dead_starving = 4444;
    h.game.contact_address = QStringLiteral("someone@example.net");

    const QStringList block{"someone@example.net", game::testing::build_subject(),
                            "dead_bored=1 dead_fun=22 dead_overeat=333 dead_starving=4444", kWinLine};
    // The box comes first: nothing of the block is written while it is open.
    qsizetype lines_at_box = -1;
    // Notes the journal's length at the moment the box opens. The -1 it starts from is no possible
    // length, so a box that never calls back fails the comparison below.
    h.window.on_message = [&](const auto&) { lines_at_box = h.window.lines().size(); };
    for (int round = 1; round <= 2; ++round) {
        // Read anew in each round: the first win adds four lines, so a value left over from round
        // 1 cannot pass in round 2.
        const qsizetype lines_before = h.window.lines().size();
        const PressResult r = press_once(h, Control::Win);
        QCOMPARE(lines_at_box, lines_before);
        QCOMPARE(h.window.messages().size(), std::size_t(round));
        QCOMPARE(h.window.messages().back(), (WindowModel::Message{"Финиш", kWinBox}));
        // Compared whole, without text_of. Newest comes first, so the win line at the bottom of
        // the block is the first one written and the address the last.
        QCOMPARE(r.lines, block);

        GameState want = r.before;
        want.day += 1;
        want.life -= 1;
        // Pressing the same control twice in a row costs a mood point. Round 1 has no such repeat;
        // round 2 does, and since want starts from that round's snapshot the cost does not add up.
        want.mood -= round == 2 ? 1 : 0;  // the second Win repeats the first
        want.last_action = id(Control::Win);
        // The death counters stay as set: winning reports them but does not reset them, so the
        // second block is identical to the first.
        CHECK_STATE(s, want);
    }
}

QTEST_GUILESS_MAIN(LeisureTest)
#include "leisure_test.moc"
