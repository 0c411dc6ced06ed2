// The narrator as a screen reader's sinks meet it: what each input wrote,
// told once, top first, to the sinks that listen; the start-up's lines held
// for a reader on its way and dropped once the player writes a line; the
// focused control's changed caption after the lines; the sentence of a focus
// gone with its control after the lines, in the same announcement.
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator.h"
#include "shell/narration/narrator_words.h"

#include <QStringList>
#include <QTest>

namespace {

constexpr int kBoost = 12;

// Writes down what it is told, as "NAME tell LINES" (lines joined by "|"),
// then " + caption ID TEXT" and " + focus lost" (the narrator's sentence) as
// the announcement holds them, " (opening)" for the game's opening lines;
// "NAME wake", "NAME stop", into one log shared with the window, so the
// order across them shows.
class FakeSink final : public shell::NarrationSink {
public:
    FakeSink(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    bool listens = false;

    bool listening() const override { return listens; }
    void tell(const shell::Announcement& a) override
    {
        QString told = name_ + QStringLiteral(" tell");
        if (!a.lines.isEmpty())
            told += u' ' + QString(a.lines).replace(u'\n', u'|');
        if (a.caption_id)
            told += QStringLiteral(" + caption %1 ").arg(a.caption_id) + a.caption;
        if (!a.focus_lost.isEmpty()) {
            QVERIFY(a.focus_lost == QString::fromUtf8(shell::words::focus_lost));
            told += QStringLiteral(" + focus lost");
        }
        if (a.opening)
            told += QStringLiteral(" (opening)");
        log_ << told;
    }
    void wake_when_listening() override { log_ << name_ + QStringLiteral(" wake"); }
    void stop_waking() override { log_ << name_ + QStringLiteral(" stop"); }

private:
    QString name_;
    QStringList& log_;
};

// The window the narrated window shows things in: captions kept, a box
// written down when it opens.
class FakeWindow final : public seam::Window {
public:
    explicit FakeWindow(QStringList& log) : log_(log) {}
    void set_caption(int id, const QString& text) override { captions_[id] = text; }
    QString get_caption(int id) const override { return captions_.value(id); }
    void set_hidden(int, bool) override {}
    void set_disabled(int, bool) override {}
    void insert_top_line(int, const QString&) override {}
    void show_message(const QString& title, const QString&) override { log_ << QStringLiteral("box ") + title; }

private:
    QStringList& log_;
    QHash<int, QString> captions_;
};

}  // namespace

class NarratorTest : public QObject {
    Q_OBJECT

private slots:
    void narration_data();
    void narration();
};

// Each step: "line TEXT" (the rules write a journal line), "other TEXT" (a
// line into another control), "caption ID TEXT", "focus ID", "hide ID" and
// "disable ID" (the focus goes with the control), "box TITLE",
// "wait" (the game is about to wait), "A on", "A off", "B on", "B off" (a
// sink starts or stops listening). `told` is the log, in order.
void NarratorTest::narration_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told");
    const QString stamped = QStringLiteral("2024.03.07 09:05:03 День:1 $:0 Настр:10 Жизн:9 погуглили");

    QTest::newRow("an input's lines, top first, as one")
        << QStringList{"A on", "line first", "line second", "line third", "wait"}
        << QStringList{"A tell third|second|first (opening)"};
    QTest::newRow("a status line without its time")
        << QStringList{"A on", "line " + stamped, "wait"}
        << QStringList{"A tell День:1 $:0 Настр:10 Жизн:9 погуглили (opening)"};
    QTest::newRow("each input once")
        << QStringList{"A on", "line one", "wait", "wait", "line two", "wait", "wait"}
        << QStringList{"A tell one (opening)", "A tell two"};
    QTest::newRow("a line into another control is no journal line")
        << QStringList{"A on", "other elsewhere", "wait"} << QStringList{};
    QTest::newRow("before a box, then after it")
        << QStringList{"A on", "line lethal", "box Костлявая", "line header", "line dead", "wait"}
        << QStringList{"A tell lethal (opening)", "box Костлявая", "A tell dead|header"};

    QTest::newRow("start-up held until a sink listens")
        << QStringList{"line header", "line subject", "wait", "wait", "A on", "wait", "line press", "wait"}
        << QStringList{"A wake", "B wake", "A tell subject|header (opening)", "A stop", "B stop", "A tell press"};
    QTest::newRow("start-up dropped at the player's first line")
        << QStringList{"line header", "wait", "line press", "wait", "A on", "line later", "wait"}
        << QStringList{"A wake", "B wake", "A stop", "B stop", "A tell later"};
    QTest::newRow("a sink listening from the start wants no wake")
        << QStringList{"A on", "line header", "wait"} << QStringList{"A tell header (opening)"};
    QTest::newRow("a reader that stops listening hears nothing more")
        << QStringList{"A on", "line one", "wait", "A off", "line two", "wait", "A on", "wait"}
        << QStringList{"A tell one (opening)"};

    QTest::newRow("only the sinks that listen")
        << QStringList{"B on", "line one", "wait", "A on", "B off", "line two", "wait"}
        << QStringList{"B tell one (opening)", "A tell two"};
    QTest::newRow("every sink that listens")
        << QStringList{"A on", "B on", "line one", "wait"}
        << QStringList{"A tell one (opening)", "B tell one (opening)"};
    QTest::newRow("held lines go to the sink that came")
        << QStringList{"line header", "wait", "B on", "wait"}
        << QStringList{"A wake", "B wake", "B tell header (opening)", "A stop", "B stop"};

    QTest::newRow("the focused caption after the input's lines")
        << QStringList{"A on", "focus 5", "line press", "caption 5 Text: 1", "line above", "wait"}
        << QStringList{"A tell above|press + caption 5 Text: 1 (opening)"};
    QTest::newRow("a caption changed twice in one input, the last")
        << QStringList{"A on", "focus 12", "caption 12 Boost: Y", "caption 12 Boost: N", "line toggled", "wait"}
        << QStringList{"A tell toggled + caption 12 Boost: N (opening)"};
    QTest::newRow("a caption with no line")
        << QStringList{"A on", "line header", "wait", "focus 12", "caption 12 Boost: Y", "wait"}
        << QStringList{"A tell header (opening)", "A tell + caption 12 Boost: Y"};
    QTest::newRow("a caption away from the focus is not told")
        << QStringList{"A on", "focus 12", "caption 5 Text: 1", "line press", "wait"}
        << QStringList{"A tell press (opening)"};
    QTest::newRow("nothing focused")
        << QStringList{"A on", "caption 5 Text: 1", "line press", "wait"} << QStringList{"A tell press (opening)"};
    QTest::newRow("a caption set to what it was is no change")
        << QStringList{"A on", "focus 5", "caption 5 Text: 1", "wait", "caption 5 Text: 1", "wait"}
        << QStringList{"A tell + caption 5 Text: 1"};
    QTest::newRow("a caption told once")
        << QStringList{"A on", "focus 5", "caption 5 Text: 1", "wait", "wait"} << QStringList{"A tell + caption 5 Text: 1"};
    QTest::newRow("a caption changed while nobody listened")
        << QStringList{"focus 5", "caption 5 Text: 1", "A on", "wait"} << QStringList{};
    QTest::newRow("the caption before a box is told before it")
        << QStringList{"A on", "focus 5", "line press", "caption 5 Text: 2", "box Финиш", "wait"}
        << QStringList{"A tell press + caption 5 Text: 2 (opening)", "box Финиш"};

    QTest::newRow("a focused control hidden: the sentence after the input's lines")
        << QStringList{"A on", "line header", "wait", "focus 5", "line press", "hide 5", "line above", "wait"}
        << QStringList{"A tell header (opening)", "A tell above|press + focus lost"};
    QTest::newRow("a focused control disabled, no line written")
        << QStringList{"A on", "line header", "wait", "focus 5", "disable 5", "wait"}
        << QStringList{"A tell header (opening)", "A tell + focus lost"};
    QTest::newRow("a control hidden away from the focus")
        << QStringList{"A on", "focus 12", "hide 5", "disable 6", "line press", "wait"}
        << QStringList{"A tell press (opening)"};
    QTest::newRow("the focus taken by another control since")
        << QStringList{"A on", "focus 5", "hide 5", "focus 32", "line press", "wait"}
        << QStringList{"A tell press (opening)"};
    QTest::newRow("the focus lost told once")
        << QStringList{"A on", "focus 5", "hide 5", "wait", "wait", "line later", "wait"}
        << QStringList{"A tell + focus lost", "A tell later (opening)"};
    QTest::newRow("the focus lost while nobody listened")
        << QStringList{"focus 5", "hide 5", "A on", "wait"} << QStringList{};
    QTest::newRow("the focus lost before a box is told before it")
        << QStringList{"A on", "focus 5", "line press", "disable 5", "box Финиш", "wait"}
        << QStringList{"A tell press + focus lost (opening)", "box Финиш"};
}

void NarratorTest::narration()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);
    QStringList log;
    FakeSink a(QStringLiteral("A"), log);
    FakeSink b(QStringLiteral("B"), log);
    int focused = 0;
    shell::Narrator narrator([&focused] { return focused; });
    narrator.add_sink(a);
    narrator.add_sink(b);
    FakeWindow shown(log);
    shell::NarratedWindow window(shown, narrator);

    for (const QString& step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        if (verb == u"line") {
            window.insert_top_line(seam::kJournalId, rest);
        } else if (verb == u"other") {
            window.insert_top_line(kBoost, rest);
        } else if (verb == u"caption") {
            window.set_caption(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1));
        } else if (verb == u"focus") {
            focused = rest.toInt();
        } else if (verb == u"hide" || verb == u"disable") {
            const int id = rest.toInt();
            if (verb == u"hide")
                window.set_hidden(id, true);
            else
                window.set_disabled(id, true);
            if (focused == id)
                focused = 0;  // as every window leaves it: no control focused
        } else if (verb == u"box") {
            window.show_message(rest, QStringLiteral("text"));
        } else if (verb == u"wait") {
            narrator.about_to_wait();
        } else {
            QVERIFY2(rest == u"on" || rest == u"off", qPrintable(step));
            (verb == u"A" ? a : b).listens = rest == u"on";
        }
    }
    QCOMPARE(log, told);
}

QTEST_GUILESS_MAIN(NarratorTest)
#include "narrator_test.moc"
