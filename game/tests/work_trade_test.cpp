// Production, buying and selling, backup, domain and hosting, and the Boost
// toggle: what each press makes, costs and writes, with and without a boost,
// and what a repeated press or a refused payment does.
#include "game/prices.h"
#include "press_check.h"

#include <QTest>

#include <limits>

using namespace game;
using namespace game::testing;

namespace {

// A boost that covers today and the next ten days.
void boost_now(GameState& s) { s.boost_until = s.day + 11; }

// Maps the three controls of one kind of work, the one that makes it and the two that buy and sell
// it, to the record's field for its stock. The result is a pointer to member, so a test can read
// or set the count on whichever record it holds, as in want.*stock_of(control).
qint32 GameState::*stock_of(Control c)
{
    switch (c) {
    case Control::Text: case Control::BuyText: case Control::SellText: return &GameState::text_count;
    case Control::Html: case Control::BuyHtml: case Control::SellHtml: return &GameState::html_count;
    // The design controls arrive here, and so would a control with no stock such as Walk, so pass
    // only work controls.
    default: return &GameState::design_count;
    }
}

// Builds the caption expected for n units by comparing member pointers, so a buying or selling
// control gives the same text as the one that makes the work: BuyHtml with 4 gives "Html: 4".
QString stock_caption(Control c, qint32 n)
{
    const qint32 GameState::*m = stock_of(c);
    const char* label = m == &GameState::text_count ? "Text: " : m == &GameState::html_count ? "Html: " : "Design: ";
    return QLatin1String(label) + QString::number(n);
}

// Gives the id of the control whose caption carries the stock. A purchase or sale shows its new
// count there and not on the pressed control, so the buying and selling tests look up the caption
// through this.
int stock_control(Control c)
{
    const qint32 GameState::*m = stock_of(c);
    return id(m == &GameState::text_count ? Control::Text : m == &GameState::html_count ? Control::Html : Control::Design);
}

// Puts n units in stock through the stock routine, so the caption agrees.
void stock_up(Harness& h, Control c, qint32 n)
{
    // Kept and put back at the end, so a boost that the test has already set survives the
    // stocking.
    const qint32 saved = h.state().boost_until;
    h.state().boost_until = -1;  // unboosted: add exactly n
    // The three stock routines share one signature, so a pointer picks the one for the control. It
    // adds to what is there, so the count ends at n only when it starts from zero.
    qint32 (*add)(Game&, qint32) = stock_of(c) == &GameState::text_count ? add_texts
        : stock_of(c) == &GameState::html_count ? add_html : add_designs;
    add(h.game, n);
    h.state().boost_until = saved;
}

}  // namespace

// Lets a Control be stored in a data table and read back by QFETCH, which go through Qt's meta
// types. The macro specializes a Qt template, so it has to stand outside any namespace and ahead
// of the first use below.
Q_DECLARE_METATYPE(game::Control)

class WorkTradeTest : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a slot with its table by the name plus _data, then runs the slot once for each
    // row. Rename both together, or the slot runs without rows and its QFETCH fails.
    void production_data();
    void production();
    void production_at_the_limit_data();
    void production_at_the_limit();
    void repeated_presses();
    void streak_survives_instant_actions_data();
    void streak_survives_instant_actions();
    void buying_data();
    void buying();
    void discount_after_forum();
    void selling_data();
    void selling();
    void ownership_data();
    void ownership();
    void multiplier_read_after_the_day_passes();
    void bought_controls_stay_disabled_until_new_game_data();
    void bought_controls_stay_disabled_until_new_game();
    void boost_toggle();
};

// The amount is one unit, doubled by a repeat and doubled again by a boost, so both together make
// 4. The wording follows the repeat and not the amount: a boosted first press writes 2 with the
// singular phrase.
void WorkTradeTest::production_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("boosted");
    QTest::addColumn<qint32>("made");
    QTest::addColumn<QStringList>("line");  // the total is appended by the test

    // A scrambled part takes up a space after its last word, and the plain part then brings its
    // own, so two spaces meet there. An underscore keeps two words together as one in the shuffle,
    // since the parts are split at spaces only.
    QTest::newRow("text") << Control::Text << false << false << 1 << QStringList{scr("Написали 1 текст"), " Всего текстов:"};
    QTest::newRow("text repeated") << Control::Text << true << false << 2 << QStringList{scr("Написали 2 текста за_раз"), " Всего текстов:"};
    QTest::newRow("text boosted") << Control::Text << false << true << 2 << QStringList{scr("Написали 2 текст"), " Всего текстов:"};
    QTest::newRow("text repeated, boosted") << Control::Text << true << true << 4 << QStringList{scr("Написали 4 текста за_раз"), " Всего текстов:"};
    QTest::newRow("html") << Control::Html << false << false << 1 << QStringList{scr("Сверстали 1 html"), " Всего html:"};
    // A repeated html press has a fixed line, so it is given as a plain part and compared
    // character by character.
    QTest::newRow("html repeated, plain") << Control::Html << true << false << 2 << QStringList{"Наверстали 2 html страницы за один присест. Всего html:"};
    QTest::newRow("html repeated, boosted") << Control::Html << true << true << 4 << QStringList{"Наверстали 4 html страницы за один присест. Всего html:"};
    QTest::newRow("design") << Control::Design << false << false << 1 << QStringList{scr("Нарисовали 1 PSD"), " Всего дизайна:"};
    QTest::newRow("design boosted") << Control::Design << false << true << 2 << QStringList{scr("Нарисовали 2 PSD"), " Всего дизайна:"};
    QTest::newRow("design repeated") << Control::Design << true << false << 2 << QStringList{scr("Наваяли аж 2 PSD"), " Всего дизайна:"};
}

void WorkTradeTest::production()
{
    // The amount made on a plain, repeated and boosted press, its line and the cost.
    QFETCH(Control, control);
    QFETCH(bool, repeat);
    QFETCH(bool, boosted);
    QFETCH(qint32, made);
    QFETCH(QStringList, line);

    Harness h;
    settle(h);
    // Starts from 3 so that the total in the line differs from the amount made: a repeated,
    // boosted press makes 4 and must report 7.
    stock_up(h, control, 3);
    // A press counts as repeated when last_action already holds its own id; Walk stands for a
    // different action before it.
    h.state().last_action = repeat ? id(control) : id(Control::Walk);
    if (boosted)
        boost_now(h.state());
    // The record is copied at the start of this call, so everything that sets up the case has to
    // come before it.
    const PressResult r = press_once(h, control);

    const qint32 total = 3 + made;
    QCOMPARE(r.lines.size(), 1);
    CHECK_LINE(text_of(r.lines[0]), line + QStringList{QString::number(total)});
    QCOMPARE(h.window.get_caption(id(control)), stock_caption(control, total));

    // Expectations start from the record before the press and change only the named fields, so an
    // effect on another compared field fails the test too.
    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    // Only a repeat costs mood; the day and the life point go on a first press as well.
    want.mood -= repeat ? 1 : 0;
    want.last_action = id(control);
    want.*stock_of(control) = total;
    CHECK_STATE(h.state(), want);
}

// These presses are repeated and boosted, so they ask for four units. With room for 1 the count
// goes from 2147483646 to 2147483647 and the line says 1, still in the wording of a repeat. The
// total is written out here because it is the same in each row.
void WorkTradeTest::production_at_the_limit_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("room");  // units the count can still take
    QTest::addColumn<QStringList>("line");

    QTest::newRow("text, one of four fits") << Control::Text << 1
        << QStringList{scr("Написали 1 текста за_раз"), " Всего текстов:2147483647"};
    QTest::newRow("html, none fits") << Control::Html << 0
        << QStringList{"Наверстали 0 html страницы за один присест. Всего html:2147483647"};
    QTest::newRow("design, three of four fit") << Control::Design << 3
        << QStringList{scr("Наваяли аж 3 PSD"), " Всего дизайна:2147483647"};
}

// A count pinned at the 32-bit limit reports, and the line writes, only the
// units that it could still take.
void WorkTradeTest::production_at_the_limit()
{
    QFETCH(Control, control);
    QFETCH(qint32, room);
    QFETCH(QStringList, line);

    Harness h;
    settle(h);
    // Set directly and not through stock_up, so the caption is not brought up to date here and the
    // check after the press rests on the press. Room is 0 to 3, so the subtraction cannot
    // overflow.
    h.state().*stock_of(control) = std::numeric_limits<qint32>::max() - room;
    h.state().last_action = id(control);
    boost_now(h.state());
    const PressResult r = press_once(h, control);

    QCOMPARE(r.lines.size(), 1);
    CHECK_LINE(text_of(r.lines[0]), line);
    QCOMPARE(h.window.get_caption(id(control)), stock_caption(control, std::numeric_limits<qint32>::max()));
    QCOMPARE(h.state().*stock_of(control), std::numeric_limits<qint32>::max());
}

void WorkTradeTest::multiplier_read_after_the_day_passes()
{
    // A boost counts on the day the action lands on: its last day doubles, the day after does not.
    for (const bool last_day : {true, false}) {
        Harness h;
        settle(h);
        // From day 5 the press lands on day 6. A boost until 6 still doubles it, one until 5 does
        // not. Reading the multiplier before the day moves would double both, since day 5 is
        // covered either way.
        h.state().boost_until = h.state().day + (last_day ? 1 : 0);
        stock_up(h, Control::Text, 3);
        h.state().last_action = id(Control::Walk);
        press_once(h, Control::Text);
        // With the 3 in stock this gives 5 on the last day of the boost and 4 on the day after.
        QCOMPARE(h.state().text_count, 3 + (last_day ? 2 : 1));
        h.state().last_action = id(Control::Walk);
        // The first press has moved the day to 6, so the boost's end is set again from there, to 7
        // or 6.
        h.state().boost_until = h.state().day + (last_day ? 1 : 0);
        press_once(h, Control::SellText);
        // Two texts at 200 or one. The whole balance is compared, which works because the game
        // starts without money and making texts costs none.
        QCOMPARE(h.state().money, last_day ? 400 : 200);
    }
}

void WorkTradeTest::repeated_presses()
{
    // Three presses in a row make 1, 2, 2 and cost two mood points; a break resets it.
    Harness h;
    settle(h);
    for (Control c : {Control::Text, Control::Text, Control::Text, Control::Walk, Control::Text})
        h.press(c);
    // 1 + 2 + 2 from the streak, then 1 after Walk has broken it.
    QCOMPARE(h.state().text_count, 6);
    // The second and third Text cost a point each, Walk gives ten, and the last Text is a first
    // press again and costs nothing: 58.
    QCOMPARE(h.state().mood, 50 - 2 + 10);
    QCOMPARE(h.window.get_caption(id(Control::Text)), QStringLiteral("Text: 6"));
}

void WorkTradeTest::streak_survives_instant_actions_data()
{
    QTest::addColumn<Control>("between");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<qint32>("made");  // by the second Text

    QTest::newRow("Buy Html keeps the streak") << Control::BuyHtml << 10000 << true << 2;
    QTest::newRow("refused Buy Html keeps it") << Control::BuyHtml << 0 << true << 2;
    // The streak and the new boost both apply to the second Text, 2 times 2.
    QTest::newRow("Boost keeps it (and doubles)") << Control::Boost << 0 << true << 4;
    // A sale takes a day and so records itself as the last action, which makes the next Text a
    // first press.
    QTest::newRow("Sell Text breaks it") << Control::SellText << 0 << false << 1;
}

void WorkTradeTest::streak_survives_instant_actions()
{
    // Actions that take no day leave last_action alone: Text, X, Text may repeat.
    QFETCH(Control, between);
    QFETCH(qint32, money);
    QFETCH(bool, repeat);
    QFETCH(qint32, made);

    Harness h;
    settle(h);
    h.state().money = money;
    h.press(Control::Text);
    h.press(between);
    // Mood and stock are read after the press in between, so its own effects stay out of the
    // comparison. In the Sell Text row the first text is made and sold, leaving 0, and the second
    // Text brings the count to 1: a difference of 1.
    const qint32 mood = h.state().mood;
    const qint32 texts = h.state().text_count;
    h.press(Control::Text);
    QCOMPARE(h.state().mood, mood - (repeat ? 1 : 0));
    QCOMPARE(h.state().text_count - texts, made);
}

// A text or design purchase takes a day even when it is refused; an html purchase takes none
// either way. The limits are tried from both sides: 100 buys a text, 99 does not.
void WorkTradeTest::buying_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<bool>("boosted");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<qint32>("units");
    QTest::addColumn<bool>("takes_day");
    QTest::addColumn<QStringList>("line");

    QTest::newRow("text, exactly enough") << Control::BuyText << 100 << false << true << 1 << true << QStringList{scr("Купили 1текст за_$100")};
    // 150 covers the price once but not twice, so charging for each unit could not pass here.
    QTest::newRow("text boosted: two for one") << Control::BuyText << 150 << true << true << 2 << true << QStringList{scr("Купили 2текст за_$100")};
    QTest::newRow("text refused") << Control::BuyText << 99 << false << false << 0 << true << QStringList{"Недостаточно денег нужно $100"};
    QTest::newRow("html") << Control::BuyHtml << 600 << false << true << 1 << false << QStringList{scr("Купили 1html за_$500")};
    QTest::newRow("html refused, no day") << Control::BuyHtml << 499 << false << false << 0 << false << QStringList{"Недостаточно денег нужно $500"};
    QTest::newRow("design") << Control::BuyDesign << 800 << false << true << 1 << true << QStringList{scr("Купили 1дизайн за_$800")};
    QTest::newRow("design boosted") << Control::BuyDesign << 800 << true << true << 2 << true << QStringList{scr("Купили 2дизайн за_$800")};
    QTest::newRow("design refused") << Control::BuyDesign << 0 << false << false << 0 << true << QStringList{"Недостаточно денег нужно $800"};
}

void WorkTradeTest::buying()
{
    // A purchase charges once and adds one unit (two boosted); a refusal leaves pay's line alone.
    QFETCH(Control, control);
    QFETCH(qint32, money);
    QFETCH(bool, boosted);
    QFETCH(bool, paid);
    QFETCH(qint32, units);
    QFETCH(bool, takes_day);
    QFETCH(QStringList, line);

    Harness h;
    settle(h);
    h.state().money = money;
    // Differs from the buying controls, so the record shows whether the press stored itself: the
    // text and design rows must replace it, the html rows must leave it.
    h.state().last_action = id(Control::Walk);
    if (boosted)
        boost_now(h.state());
    const PressResult r = press_once(h, control);

    QCOMPARE(r.lines.size(), 1);
    CHECK_LINE(text_of(r.lines[0]), line);
    // The status read back from the line must equal that of the record after the press, so the
    // line has to be written once the values it shows are final.
    QCOMPARE(status_of(r.lines[0]), std::optional(status_of(h.state())));

    GameState want = r.before;
    // Depends on the control alone, not on whether the payment went through.
    if (takes_day) {
        want.day += 1;
        want.life -= 1;
        want.last_action = id(control);
    }
    if (paid) {
        // The undiscounted price, which holds here because no forum visit has come before. The
        // pointer is used unchecked, so the table may list only controls that have a price.
        const qint32 price = work_price(control)->start;
        want.money -= price;
        want.*stock_of(control) += units;
    }
    CHECK_STATE(h.state(), want);
    // Stock starts at zero, so the units bought are the whole count, and a refusal leaves the
    // caption at 0.
    QCOMPARE(h.window.get_caption(stock_control(control)), stock_caption(control, units));
}

void WorkTradeTest::discount_after_forum()
{
    // After the forum's ninth visit every purchase charges the lower price, in later games too.
    Harness h;
    settle(h);
    // Eight visits are put in the record, so the single press below makes the ninth.
    h.state().forum_visits = 8;
    h.press(Control::Forum);

    const struct { WorkPrice p; QString phrase; } rows[] = {
        {kTextPrice, "Купили 1текст за_$"},
        {kHtmlPrice, "Купили 1html за_$"},
        {kDesignPrice, "Купили 1дизайн за_$"},
    };
    // The second pass runs in a new game and shows that the lower price outlives the one in which
    // it was earned.
    for (int game = 0; game < 2; ++game) {
        for (const auto& row : rows) {
            // Refilled before each purchase, so the amount charged can be read straight off the
            // balance and no row depends on the one before.
            h.state().money = 1000;
            h.press(row.p.buy);
            QCOMPARE(h.state().money, 1000 - row.p.discounted);
            // The price is joined to the end of the phrase without a space, so it belongs to the
            // last word and moves with it in the shuffle.
            CHECK_LINE(text_of(h.window.lines().first()),
                       QStringList{scr(row.phrase + QString::number(row.p.discounted))});
        }
        h.state().mood = kGaugeMin - 1;  // dies at the next event; the one after starts a new game
        h.other();
        h.other();
        // The new game begins at its first day, so it has to be moved past that day's lock before
        // the next purchases.
        settle(h);
    }
}

// The units sold are the smaller of the stock and one, or two when boosted: a stock of 1 under a
// boost sells 1 for 200, not 400. The amount in the line is units times the price of one.
void WorkTradeTest::selling_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("stock");
    QTest::addColumn<bool>("boosted");
    QTest::addColumn<qint32>("sold");
    QTest::addColumn<QStringList>("line");

    QTest::newRow("text") << Control::SellText << 3 << false << 1 << QStringList{scr("Продали текст 1"), " $+200"};
    QTest::newRow("text boosted") << Control::SellText << 3 << true << 2 << QStringList{scr("Продали текст 2"), " $+400"};
    QTest::newRow("last text boosted sells alone") << Control::SellText << 1 << true << 1 << QStringList{scr("Продали текст 1"), " $+200"};
    // Two scrambled parts, each shuffled within itself and each starting with a raised character;
    // a word that crossed from one to the other would fail.
    QTest::newRow("text, none") << Control::SellText << 0 << false << 0 << QStringList{scr("Никак_не продать текст"), scr("У_вас его нет")};
    QTest::newRow("text, none, boosted") << Control::SellText << 0 << true << 0 << QStringList{scr("Никак_не продать текст"), scr("У_вас его нет")};
    QTest::newRow("html") << Control::SellHtml << 2 << false << 1 << QStringList{scr("Продали html 1"), " $+1000"};
    QTest::newRow("html boosted") << Control::SellHtml << 2 << true << 2 << QStringList{scr("Продали html 2"), " $+2000"};
    QTest::newRow("last html boosted") << Control::SellHtml << 1 << true << 1 << QStringList{scr("Продали html 1"), " $+1000"};
    QTest::newRow("html, none") << Control::SellHtml << 0 << false << 0 << QStringList{scr("Не_можете продать html"), scr("У_вас его нет")};
    QTest::newRow("design") << Control::SellDesign << 1 << false << 1 << QStringList{scr("Продали дизайн 1"), " $+1200"};
    QTest::newRow("design boosted") << Control::SellDesign << 5 << true << 2 << QStringList{scr("Продали дизайн 2"), " $+2400"};
    QTest::newRow("last design boosted") << Control::SellDesign << 1 << true << 1 << QStringList{scr("Продали дизайн 1"), " $+1200"};
    QTest::newRow("design, none") << Control::SellDesign << 0 << false << 0 << QStringList{scr("Не_в_состоянии продать дизайн"), scr("У_вас его нет")};
}

void WorkTradeTest::selling()
{
    // A sale credits only the units it moves, never beyond the stock; an empty one writes two phrases.
    QFETCH(Control, control);
    QFETCH(qint32, stock);
    QFETCH(bool, boosted);
    QFETCH(qint32, sold);
    QFETCH(QStringList, line);

    Harness h;
    settle(h);
    // A small odd balance shows that the sale is added to the money and does not replace it: two
    // texts give 407.
    h.state().money = 7;
    stock_up(h, control, stock);
    h.state().last_action = id(Control::Walk);
    if (boosted)
        boost_now(h.state());
    const PressResult r = press_once(h, control);

    QCOMPARE(r.lines.size(), 1);
    CHECK_LINE(text_of(r.lines[0]), line);
    const qint32 unit = work_price(control)->sale;
    GameState want = r.before;
    // The day, the life point and the last action change even when there is nothing to sell.
    want.day += 1;
    want.life -= 1;
    want.last_action = id(control);
    // A boost moves more units but leaves the price of each alone; with nothing sold this adds
    // zero.
    want.money += sold * unit;
    want.*stock_of(control) = stock - sold;
    CHECK_STATE(h.state(), want);
    QCOMPARE(h.window.get_caption(stock_control(control)), stock_caption(control, stock - sold));
}

// Domain is tried at exactly its price and one below. These lines have no scrambled part, so the
// test compares them whole.
void WorkTradeTest::ownership_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<qint32>("money");
    QTest::addColumn<bool>("bought");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");

    QTest::newRow("domain") << Control::Domain << 600 << true << "Domain: Y" << "Купили домен за_$600";
    QTest::newRow("domain refused") << Control::Domain << 599 << false << "Domain: N" << "Недостаточно денег нужно $600";
    QTest::newRow("hosting") << Control::Hosting << 1000 << true << "Hosting: Y" << "Купили хостинг за_$700";
    QTest::newRow("hosting refused") << Control::Hosting << 0 << false << "Hosting: N" << "Недостаточно денег нужно $700";
}

void WorkTradeTest::ownership()
{
    // Domain and hosting: price, flag with caption, the control disabled, the line.
    QFETCH(Control, control);
    QFETCH(qint32, money);
    QFETCH(bool, bought);
    QFETCH(QString, caption);
    QFETCH(QString, line);

    Harness h;
    settle(h);
    h.state().money = money;
    const PressResult r = press_once(h, control);

    QCOMPARE(r.lines.size(), 1);
    QCOMPARE(text_of(r.lines[0]), line);
    QCOMPARE(h.window.get_caption(id(control)), caption);
    // The full list is compared, so a purchase must disable its own control and no other, and a
    // refusal must disable none.
    QCOMPARE(r.disabled, bought ? QList<int>{id(control)} : QList<int>{});

    GameState want = r.before;
    // A refused payment still takes the day and the life point, so these stand outside the
    // condition below.
    want.day += 1;
    want.life -= 1;
    want.last_action = id(control);
    if (bought) {
        want.money -= control == Control::Domain ? kDomainCost : kHostingCost;
        (control == Control::Domain ? want.has_domain : want.has_hosting) = true;
    }
    CHECK_STATE(h.state(), want);
}

void WorkTradeTest::bought_controls_stay_disabled_until_new_game_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("caption_after");
    QTest::addColumn<QString>("caption_new_game");

    QTest::newRow("backup") << Control::Backup << "Backup: Y" << "Backup: N";
    QTest::newRow("domain") << Control::Domain << "Domain: Y" << "Domain: N";
    QTest::newRow("hosting") << Control::Hosting << "Hosting: Y" << "Hosting: N";
}

void WorkTradeTest::bought_controls_stay_disabled_until_new_game()
{
    // Backup, domain and hosting stay disabled through events and a work lock until a new game.
    QFETCH(Control, control);
    QFETCH(QString, caption_after);
    QFETCH(QString, caption_new_game);

    Harness h;
    settle(h);
    h.state().money = 5000;
    h.press(control);
    QVERIFY(h.window.disabled(id(control)));  // by the action itself, before any later event
    QCOMPARE(h.window.get_caption(id(control)), caption_after);
    if (control == Control::Backup)
        CHECK_LINE(text_of(h.window.lines().first()), QStringList{scr("Сделали бекап")});

    // Two visits are put in the record so that the next press is the third, the one that brings
    // the lock.
    h.state().friend_visits = 2;
    h.press(Control::Friend);  // the work lock for ten days
    // Twelve days outlast the ten of the lock, so the loop checks the control both during it and
    // after it has ended.
    for (int i = 0; i < 12; ++i) {
        h.press(Control::Walk);
        // Walk adds ten mood each time, 120 over the loop; the reset keeps the gauge near its
        // middle.
        h.state().mood = 50;
        QVERIFY2(h.window.disabled(id(control)), qPrintable(QString::number(h.state().day)));
    }
    // With Text enabled again, the bought control can no longer be disabled because of the lock,
    // so the checks in the loop's last passes rest on the purchase.
    QVERIFY(!h.window.disabled(id(Control::Text)));  // the lock is over

    h.state().mood = kGaugeMin - 1;
    h.other();  // dies
    h.other();  // new game
    QVERIFY(!h.window.disabled(id(control)));
    QCOMPARE(h.window.get_caption(id(control)), caption_new_game);
}

void WorkTradeTest::boost_toggle()
{
    // Boost on at day 40, off at 42, on at 45: doubled up to day 55; no day
    // passes. The days count from the virus's first strike, so that none of
    // them is a strike's day, whose event moves the day on.
    constexpr qint32 on = kVirusPeriod + 10;
    // The last event of the test comes at on + 5, which is the period plus 15, and has to fall
    // before the second strike at twice the period. The later days, on + 15 and on + 16, are only
    // set and read, with no event delivered.
    static_assert(kVirusPeriod > 15, "no step of the example falls on a strike's day");
    Harness h;
    settle(h, on);
    h.state().last_action = id(Control::Text);
    // Switching off leaves boost_until as it was; switching on again counts ten days from the
    // current day and does not add to what was left.
    const struct { qint32 day; QString caption; qint32 until; } steps[] = {
        {on, "Boost: Y", on + 10}, {on + 2, "Boost: N", on + 10},
        {on + 5, "Boost: Y", on + 15}};
    for (const auto& step : steps) {
        // The test moves the day itself, because Boost takes none; the check after the press
        // confirms that the day stays where it was put.
        h.state().day = step.day;
        const PressResult r = press_once(h, Control::Boost);
        QCOMPARE(h.window.get_caption(id(Control::Boost)), step.caption);
        QCOMPARE(h.state().boost_until, step.until);
        QCOMPARE(h.state().day, step.day);
        QCOMPARE(h.state().last_action, id(Control::Text));
        QVERIFY(r.lines.isEmpty());
    }
    // The day stored in boost_until is still doubled, and the next one is the first that is not.
    h.state().day = on + 15;
    QCOMPARE(multiplier(h.state()), 2);
    h.state().day = on + 16;
    QCOMPARE(multiplier(h.state()), 1);
}

// Runs the tests on a QCoreApplication, which needs no display; the window here is a model. The
// moc output is included at the end because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_GUILESS_MAIN(WorkTradeTest)
#include "work_trade_test.moc"
