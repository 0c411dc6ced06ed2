// The narrator as a screen reader's sinks meet it: what each input wrote,
// told once, top first, to the sinks that listen; the start-up's lines held
// for a reader on its way and dropped once the player writes a line; the
// focused control's changed caption after the lines.
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator.h"

#include <QStringList>
#include <QTest>

namespace {

constexpr int kBoost = 12;

// Writes down what it is told, as "NAME tell LINES" (lines joined by "|"),
// "NAME caption ID TEXT", "NAME wake", "NAME stop", into one log shared with
// the window, so the order across them shows.
class FakeSink final : public shell::NarrationSink {
public:
    FakeSink(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    bool listens = false;

    bool listening() const override { return listens; }
    void tell(const QString& announcement) override
    {
        log_ << name_ + QStringLiteral(" tell ") + QString(announcement).replace(u'\n', u'|');
    }
    void tell_caption(int id, const QString& caption) override
    {
        log_ << name_ + QStringLiteral(" caption %1 ").arg(id) + caption;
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
// line into another control), "caption ID TEXT", "focus ID", "box TITLE",
// "wait" (the game is about to wait), "A on", "A off", "B on", "B off" (a
// sink starts or stops listening). `told` is the log, in order.
void NarratorTest::narration_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told");
    const QString stamped = QStringLiteral("2024.03.07 09:05:03 День:1 $:0 Настр:10 Жизн:9 погуглили");

    QTest::newRow("an input's lines, top first, as one")
        << QStringList{"A on", "line first", "line second", "line third", "wait"}
        << QStringList{"A tell third|second|first"};
    QTest::newRow("a status line without its time")
        << QStringList{"A on", "line " + stamped, "wait"}
        << QStringList{"A tell День:1 $:0 Настр:10 Жизн:9 погуглили"};
    QTest::newRow("each input once")
        << QStringList{"A on", "line one", "wait", "wait", "line two", "wait", "wait"}
        << QStringList{"A tell one", "A tell two"};
    QTest::newRow("a line into another control is no journal line")
        << QStringList{"A on", "other elsewhere", "wait"} << QStringList{};
    QTest::newRow("before a box, then after it")
        << QStringList{"A on", "line lethal", "box Костлявая", "line header", "line dead", "wait"}
        << QStringList{"A tell lethal", "box Костлявая", "A tell dead|header"};

    QTest::newRow("start-up held until a sink listens")
        << QStringList{"line header", "line subject", "wait", "wait", "A on", "wait", "line press", "wait"}
        << QStringList{"A wake", "B wake", "A tell subject|header", "A stop", "B stop", "A tell press"};
    QTest::newRow("start-up dropped at the player's first line")
        << QStringList{"line header", "wait", "line press", "wait", "A on", "line later", "wait"}
        << QStringList{"A wake", "B wake", "A stop", "B stop", "A tell later"};
    QTest::newRow("a sink listening from the start wants no wake")
        << QStringList{"A on", "line header", "wait"} << QStringList{"A tell header"};
    QTest::newRow("a reader that stops listening hears nothing more")
        << QStringList{"A on", "line one", "wait", "A off", "line two", "wait", "A on", "wait"}
        << QStringList{"A tell one"};

    QTest::newRow("only the sinks that listen")
        << QStringList{"B on", "line one", "wait", "A on", "B off", "line two", "wait"}
        << QStringList{"B tell one", "A tell two"};
    QTest::newRow("every sink that listens")
        << QStringList{"A on", "B on", "line one", "wait"}
        << QStringList{"A tell one", "B tell one"};
    QTest::newRow("held lines go to the sink that came")
        << QStringList{"line header", "wait", "B on", "wait"}
        << QStringList{"A wake", "B wake", "B tell header", "A stop", "B stop"};

    QTest::newRow("the focused caption after the input's lines")
        << QStringList{"A on", "focus 5", "line press", "caption 5 Text: 1", "line above", "wait"}
        << QStringList{"A tell above|press", "A caption 5 Text: 1"};
    QTest::newRow("a caption changed twice in one input, the last")
        << QStringList{"A on", "focus 12", "caption 12 Boost: Y", "caption 12 Boost: N", "line toggled", "wait"}
        << QStringList{"A tell toggled", "A caption 12 Boost: N"};
    QTest::newRow("a caption with no line")
        << QStringList{"A on", "line header", "wait", "focus 12", "caption 12 Boost: Y", "wait"}
        << QStringList{"A tell header", "A caption 12 Boost: Y"};
    QTest::newRow("a caption away from the focus is not told")
        << QStringList{"A on", "focus 12", "caption 5 Text: 1", "line press", "wait"}
        << QStringList{"A tell press"};
    QTest::newRow("nothing focused")
        << QStringList{"A on", "caption 5 Text: 1", "line press", "wait"} << QStringList{"A tell press"};
    QTest::newRow("a caption set to what it was is no change")
        << QStringList{"A on", "focus 5", "caption 5 Text: 1", "wait", "caption 5 Text: 1", "wait"}
        << QStringList{"A caption 5 Text: 1"};
    QTest::newRow("a caption told once")
        << QStringList{"A on", "focus 5", "caption 5 Text: 1", "wait", "wait"} << QStringList{"A caption 5 Text: 1"};
    QTest::newRow("a caption changed while nobody listened")
        << QStringList{"focus 5", "caption 5 Text: 1", "A on", "wait"} << QStringList{};
    QTest::newRow("the caption before a box is told before it")
        << QStringList{"A on", "focus 5", "line press", "caption 5 Text: 2", "box Финиш", "wait"}
        << QStringList{"A tell press", "A caption 5 Text: 2", "box Финиш"};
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
