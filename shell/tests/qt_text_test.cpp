// Where the core's UTF-8 meets Qt's QString: both crossings byte for byte,
// each way, and the main window giving back the bytes its captions were set
// to while its controls show them as the text they stand for.
#include "shell/main_window.h"
#include "shell/qt_text.h"

#include "game/controls.h"
#include "game/game_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <string>

namespace {

constexpr int kGoogle = game::id(game::Control::Google);
constexpr int kKnowledge = game::id(game::Control::LabelKnowledge);

std::string bytes_of(const QByteArray& a)
{
    return {a.constData(), static_cast<std::size_t>(a.size())};
}

}  // namespace

class QtTextTest : public QObject {
    Q_OBJECT

private slots:
    void round_trip_data() { add_texts(true); }
    void round_trip();
    void window_captions_data() { add_texts(false); }
    void window_captions();

private:
    static void add_texts(bool with_nul);
};

// Each text twice: as the core's bytes and as Qt's UTF-16, written apart, so
// that neither side is made from the other. A NUL is no text a control
// shows; it only crosses.
void QtTextTest::add_texts(bool with_nul)
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cyrillic with Ё") << QByteArray("\xd0\x81\xd0\xb6\xd0\xb8\xd0\xba \xd1\x91")
                                     << QStringLiteral("Ёжик ё");
    QTest::newRow("doubled and trailing spaces") << QByteArray("Text:  1  ") << QStringLiteral("Text:  1  ");
    QTest::newRow("underscores") << QByteArray("\xd0\xb7\xd0\xb0_$90 _a_") << QStringLiteral("за_$90 _a_");
    QTest::newRow("three and four bytes") << QByteArray("\xe2\x86\x93 \xf0\x9f\x98\x80") << QStringLiteral("↓ 😀");
    if (with_nul)
        QTest::newRow("an inner NUL") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
    QTest::newRow("empty") << QByteArray() << QString();
    // 10^4 characters: a Cyrillic letter, a space and an underscore in turn.
    QByteArray long_utf8;
    QString long_text;
    for (int i = 0; i < 10000; ++i) {
        long_utf8 += i % 3 == 0 ? QByteArray("\xd0\xaf") : i % 3 == 1 ? QByteArray(" ") : QByteArray("_");
        long_text += i % 3 == 0 ? u'Я' : i % 3 == 1 ? u' ' : u'_';
    }
    QTest::newRow("a line of 10^4 characters") << long_utf8 << long_text;
}

void QtTextTest::round_trip()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, text);
    const std::string bytes = bytes_of(utf8);
    QCOMPARE(shell::to_qstring(bytes), text);
    QCOMPARE(shell::to_utf8(text), bytes);
    QCOMPARE(shell::to_utf8(shell::to_qstring(bytes)), bytes);
    QCOMPARE(shell::to_qstring(shell::to_utf8(text)), text);
    // A view into a longer text takes its own bytes only.
    const std::string framed = "[" + bytes + "]";
    QCOMPARE(shell::to_qstring(std::string_view(framed).substr(1, bytes.size())), text);
}

// A button and a label, and the journal's top line from the same bytes.
void QtTextTest::window_captions()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, text);
    const std::string bytes = bytes_of(utf8);
    auto window = shell::build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
    for (const int id : {kGoogle, kKnowledge}) {
        window->set_caption(id, bytes);
        QCOMPARE(window->get_caption(id), bytes);
    }
    auto* button = qobject_cast<QPushButton*>(window->control(kGoogle));
    auto* label = qobject_cast<QLabel*>(window->control(kKnowledge));
    QVERIFY(button && label);
    QCOMPARE(button->text(), text);
    QCOMPARE(label->text(), text);

    window->insert_top_line(game::id(game::Control::Journal), bytes);
    QCOMPARE(window->journal()->document()->firstBlock().text(), text);
}

QTEST_MAIN(QtTextTest)
#include "qt_text_test.moc"
