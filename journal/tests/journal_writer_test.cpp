// The journal line layout: timestamp mask, status pieces, raw lines, order.
#include "journal/journal_writer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// QTest::addColumn and QFETCH carry Status through the meta-type system, which needs this
// declaration. It has to stand outside any namespace and before the first use as a column type.
Q_DECLARE_METATYPE(journal::Status)

using seam::FixedClock;

namespace {

// Keeps what reaches the journal box, newest first; nothing else is asked of it.
class LineWindow final : public seam::Window {
public:
    void set_caption(int, const QString&) override {}
    QString get_caption(int) const override { return {}; }
    void set_hidden(int, bool) override {}
    void set_disabled(int, bool) override {}
    void insert_top_line(int id, const QString& text) override
    {
        // A line sent to another control is dropped, so a wrong id in the writer shows up as a
        // missing line in the comparison.
        if (id == seam::kJournalId)
            lines_.prepend(text);
    }
    void show_message(const QString&, const QString&) override {}
    const QStringList& lines() const { return lines_; }

private:
    // Index 0 is the top of the box, because every insertion prepends.
    QStringList lines_;
};

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row;
// lines_go_on_top has no such partner and runs once.
class JournalWriterTest : public QObject {
    Q_OBJECT
private slots:
    void timestamp_data();
    void timestamp();
    void status_line_data();
    void status_line();
    void lines_go_on_top();
};

void JournalWriterTest::timestamp_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning, leading zeros") << QDateTime(QDate(2024, 3, 1), QTime(9, 5, 3))
                                            << "2024.03.01 09:05:03";
    QTest::newRow("afternoon, 24-hour clock") << QDateTime(QDate(2024, 3, 1), QTime(14, 15, 0))
                                              << "2024.03.01 14:15:00";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0))
                              << "2025.12.31 00:00:00";
    // Rounding 23:59:59.999 up would carry into the next day and give 2024.03.08 00:00:00.
    QTest::newRow("fraction dropped, not rounded")
        << QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59, 999)) << "2024.03.07 23:59:59";
    // A signed 32-bit count of seconds since 1970 runs out in January 2038, so this date lies past
    // it.
    QTest::newRow("after 2038") << QDateTime(QDate(2040, 7, 4), QTime(3, 14, 8))
                                << "2040.07.04 03:14:08";
    // Year 999 needs a leading zero, or the stamp would be 18 characters long.
    QTest::newRow("before the year 1000, padded") << QDateTime(QDate(999, 1, 2), QTime(3, 4, 5))
                                                  << "0999.01.02 03:04:05";
}

// Every field zero-padded to its width, no rounding, no 12-hour clock.
void JournalWriterTest::timestamp()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    const QString got = journal::format_timestamp(time);
    QCOMPARE(got, expected);
    // Ten characters for the date, one space and eight for the time.
    QCOMPARE(got.size(), 19);
    // What reads a stamp back knows this one, and only with the space after it.
    QVERIFY(QRegularExpression(u'^' + journal::timestamp_pattern() + u'$').match(got).hasMatch());
    const QString line = got + QStringLiteral(" День:1");
    // Stripping takes the separating space along with the stamp, so the rest begins directly at
    // the label.
    QCOMPARE(journal::strip_timestamp(line).toString(), QStringLiteral("День:1"));
    QVERIFY(!journal::starts_with_timestamp(got));
}

void JournalWriterTest::status_line_data()
{
    QTest::addColumn<journal::Status>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The instant a default FixedClock reports; status_line builds its clock that way, so every
    // expected line starts with it.
    const QString ts = "2024.03.07 09:05:03";
    QTest::newRow("new game") << journal::Status{0, 0, 10, 10} << "Просыпаемся"
                              << ts + " День:0 $:0 Настр:10 Жизн:10 Просыпаемся";
    // 2147483647 is the largest qint32, so the money column is tested at its widest positive
    // value.
    QTest::newRow("negative value, no plus sign")
        << journal::Status{31, 2147483647, -1, 0} << "x"
        << ts + " День:31 $:2147483647 Настр:-1 Жизн:0 x";
    QTest::newRow("empty text keeps one space") << journal::Status{1, 2, 3, 4} << ""
                                                << ts + " День:1 $:2 Настр:3 Жизн:4 ";
    // The run of three spaces and the trailing one must survive: the writer neither trims nor
    // collapses the text.
    QTest::newRow("spaces and underscores kept")
        << journal::Status{5, 0, 9, 6} << "Дизайн изучили как_делать   Всего текстов:7 "
        << ts + " День:5 $:0 Настр:9 Жизн:6 Дизайн изучили как_делать   Всего текстов:7 ";
}

// The six pieces joined with nothing between them; the text unchanged.
void JournalWriterTest::status_line()
{
    QFETCH(journal::Status, status);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    LineWindow window;
    FixedClock clock;
    journal::write_journal(window, clock, status, text);
    // Comparing the whole list also checks that one call inserts exactly one line. Each row gets a
    // new window, so nothing is left over from the row before.
    QCOMPARE(window.lines(), QStringList{expected});
}

// Raw lines carry no timestamp; the later line is above, same-second lines alike.
void JournalWriterTest::lines_go_on_top()
{
    LineWindow window;
    FixedClock clock;
    journal::add_journal_raw(window, "=============");
    // The empty braces give a Status with all four fields at their default of 0, hence the zeros
    // in the expected lines.
    journal::write_journal(window, clock, {}, "a");
    journal::write_journal(window, clock, {}, "b");
    // The clock stands still, so both stamps are equal and only insertion order can put b above a.
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(window.lines(), (QStringList{"2024.03.07 09:05:03 День:0 $:0 Настр:0 Жизн:0 b",
                                          "2024.03.07 09:05:03 День:0 $:0 Настр:0 Жизн:0 a",
                                          "============="}));
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(JournalWriterTest)
#include "journal_writer_test.moc"
