// The five learning sources, visit count by visit count: the journal line,
// the controls revealed, and every field of the record the visit may touch.
// Each row starts a game, sets the counter just below the visit and presses.
#include "game/prices.h"
#include "press_check.h"

#include <QTest>

#include <limits>

using namespace game;
using namespace game::testing;

namespace {

// Puts each learning source at a chosen visit count and checks everything one press does. A data
// slot gives the counter value just below the visit; its test slot passes it to visit, which plays
// the press in a fresh harness and returns the press result with the record afterwards.
// check_written then judges the journal, while visited builds the expected record from the
// snapshot taken with the press, and the test adds that visit's special effects. Rows share no
// game, so effects of earlier visits are absent unless a row presets them. The last two tests
// instead follow one harness through several events.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

// Both parts outlive the harness that visit creates, so a test can compare the record on either
// side of the press after that game is gone.
struct SourceRun {
    PressResult press;
    GameState after;
};

// Presets the counter behind the member pointer, so before = 8 makes this press the ninth visit.
// friends and forum set the two counters that alter other sources' outcomes: the forum's sixth
// visit and Github's fifth depend on friend_visits, and Github's fifth can quote forum_visits.
SourceRun visit(Control source, qint32 GameState::*visits, qint32 before, qint32 friends = 0,
                qint32 forum = 0)
{
    Harness h;
    settle(h);
    // The presets go in ahead of press_once so that its before snapshot already carries them;
    // visited counts up from that snapshot.
    h.state().*visits = before;
    // Without this guard a friend row would lose its preset: with before = 2 the default friends =
    // 0 would overwrite it, and the press would be visit 1 instead of 3. The forum counter needs
    // the same guard below.
    if (visits != &GameState::friend_visits)
        h.state().friend_visits = friends;
    if (visits != &GameState::forum_visits)
        h.state().forum_visits = forum;
    // The record can only be copied once the press is over, so after starts empty here and is
    // filled on the next line.
    SourceRun r{press_once(h, source), {}};
    r.after = h.state();
    return r;
}

// The record after a plain visit: a day, a life point, one more on the counter.
GameState visited(const GameState& before, Control source, qint32 GameState::*visits)
{
    // Copying the snapshot makes every field not changed below an expectation too: it must come
    // through the press as it was.
    GameState s = before;
    s.day += 1;
    s.life -= 1;
    s.last_action = id(source);
    // Saturating addition: 12 becomes 13, but kMax stays kMax instead of overflowing, as the last
    // Google row expects.
    s.*visits = sat_add(s.*visits, 1);
    return s;
}

// Both ends are included, so range(1, 24) yields 24 ids; a first above last yields an empty list.
QList<int> range(int first, int last)
{
    QList<int> l;
    for (int i = first; i <= last; ++i)
        l.append(i);
    return l;
}

// Checks the line (none when `line` is empty) and that it shows the final status.
void check_written(const SourceRun& r, const QStringList& line)
{
    // An empty expectation means silence, not a blank line: anything written fails, and the
    // unexpected lines are joined into the failure message.
    if (line.isEmpty()) {
        QVERIFY2(r.press.lines.isEmpty(), qPrintable(r.press.lines.join(u'|')));
        return;
    }
    // The count is checked before lines[0] is read. A failed check returns from this helper alone,
    // so the calling test still runs its own comparisons.
    QCOMPARE(r.press.lines.size(), 1);
    CHECK_LINE(text_of(r.press.lines[0]), line);
    // Comparing with the record after the press catches a line written before the visit's effects
    // were applied.
    QCOMPARE(status_of(r.press.lines[0]), std::optional(status_of(r.after)));
}

}  // namespace

// Qt Test finds a test's rows by name: google_data fills the table for google, so a test and its
// data slot must be renamed together. The two slots without a data partner run once.
class LearningSourcesTest : public QObject {
    Q_OBJECT
private slots:
    void google_data();
    void google();
    void forum_data();
    void forum();
    void stackoverflow_data();
    void stackoverflow();
    void friend_help_data();
    void friend_help();
    void github_data();
    void github();
    void google_manual_leaves_ban();
    void friend_saves_from_starving();
};

// before is one less than the visit in the row name. Ids in shown are compared as an ordered list,
// so their order matters as well as their presence.
void LearningSourcesTest::google_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("1 lower-case, shows work") << 0 << QStringList{"погуглили 1 раз. Узнали что можно писать тексты на продажу"} << QList<int>{5, 14, 20, 22};
    QTest::newRow("2 shows forum") << 1 << QStringList{"Погуглили 2 раза. Наткнулись_на форум вебмастеров"} << QList<int>{1};
    QTest::newRow("3") << 2 << QStringList{"Погуглили 3 раза. Кажется гугл кончился"} << QList<int>{};
    QTest::newRow("4") << 3 << QStringList{"Погуглили 4 раза. Кажется гугл кончился"} << QList<int>{};
    QTest::newRow("5 scrambled") << 4 << QStringList{scr("Погуглили 5 раз")} << QList<int>{};
    QTest::newRow("9 scrambled") << 8 << QStringList{scr("Погуглили 9 раз")} << QList<int>{};
    QTest::newRow("10 achievement") << 9 << QStringList{"Погуглили 10 раз. Заработали достижение Гуглер. Распечатайте и повесьте на стену"} << QList<int>{};
    QTest::newRow("11 plain again") << 10 << QStringList{"Погуглили 11 раз"} << QList<int>{};
    QTest::newRow("12") << 11 << QStringList{"Погуглили 12 раз"} << QList<int>{};
    // All 24 ids are expected because the counter jumps straight to 12: the reveals of visits 1
    // and 2 never happened in this game.
    QTest::newRow("13 shows 1-24") << 12 << QStringList{"Нагуглили полный мануал как делать всё от начала и до конца"} << range(1, 24);
    QTest::newRow("14") << 13 << QStringList{"Погуглили 14 раз"} << QList<int>{};
    QTest::newRow("999 last line") << 998 << QStringList{"Погуглили 999 раз"} << QList<int>{};
    // Visit 999 is the last to write. From the thousandth on, a press still costs the day and the
    // life point and still counts, but brings no line and no reveal.
    QTest::newRow("1000 only the day") << 999 << QStringList{} << QList<int>{};
    // Here even the counter stands still, so the record differs from the snapshot only in day,
    // life and last_action.
    QTest::newRow("counter at the top stays") << kMax << QStringList{} << QList<int>{};
}

void LearningSourcesTest::google()
{
    // Google's lines, its reveals, and that nothing else in the record moves.
    QFETCH(qint32, before);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);

    const SourceRun r = visit(Control::Google, &GameState::google_visits, before);
    check_written(r, line);
    QCOMPARE(r.press.shown, shown);
    // Google must not disable anything, in contrast to the forum's tenth visit.
    QVERIFY(r.press.disabled.isEmpty());
    CHECK_STATE(r.after, visited(r.press.before, Control::Google, &GameState::google_visits));
}

// friends separates the two outcomes of the sixth visit: with 0 the forum finds the friend and
// reveals control 3, with 2 it writes an ordinary count line and reveals nothing.
void LearningSourcesTest::forum_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<qint32>("friends");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("prices");  // text, html, design after the visit
    QTest::addColumn<bool>("banned");

    // Both price lists follow the order of kWorkPrices, which has to be text, html, design,
    // because forum reads them by index 0, 1 and 2.
    QList<int> full, lowered;
    for (const WorkPrice& p : kWorkPrices) {
        full.append(p.start);
        lowered.append(p.discounted);
    }
    QTest::newRow("1 shows Stackoverflow") << 0 << 0 << QStringList{"Почитали форум 1 раз. На форуме вам дали ссылку на stackowerflow"} << QList<int>{2} << full << false;
    QTest::newRow("2 shows Github") << 1 << 0 << QStringList{"Почитали форум 2 раза. Вам посоветовали покурить исходники Github"} << QList<int>{4} << full << false;
    QTest::newRow("3 shows Buy Text") << 2 << 0 << QStringList{"Получаем ссылку на биржу контента. Теперь можете покупать тексты"} << QList<int>{9, 21} << full << false;
    QTest::newRow("4 shows Buy Html") << 3 << 0 << QStringList{"Получаем ссылку на фриланс. Можете покупать html. Это дешевле чем делать самому"} << QList<int>{10} << full << false;
    QTest::newRow("5 trailing space") << 4 << 0 << QStringList{"Почитали форум 5 раз. Теперь можете покупать дизайн. "} << QList<int>{11} << full << false;
    QTest::newRow("6 finds the friend") << 5 << 0 << QStringList{"Вы нашли друга на форуме. Он будет снабжать вас ценнейшей информацией"} << QList<int>{3} << full << false;
    QTest::newRow("6 friend already met") << 5 << 2 << QStringList{scr("Почитали форум 6_раз")} << QList<int>{} << full << false;
    QTest::newRow("7") << 6 << 0 << QStringList{scr("Почитали форум 7_раз")} << QList<int>{} << full << false;
    QTest::newRow("8") << 7 << 1 << QStringList{scr("Почитали форум 8_раз")} << QList<int>{} << full << false;
    QTest::newRow("9 lowers prices") << 8 << 0 << QStringList{"Снижение цен на покупку дизайна, текстов и кода!"} << QList<int>{} << lowered << false;
    // Full prices are right here although the ninth visit lowers them: the row starts a new game
    // at count 9, so that visit was never played.
    QTest::newRow("10 bans") << 9 << 0 << QStringList{"забанили на форуме"} << QList<int>{} << full << true;
}

void LearningSourcesTest::forum()
{
    // The forum's lines and reveals, the price fall on the ninth visit and the ban.
    QFETCH(qint32, before);
    QFETCH(qint32, friends);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, prices);
    QFETCH(bool, banned);

    const SourceRun r = visit(Control::Forum, &GameState::forum_visits, before, friends);
    check_written(r, line);
    QCOMPARE(r.press.shown, shown);
    // The ban appears as the forum's own control, id 1, becoming disabled; the other visits must
    // disable nothing.
    QCOMPARE(r.press.disabled, banned ? QList<int>{1} : QList<int>{});

    GameState want = visited(r.press.before, Control::Forum, &GameState::forum_visits);
    // Prices are set for every row, so rows without the price fall also prove that a new game
    // holds the start prices.
    want.text_price = prices[0];
    want.html_price = prices[1];
    want.design_price = prices[2];
    CHECK_STATE(r.after, want);
}

// The first three visits each reveal one control, the later ones none. The wording changes between
// the fourth and fifth visits, so both have a row.
void LearningSourcesTest::stackoverflow_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("1 shows Design") << 0 << QStringList{scr("Изучили как_делать дизайн")} << QList<int>{7};
    QTest::newRow("2 shows Sell Design") << 1 << QStringList{scr("Познали как_продать дизайн")} << QList<int>{16};
    QTest::newRow("3 shows McDonut, plain") << 2 << QStringList{"Получили совет сходить в_McDonuts вместо поедания лапши"} << QList<int>{17};
    QTest::newRow("4") << 3 << QStringList{"Поискали на stackowerflow 4 раза"} << QList<int>{};
    QTest::newRow("5") << 4 << QStringList{"Stackowerflow 5 раз"} << QList<int>{};
    QTest::newRow("999") << 998 << QStringList{"Stackowerflow 999 раз"} << QList<int>{};
    QTest::newRow("1000 only the day") << 999 << QStringList{} << QList<int>{};
}

void LearningSourcesTest::stackoverflow()
{
    // Stackoverflow's lines (two of them scrambled) and reveals.
    QFETCH(qint32, before);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);

    const SourceRun r = visit(Control::Stackoverflow, &GameState::stackoverflow_visits, before);
    check_written(r, line);
    QCOMPARE(r.press.shown, shown);
    CHECK_STATE(r.after, visited(r.press.before, Control::Stackoverflow, &GameState::stackoverflow_visits));
}

// The three numeric columns hold what a visit adds beyond the plain one. Rows 3 and 5 keep the
// lock and the boost apart, so a visit that set the wrong deadline would fail.
void LearningSourcesTest::friend_help_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<qint32>("life_gain");
    QTest::addColumn<qint32>("lock_days");   // work_lock_until = day + this; 0: untouched
    QTest::addColumn<qint32>("boost_days");  // boost_until = day + this; 0: untouched

    // Noodles are visible from the start, so the first visit reveals nothing new.
    QTest::newRow("1 brings noodles") << 0 << QStringList{"Друг принёс запас лапши и посоветовал следить за сытостью"} << QList<int>{} << 10 << 0 << 0;
    QTest::newRow("2 shows Backup") << 1 << QStringList{"Друг рассказал о пользе резервного копирования"} << QList<int>{8} << 0 << 0 << 0;
    QTest::newRow("3 locks work") << 2 << QStringList{"Напились с другом. Не можете работать 10 дней"} << QList<int>{} << 0 << 10 << 0;
    QTest::newRow("4 shows the club") << 3 << QStringList{"Друг поведал о существовании клуба. Подымает настроение"} << QList<int>{24} << 0 << 0 << 0;
    QTest::newRow("5 boosts") << 4 << QStringList{"Снова напились с другом. Код/текст/дизайн x2"} << QList<int>{} << 0 << 0 << 10;
    QTest::newRow("6") << 5 << QStringList{"Поговорили с другом 6 раз"} << QList<int>{} << 0 << 0 << 0;
    QTest::newRow("999") << 998 << QStringList{"Поговорили с другом 999 раз"} << QList<int>{} << 0 << 0 << 0;
    QTest::newRow("1000 only the day") << 999 << QStringList{} << QList<int>{} << 0 << 0 << 0;
}

void LearningSourcesTest::friend_help()
{
    // The friend's lines and reveals, the noodles' life, the lock and boost deadlines.
    QFETCH(qint32, before);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);
    QFETCH(qint32, life_gain);
    QFETCH(qint32, lock_days);
    QFETCH(qint32, boost_days);

    const SourceRun r = visit(Control::Friend, &GameState::friend_visits, before);
    check_written(r, line);  // also: the line shows life after the noodles
    QCOMPARE(r.press.shown, shown);

    GameState want = visited(r.press.before, Control::Friend, &GameState::friend_visits);
    // Comes on top of the life point visited has already taken, so the first visit nets +9.
    want.life += life_gain;
    // want.day already includes this visit's day: pressed on day 20, the visit falls on day 21 and
    // the lock runs until 31. With 0 the deadline keeps its value from the snapshot, and the boost
    // below works the same way.
    if (lock_days != 0)
        want.work_lock_until = want.day + lock_days;
    if (boost_days != 0)
        want.boost_until = want.day + boost_days;
    CHECK_STATE(r.after, want);
}

void LearningSourcesTest::github_data()
{
    QTest::addColumn<qint32>("before");
    QTest::addColumn<qint32>("friends");
    QTest::addColumn<qint32>("forum");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("1 shows Html") << 0 << 0 << 0 << QStringList{"Знания html вёрстки снизошли на вас"} << QList<int>{6};
    QTest::newRow("2 shows Sell Html") << 1 << 0 << 0 << QStringList{"Как деньги получить за говнокод свой познали"} << QList<int>{15};
    QTest::newRow("3 shows the conference") << 2 << 0 << 0 << QStringList{"Читая чей-то код на github узнали что можно сходить на конференцию"} << QList<int>{19};
    QTest::newRow("4 scrambled") << 3 << 0 << 0 << QStringList{scr("Покурили github 4_раза")} << QList<int>{};
    // Both rows for the fifth visit preset forum = 7 and differ only in friends, so that counter
    // alone selects the variant.
    QTest::newRow("5 befriends the author") << 4 << 0 << 7 << QStringList{"Вы подружились с автором github кода. Он будет снабжать вас ценнейшей информацией"} << QList<int>{3};
    // The number in this line is forum_visits, 7, and not Github's own count of 5.
    QTest::newRow("5 friend known: forum's count") << 4 << 1 << 7 << QStringList{scr("Покурили форум 7_раз")} << QList<int>{};
    QTest::newRow("6") << 5 << 0 << 0 << QStringList{"Это не те дроиды, которых ищете"} << QList<int>{};
    QTest::newRow("999") << 998 << 0 << 0 << QStringList{"Это не те дроиды, которых ищете"} << QList<int>{};
    QTest::newRow("1000 only the day") << 999 << 0 << 0 << QStringList{} << QList<int>{};
}

void LearningSourcesTest::github()
{
    // Github's lines and reveals, including the fifth visit's two variants.
    QFETCH(qint32, before);
    QFETCH(qint32, friends);
    QFETCH(qint32, forum);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, shown);

    const SourceRun r = visit(Control::Github, &GameState::github_visits, before, friends, forum);
    check_written(r, line);
    QCOMPARE(r.press.shown, shown);
    // Befriending the author only reveals the friend: friend_visits must stay as preset, since
    // visited moves no counter but Github's.
    CHECK_STATE(r.after, visited(r.press.before, Control::Github, &GameState::github_visits));
}

void LearningSourcesTest::google_manual_leaves_ban()
{
    // The thirteenth Google shows everything left, but does not lift a forum ban.
    Harness h;
    settle(h);
    // Count 9 makes the next press the tenth visit, the one that bans.
    h.state().forum_visits = 9;
    h.press(Control::Forum);
    QVERIFY(h.window.disabled(id(Control::Forum)));

    h.state().google_visits = 12;
    h.press(Control::Google);
    // Hidden and disabled are separate properties: the manual clears the first for the whole of
    // kManual, the forum included, and must leave the second alone.
    for (int c : kManual)
        QVERIFY2(!h.window.hidden(c), qPrintable(QString::number(c)));
    QVERIFY(h.window.disabled(id(Control::Forum)));
    // One more event follows, so the ban must also survive whatever the window is updated with
    // after the press.
    h.other();
    QVERIFY(h.window.disabled(id(Control::Forum)));
}

void LearningSourcesTest::friend_saves_from_starving()
{
    // The friend's noodles at the bottom of the band arrive in the same press
    // that took life below it.
    Harness h;
    settle(h);
    // The lowest life still inside the band, so the day's point alone would take it out.
    h.state().life = kGaugeMin;
    h.press(Control::Friend);
    QCOMPARE(h.state().life, kGaugeMin - 1 + 10);  // the day's point gone, the noodles' ten come
    // Deaths are found at the event after the press, so events must follow before the absence of a
    // box, a death count and a pending restart means anything.
    h.other();
    h.other();
    QVERIFY(h.window.messages().empty());
    QCOMPARE(h.state().dead_starving, 0);
    QVERIFY(!h.state().restart_pending);
}

QTEST_GUILESS_MAIN(LearningSourcesTest)
#include "learning_sources_test.moc"
