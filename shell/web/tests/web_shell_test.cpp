// The window on the page and its event source against a page that records
// what it is asked and hands out the deliveries a test scripts: the road of
// a press, the journal's events, the box, and what the page sees of the rules.
#include "shell/web/dom_window.h"
#include "shell/web/page.h"
#include "shell/web/web_contract.h"
#include "shell/web/web_events.h"
#include "shell/web/web_log.h"
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator_words.h"

#include "game/controls.h"

#include <QTest>

#include <deque>
#include <functional>

using game::EventKind;
namespace c = shell::web::contract;

namespace {

constexpr int kGoogle = game::id(game::Control::Google);
constexpr int kText = game::id(game::Control::Text);
constexpr int kJournal = seam::kJournalId;

int code(int other, int control = 0, int sub = c::subs::none)
{
    return other + control * c::delivery_code::control_factor + sub * c::delivery_code::sub_factor;
}
int press(int id) { return code(0, id, c::subs::click); }

class ScriptedPage final : public shell::web::Page {
public:
    std::deque<int> deliveries;
    std::deque<int> during_box;  // delivered while the box is open
    QStringList calls;
    int created = 0;
    std::function<void()> on_wait;  // a sleep with nothing to deliver

    void open_window(const QString& title, int w, int h) override
    {
        calls << QStringLiteral("open %1 %2x%3").arg(title).arg(w).arg(h);
    }
    void create_control(int, int, const char*, int, int, int, int, const QString&) override { ++created; }
    void set_caption(int id, const QString& text) override { calls << QStringLiteral("caption %1 %2").arg(id).arg(text); }
    void set_hidden(int id, bool h) override { calls << QStringLiteral("hidden %1 %2").arg(id).arg(h); }
    void set_disabled(int id, bool d) override { calls << QStringLiteral("disabled %1 %2").arg(id).arg(d); }
    void insert_top_line(int id, const QString& text) override { calls << QStringLiteral("line %1 %2").arg(id).arg(text); }
    void open_box(const QString& title, const QString&) override
    {
        calls << QStringLiteral("box %1").arg(title);
        deliveries.insert(deliveries.end(), during_box.begin(), during_box.end());
        during_box.clear();
    }
    int next_delivery() override
    {
        if (deliveries.empty())
            return -1;
        const int d = deliveries.front();
        deliveries.pop_front();
        return d;
    }
    void wait_delivery() override
    {
        QVERIFY2(on_wait, "the program slept with nothing to come");
        on_wait();
    }
    int focused = 0;
    QStringList log;  // "ENTRY" or "(ENTRY)" when unheard, its parts joined by " / "
    int focused_control() override { return focused; }
    void log_entry(bool unheard, const QString& lines, const QString& after) override
    {
        const QString entry = lines + QStringLiteral(" / ") + after;
        log << (unheard ? u'(' + entry + u')' : entry);
    }
};

struct Rig {
    ScriptedPage page;
    shell::web::DomWindow* dom = nullptr;
    shell::web::WebEvents events{page, [this](int id) { return dom && dom->pressable(id); }};
    shell::web::DomWindow window{page, events};
    Rig()
    {
        dom = &window;
        window.open(QStringLiteral("Varnokt v0"));
    }
    // Every event there is now, as "o" and "c<id>".
    QString drain()
    {
        QStringList out;
        while (auto e = events.poll_event())
            out << (e->kind == EventKind::Other ? QStringLiteral("o") : QStringLiteral("c%1").arg(e->control_id));
        return out.join(u' ');
    }
};

}  // namespace

class WebShellTest : public QObject {
    Q_OBJECT

private slots:
    void decoding_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("control");
        QTest::newRow("a pointer going down") << code(c::deliveries::pointer_down) << true << 2 << 0;
        QTest::newRow("a press") << press(kGoogle) << true << 0 << kGoogle;
        QTest::newRow("a key typed into the journal")
            << code(c::deliveries::key_down, kJournal, c::subs::typing) << true << 7 << kJournal;
        QTest::newRow("nothing") << -1 << false << 0 << 0;
        QTest::newRow("no delivery and no control") << 0 << false << 0 << 0;
        QTest::newRow("a control without a sub") << code(0, kGoogle) << false << 0 << 0;
        QTest::newRow("a sub without a control") << code(2, 0, c::subs::click) << false << 0 << 0;
        QTest::newRow("a control past the table") << press(game::kNoSuchControl) << false << 0 << 0;
        QTest::newRow("an unknown sub") << code(0, kGoogle, c::subs::typing + 1) << false << 0 << 0;
    }
    void decoding()
    {
        QFETCH(int, code);
        QFETCH(bool, valid);
        const auto d = shell::web::decode_delivery(code);
        QCOMPARE(d.has_value(), valid);
        if (valid) {
            QFETCH(int, other);
            QFETCH(int, control);
            QCOMPARE(d->other, other);
            QCOMPARE(d->control, control);
        }
    }

    void road_data()
    {
        QTest::addColumn<QList<int>>("deliveries");
        QTest::addColumn<QString>("events");
        using D = QList<int>;
        const int down = c::deliveries::pointer_down, up = c::deliveries::pointer_up;
        const int move = c::deliveries::pointer_move, key = c::deliveries::key_down;
        QTest::newRow("the window shown, then a click: its other events, then the press")
            << D{code(down), code(move), code(up), press(kGoogle)} << "o o o o c25";
        QTest::newRow("a click leaving the journal: its focus loss between down and up")
            << D{code(down), code(0, kJournal, c::subs::focus_out), code(up), press(kGoogle)}
            << "o o c32 o c25";
        QTest::newRow("Space on a button: key down and up, then the press")
            << D{code(key), code(c::deliveries::key_up), press(kGoogle)} << "o o o c25";
        QTest::newRow("a press of a hidden button is only its other events")
            << D{code(down), code(up), press(kText)} << "o o o";
        QTest::newRow("a delivery that raises a control event comes first")
            << D{code(key, kJournal, c::subs::typing)} << "o o c32";
        QTest::newRow("a code that makes no sense is dropped")
            << D{code(0, kGoogle), code(down)} << "o o";
    }
    void road()
    {
        QFETCH(QList<int>, deliveries);
        QFETCH(QString, events);
        Rig r;
        r.window.set_hidden(kText, true);  // as a new game leaves it
        r.events.window_shown();
        r.page.deliveries.assign(deliveries.begin(), deliveries.end());
        QCOMPARE(r.drain(), events);
    }

    void no_delivery_taken_while_an_event_is_pending()
    {
        Rig r;
        r.page.deliveries = {code(c::deliveries::key_down), press(kGoogle)};
        QVERIFY(r.events.poll_event().has_value());
        QCOMPARE(r.page.deliveries.size(), std::size_t(1));
    }

    void box()
    {
        Rig r;
        r.page.deliveries = {code(c::deliveries::pointer_down), press(kGoogle)};
        r.page.during_box = {code(0, kJournal, c::subs::focus_out), press(kGoogle),
                             code(0, kJournal, c::subs::focus_in)};
        r.window.show_message(QStringLiteral("Костлявая"), QStringLiteral("…"));
        // The press delivered before the box is void; the journal's focus
        // going to the box and back counts, and an event waits after it.
        QCOMPARE(r.drain(), QStringLiteral("o c32 c32 o"));
    }

    void wait_sleeps_only_when_nothing_is_there()
    {
        Rig r;
        r.events.window_shown();
        int slept = 0;
        r.page.on_wait = [&] {
            ++slept;
            r.page.deliveries.push_back(press(kGoogle));
        };
        QCOMPARE(r.events.wait_event().kind, EventKind::Other);
        QCOMPARE(slept, 0);
        QCOMPARE(r.events.wait_event(), (game::WindowEvent{EventKind::Control, kGoogle}));
        QCOMPARE(slept, 1);
    }

    // What the page's log is handed: the opening lines unheard, then one
    // entry per input, what is said after the lines beside them.
    void the_log_is_handed_whole_entries()
    {
        Rig r;
        shell::Narrator narrator([&r] { return r.page.focused_control(); });
        shell::web::WebLog log(r.page);
        narrator.add_sink(log);
        shell::NarratedWindow narrated(r.window, narrator);
        narrated.insert_top_line(kJournal, QStringLiteral("Тема"));
        narrator.about_to_wait();
        r.page.focused = kText;
        narrated.insert_top_line(kJournal, QStringLiteral("нажали"));
        narrated.set_caption(kText, QStringLiteral("Text: 1"));
        narrator.about_to_wait();
        narrated.insert_top_line(kJournal, QStringLiteral("скрыли"));
        narrated.set_hidden(kText, true);
        r.page.focused = 0;  // as the page leaves it
        narrator.about_to_wait();
        QCOMPARE(r.page.log, (QStringList{"(Тема / )", "нажали / Text: 1",
                                          "скрыли / " + QString::fromUtf8(shell::words::focus_lost)}));
    }

    void operations_reach_the_page_once_and_captions_come_back()
    {
        Rig r;
        QCOMPARE(r.page.created, game::kControlCount);
        QCOMPARE(r.page.calls.first(), QStringLiteral("open Varnokt v0 670x400"));
        r.page.calls.clear();
        r.window.set_hidden(kText, true);
        r.window.set_hidden(kText, true);
        r.window.set_disabled(kText, true);
        r.window.set_caption(kText, QStringLiteral("Text: 2"));
        r.window.set_caption(kJournal, QStringLiteral("ignored"));
        r.window.set_caption(game::kNoSuchControl, QStringLiteral("x"));
        r.window.insert_top_line(kGoogle, QStringLiteral("not a journal"));
        r.window.insert_top_line(kJournal, QStringLiteral("Строка"));
        QCOMPARE(r.page.calls, (QStringList{"hidden 5 1", "disabled 5 1", "caption 5 Text: 2", "line 32 Строка"}));
        QCOMPARE(r.window.get_caption(kText), QStringLiteral("Text: 2"));
        QCOMPARE(r.window.get_caption(kGoogle), QStringLiteral("Google"));
        QCOMPARE(r.window.get_caption(0), QString());
        QVERIFY(!r.window.pressable(kText));
        QVERIFY(r.window.pressable(kGoogle));
        r.window.set_hidden(kText, false);
        QVERIFY(!r.window.pressable(kText));  // still disabled
    }
};

QTEST_GUILESS_MAIN(WebShellTest)
#include "web_shell_test.moc"
