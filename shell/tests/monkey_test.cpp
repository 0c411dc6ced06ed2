// Seeded random input on the real window: clicks anywhere, Tab, Shift+Tab,
// Space, Enter, typing and pasting into the journal, every message box
// dismissed as it comes. Prints its seed; VARNOKT_SEED=<n> replays a run and
// VARNOKT_MONKEY_ACTIONS=<n> sets its length.
#include "window_play.h"

#include "game/controls.h"
#include "game/deaths.h"
#include "game/testing/status_line.h"
#include "game/testing/test_seed.h"
#include "game/work_kinds.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace game;
using shell::testing::BoxDismisser;
using shell::testing::first_missing_in_order;
using shell::testing::WindowGame;

namespace {

// What the player types and pastes: Russian and Latin words, digits, the
// journal's own marks, tabs and line breaks.
const QStringList& snippets()
{
    static const QStringList s{
        QStringLiteral("привет"), QStringLiteral("Ёжик в тумане"), QStringLiteral("hello"),
        QStringLiteral("День:7 $:100"), QStringLiteral("\t"), QStringLiteral("\n"),
        QStringLiteral("a\tb"), QStringLiteral("строка\nещё одна"), QStringLiteral("============="),
        QStringLiteral("&amp; <b>"), QStringLiteral("42"), QStringLiteral(" "),
    };
    return s;
}

QRect rect_of(Control c)
{
    const ControlSpec& s = *find_control(id(c));
    return {s.x, s.y, s.width, s.height};
}

// Where a press lands by the control table: the button whose rectangle
// holds the point (the hint label takes no clicks), or 0.
int button_at(QPoint p)
{
    for (const ControlSpec& c : kControlTable)
        if (c.kind == ControlKind::Button && QRect(c.x, c.y, c.width, c.height).contains(p))
            return c.id;
    return 0;
}

class Monkey {
public:
    Monkey(WindowGame& g, std::uint64_t seed) : g_(g), dice_(seed)
    {
        for (const ControlSpec& c : kControlTable)
            if (auto* b = qobject_cast<QAbstractButton*>(g_.window->control(c.id)))
                QObject::connect(b, &QAbstractButton::clicked, [this, id = c.id] {
                    ++button_clicks;
                    last_clicked_ = id;
                    pressed_ids.insert(id);
                });
        g_.boxes.choose = [this] {
            const int way = dice_.draw(BoxDismisser::kWays - 1);
            ++ways[way];
            return static_cast<BoxDismisser::Way>(way);
        };
        // While a box is open the player keeps clicking and pressing keys in
        // the window behind it; none of that may reach a button.
        g_.boxes.while_open = [this](QMessageBox&) {
            if (dice_.draw(1) == 0)
                return;
            const int before = button_clicks;
            QTest::mouseClick(g_.handle(), Qt::LeftButton, {}, random_point());
            QTest::keyClick(g_.handle(), Qt::Key_Space);
            clicks_while_boxed += button_clicks - before;
        };
    }

    // One random action, checked against what the player may expect of it
    // (which button it presses, where the focus goes), then the game
    // catching up. The reason when something went wrong, else empty.
    QString act()
    {
        if (!g_.reactivate())
            return QStringLiteral("the window cannot be activated");
        const int clicks_before = button_clicks;
        last_clicked_ = 0;
        int expect_press = 0;  // the button the action must press, or 0 for none
        QWidget* expect_focus = nullptr;  // where the focus must be afterwards, if known
        const int roll = dice_.draw(99);
        if (roll < 40) {
            const QPoint p = random_point();
            const int target = button_at(p);
            if (target && pressable(target)) {
                expect_press = target;
                expect_focus = g_.window->control(target);  // a clicked button takes the focus
            }
            click(p);
        } else if (roll < 45) {
            move(random_point());
        } else if (roll < 53) {
            expect_focus = journal_focused() ? g_.journal() : neighbour(+1);
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "Tab");
        } else if (roll < 59) {
            expect_focus = neighbour(-1);
            // Without text as X11 gives it, with a tab as Windows does.
            key(Qt::Key_Backtab, Qt::ShiftModifier, roll < 56 ? QString() : QStringLiteral("\t"),
                "Shift+Tab");
        } else if (roll < 72) {
            expect_press = focused_button();
            key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), "Space");
        } else if (roll < 78) {
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Enter");  // presses nothing
        } else if (roll < 92) {
            type();
        } else {
            paste();
        }
        ++actions;
        const int presses = button_clicks - clicks_before;
        if (presses != (expect_press ? 1 : 0) || last_clicked_ != expect_press)
            return QStringLiteral("%1 press(es), of %2, where %3 was due")
                .arg(presses).arg(last_clicked_).arg(expect_press);
        if (expect_focus && g_.main()->focusWidget() != expect_focus)
            return QStringLiteral("the focus is on %1, not on %2")
                .arg(name(g_.main()->focusWidget()), name(expect_focus));
        const std::size_t boxes_before = g_.boxes.seen.size();
        if (!g_.drain())
            return QStringLiteral("the events never stop");
        // Dismissing a death box leaves an event waiting: the new game has
        // begun before the player does anything more.
        const bool died = std::any_of(g_.boxes.seen.begin() + static_cast<std::ptrdiff_t>(boxes_before),
                                      g_.boxes.seen.end(), [](const BoxDismisser::Seen& b) {
                                          return b.title == shell::to_qstring(game::kDeathTitle);
                                      });
        const auto& lines = g_.recorder.lines();
        const std::string newest = lines.empty() ? std::string() : lines.front();
        if (died && game::testing::text_of(newest)
                        != "Просыпаемся за компом и решаем загуглить, как стать вебмастером")
            return QStringLiteral("no new game after the death box; the newest line is «%1»")
                .arg(shell::to_qstring(newest));
        return {};
    }

    QPoint random_point()
    {
        const int roll = dice_.draw(99);
        if (roll < 25) {  // a button the player can see and use
            QList<int> usable;
            for (const ControlSpec& c : kControlTable)
                if (c.kind == ControlKind::Button && pressable(c.id))
                    usable.append(c.id);
            const ControlSpec& c = *find_control(usable[dice_.draw(static_cast<int>(usable.size()) - 1)]);
            return non_null({c.x + dice_.draw(c.width - 1), c.y + dice_.draw(c.height - 1)});
        }
        if (roll < 50) {  // inside any control, labels and the journal included
            const ControlSpec& c = kControlTable[static_cast<std::size_t>(dice_.draw(kControlCount - 1))];
            return non_null({c.x + dice_.draw(c.width - 1), c.y + dice_.draw(c.height - 1)});
        }
        if (roll < 60) {  // where the hint label lies over the Win button
            const QRect o = rect_of(Control::LabelHint) & rect_of(Control::Win);
            return {o.x() + dice_.draw(o.width() - 1), o.y() + dice_.draw(o.height() - 1)};
        }
        if (roll < 75) {  // bare background, outside every control's rectangle
            for (;;) {
                const QPoint p(dice_.draw(kWindowWidth - 1), dice_.draw(kWindowHeight - 1));
                const bool in_control = std::any_of(kControlTable.begin(), kControlTable.end(),
                                                    [p](const ControlSpec& c) {
                                                        return QRect(c.x, c.y, c.width, c.height).contains(p);
                                                    });
                if (!in_control && !p.isNull())
                    return p;
            }
        }
        return non_null({dice_.draw(kWindowWidth - 1), dice_.draw(kWindowHeight - 1)});
    }

    QString recent() const { return log_.join(QStringLiteral(" | ")); }

    int actions = 0;
    int typed = 0;
    int pasted = 0;
    int button_clicks = 0;
    int clicks_while_boxed = 0;
    int ways[BoxDismisser::kWays] = {};
    std::set<int> pressed_ids;

private:
    // QTest clicks the middle of the window for the point (0, 0).
    static QPoint non_null(QPoint p) { return p.isNull() ? QPoint(0, 1) : p; }

    static QString name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nothing"); }

    bool pressable(int id) const
    {
        const QWidget* w = g_.window->control(id);
        return w->isVisible() && w->isEnabled();
    }

    int focused_button() const
    {
        const QWidget* f = g_.main()->focusWidget();
        for (const ControlSpec& c : kControlTable)
            if (c.kind == ControlKind::Button && g_.window->control(c.id) == f && pressable(c.id))
                return c.id;
        return 0;
    }

    // The next (+1) or previous (-1) control in the Tab order from the
    // focused one: visible, enabled buttons and the journal in table order,
    // wrapping; from no control, the first or the last.
    QWidget* neighbour(int step) const
    {
        QList<QWidget*> chain;
        for (const ControlSpec& c : kControlTable)
            if (c.kind != ControlKind::Label && pressable(c.id))
                chain.append(g_.window->control(c.id));
        const auto n = chain.size();
        const auto at = chain.indexOf(g_.main()->focusWidget());
        if (at < 0)
            return step > 0 ? chain.first() : chain.last();
        return chain[(at + step + n) % n];
    }

    void note(QString what)
    {
        what.replace(u'\n', u'⏎').replace(u'\t', u'⇥');
        log_.append(what);
        if (log_.size() > 12)
            log_.removeFirst();
    }

    void click(QPoint p)
    {
        note(QStringLiteral("click %1,%2").arg(p.x()).arg(p.y()));
        QTest::mouseClick(g_.handle(), Qt::LeftButton, {}, p);
    }

    void move(QPoint p)
    {
        note(QStringLiteral("move %1,%2").arg(p.x()).arg(p.y()));
        QTest::mouseMove(g_.handle(), p);
    }

    bool journal_focused() const { return g_.main()->focusWidget() == g_.journal(); }

    // In the journal every key lands at the caret, so the caret goes to the
    // start or end of a line first: the player's text never splits a line
    // of the rules.
    void to_line_edge()
    {
        static const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        } edges[] = {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::NoModifier},
                     {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}};
        const auto& e = edges[dice_.draw(3)];
        QTest::sendKeyEvent(QTest::Click, g_.handle(), e.key, QString(), e.mods);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods, const QString& text, const char* what)
    {
        note(QString::fromLatin1(what));
        if (journal_focused())
            to_line_edge();
        QTest::sendKeyEvent(QTest::Click, g_.handle(), k, text, mods);
    }

    void into_journal()
    {
        if (journal_focused())
            return;
        const QRect r = g_.journal()->geometry().adjusted(4, 4, -24, -24);  // clear of the scroll bars
        click({r.x() + dice_.draw(r.width() - 1), r.y() + dice_.draw(r.height() - 1)});
    }

    QString some_text()
    {
        QString s;
        for (int n = dice_.draw(3); n >= 0; --n)
            s += snippets()[dice_.draw(static_cast<int>(snippets().size()) - 1)];
        return s;
    }

    void type()
    {
        into_journal();
        to_line_edge();
        const QString text = some_text();
        note(QStringLiteral("type «%1»").arg(text));
        for (const QChar ch : text) {
            if (ch == u'\n')
                QTest::sendKeyEvent(QTest::Click, g_.handle(), Qt::Key_Return, QStringLiteral("\r"), {});
            else if (ch == u'\t')
                QTest::sendKeyEvent(QTest::Click, g_.handle(), Qt::Key_Tab, QStringLiteral("\t"), {});
            else  // the key code a keyboard layout gives: the upper-case letter
                QTest::sendKeyEvent(QTest::Click, g_.handle(), static_cast<Qt::Key>(ch.toUpper().unicode()),
                                    QString(ch), {});
        }
        ++typed;
    }

    void paste()
    {
        into_journal();
        to_line_edge();
        const QString text = some_text();
        note(QStringLiteral("paste «%1»").arg(text));
        QGuiApplication::clipboard()->setText(text);
        QTest::sendKeyEvent(QTest::Click, g_.handle(), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        ++pasted;
    }

    WindowGame& g_;
    seam::SeededRandom dice_;
    QStringList log_;
    int last_clicked_ = 0;
};

// What the player can check from outside at any moment: every line the rules
// wrote still there, newest first, in order; the controls no new game hides
// still shown; Win and the journal usable; the stock captions well formed.
// The first thing wrong, or an empty string.
QString what_is_wrong(const WindowGame& g)
{
    const std::vector<std::string> written(g.recorder.lines().begin(), g.recorder.lines().end());
    const int missing = first_missing_in_order(shell::to_utf8(g.journal()->toPlainText()), written);
    if (missing >= 0)
        return QStringLiteral("the journal lacks line %1 of %2, «%3»")
            .arg(missing).arg(written.size()).arg(shell::to_qstring(written[static_cast<std::size_t>(missing)]));
    for (int id = 1; id <= kControlCount; ++id)
        if (!in_group(id, Hidden) && !g.window->control(id)->isVisible())
            return QStringLiteral("control %1 is hidden").arg(id);
    for (int id = 1; id <= kControlCount; ++id)
        if (!in_group(id, Manual) && !g.window->control(id)->isEnabled())
            return QStringLiteral("control %1 is disabled").arg(id);
    static const QRegularExpression stock(QStringLiteral("^(Text|Html|Design): (0|[1-9][0-9]*)$"));
    for (const Stock& st : kStocks) {
        const int id = game::id(st.control);
        const QString shown = qobject_cast<QAbstractButton*>(g.window->control(id))->text();
        const QString caption = shell::to_qstring(g.window->get_caption(id));
        if (!stock.match(shown).hasMatch() || shown != caption)
            return QStringLiteral("control %1 shows «%2», its caption is «%3»").arg(id).arg(shown, caption);
    }
    return {};
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void random_input_keeps_the_rules_lines();
};

// No crash, no hang, every box dismissed, and every line the rules wrote
// still in the journal in its order whatever the player typed around it.
void MonkeyTest::random_input_keeps_the_rules_lines()
{
    const std::uint64_t seed = game::testing::chosen_seed();
    QElapsedTimer clock;
    clock.start();

    WindowGame g(seed);
    QVERIFY(QTest::qWaitForWindowExposed(g.main()));
    QVERIFY(g.drain());
    Monkey monkey(g, seed ^ 0x9e3779b97f4a7c15ULL);

    const auto budget = static_cast<int>(game::testing::env_count("VARNOKT_MONKEY_ACTIONS", 5000));
    for (int i = 0; i < budget; ++i) {
        QString wrong = monkey.act();
        if (wrong.isEmpty() && !g.boxes.failures.isEmpty())
            wrong = g.boxes.failures.join(QStringLiteral("; "));
        if (wrong.isEmpty() && (i % 500 == 499 || i == budget - 1))
            wrong = what_is_wrong(g);
        if (!wrong.isEmpty())
            QFAIL(qPrintable(QStringLiteral("action %1 (seed %2): %3; last actions: %4")
                                 .arg(i).arg(seed).arg(wrong, monkey.recent())));
    }
    // Every box opened over the active window and held it: nothing behind
    // it took a click or a key.
    for (const BoxDismisser::Seen& box : g.boxes.seen) {
        QVERIFY2(box.title == shell::to_qstring(game::kDeathTitle) || box.title == shell::to_qstring(game::kWinTitle),
                 qPrintable(box.title));
        QVERIFY2(box.modal, qPrintable(box.title));
        QCOMPARE(box.owner, g.main());
    }
    QCOMPARE(monkey.clicks_while_boxed, 0);

    qInfo("%d actions (%d typings, %d pastes), %d button clicks, %zu boxes dismissed "
          "(ok %d, enter %d, escape %d, close %d), %lld rules lines checked, %ld events handled, "
          "%zu different buttons pressed, %lld ms",
          monkey.actions, monkey.typed, monkey.pasted, monkey.button_clicks, g.boxes.seen.size(),
          monkey.ways[0], monkey.ways[1], monkey.ways[2], monkey.ways[3],
          static_cast<long long>(g.recorder.lines().size()), g.handled, monkey.pressed_ids.size(),
          static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
