// The journal's own case table against Qt's: every code point of the blocks
// it covers, lowered and raised, as a character and through the UTF-8 text
// functions, and whole Russian phrases lowered and raised as Qt does it.
#include "journal/case_map.h"
#include "shell/qt_text.h"

#include <QStringList>
#include <QTest>

namespace {

QString hex(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString one(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// The text with its first character raised as Qt raises a character.
QString qt_raise_first(const QString& text)
{
    QList<uint> ucs4 = text.toUcs4();
    if (!ucs4.isEmpty())
        ucs4[0] = QChar::toUpper(char32_t(ucs4[0]));
    QString out;
    for (const uint c : ucs4)
        out += one(char32_t(c));
    return out;
}

}  // namespace

class CaseMapTest : public QObject {
    Q_OBJECT

private slots:
    void blocks_data();
    void blocks();
    void phrases_data();
    void phrases();
};

void CaseMapTest::blocks_data()
{
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("last");
    for (const journal::Block& b : journal::kCasedBlocks) {
        const QByteArray name = (hex(b.first) + QStringLiteral(" to ") + hex(b.last)).toLatin1();
        QTest::newRow(name.constData()) << uint(b.first) << uint(b.last);
    }
}

// Every disagreement is named, with both values, before the verdict.
void CaseMapTest::blocks()
{
    QFETCH(uint, first);
    QFETCH(uint, last);
    QStringList wrong;
    for (char32_t c = first; c <= last; ++c) {
        const char32_t lower = QChar::toLower(c), upper = QChar::toUpper(c);
        if (journal::simple_lower(c) != lower)
            wrong << QStringLiteral("%1 lowered: %2, Qt %3").arg(hex(c), hex(journal::simple_lower(c)), hex(lower));
        if (journal::simple_upper(c) != upper)
            wrong << QStringLiteral("%1 raised: %2, Qt %3").arg(hex(c), hex(journal::simple_upper(c)), hex(upper));
        // The same through the text functions, the rest of the text untouched.
        const std::string bytes = shell::to_utf8(one(c));
        if (journal::lower_case(bytes) != shell::to_utf8(one(lower)))
            wrong << QStringLiteral("%1 in lower_case").arg(hex(c));
        if (journal::raise_first(bytes + "ёЁ") != shell::to_utf8(one(upper) + QStringLiteral("ёЁ")))
            wrong << QStringLiteral("%1 in raise_first").arg(hex(c));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void CaseMapTest::phrases_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::newRow("Ё, capital and small") << QStringLiteral("ЁЛКА Ёж ёж");
    QTest::newRow("all capitals") << QStringLiteral("ЁЛКИ-ПАЛКИ, ВСЁ ЗАНОВО! ЭЙ, ЮЛЯ, ЩЁЛКНИ ЪЫЬ");
    QTest::newRow("a journal line") << QStringLiteral("Погуглили 10 раз. Заработали достижение Гуглер. Распечатайте и повесьте на стену");
    QTest::newRow("Latin and a joined word") << QStringLiteral("Нарисовали 1 PSD в_Макдаке за_$90");
    QTest::newRow("doubled and trailing spaces") << QStringLiteral("Почитали  форум 7_Раз  ");
    QTest::newRow("small ё first") << QStringLiteral("ёжик в Тумане");
    QTest::newRow("a digit first") << QStringLiteral("7 Раз");
    QTest::newRow("the subject line") << QStringLiteral("Тема: Varnokt v0.2.5");
    QTest::newRow("the supplement's letters") << QStringLiteral("ЇЖАК Ґанок Ӏ ҚАЗАҚ Ԥ ԧ Ўзбек");
    QTest::newRow("Latin-1") << QStringLiteral("Ça Été ÀÉÎÕÜ Þ ÿ µ ß ×÷");
    QTest::newRow("empty") << QString();
}

void CaseMapTest::phrases()
{
    QFETCH(QString, phrase);
    const std::string bytes = shell::to_utf8(phrase);
    QCOMPARE(shell::to_qstring(journal::lower_case(bytes)), phrase.toLower());
    QCOMPARE(shell::to_qstring(journal::raise_first(bytes)), qt_raise_first(phrase));
    QCOMPARE(shell::to_qstring(journal::raise_first(journal::lower_case(bytes))), qt_raise_first(phrase.toLower()));
}

QTEST_GUILESS_MAIN(CaseMapTest)
#include "case_map_test.moc"
