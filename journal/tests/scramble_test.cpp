// The scrambler: lower case on whole characters, words kept whole, every
// order reachable and about equally likely, a space after every word.
#include "journal/scramble.h"

#include <QTest>

#include <map>
#include <vector>

namespace {

// Draws a fixed list, then fails the test if asked for more.
class ListRandom final : public seam::Random {
public:
    explicit ListRandom(std::vector<int> d) : draws_(std::move(d)) {}
    int draw(int i) override
    {
        asked.push_back(i);
        if (next_ >= draws_.size())
            return 0;
        return draws_[next_++];
    }
    std::vector<int> asked;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

}  // namespace

class ScrambleTest : public QObject {
    Q_OBJECT
private slots:
    void worked_examples_data();
    void worked_examples();
    void fixed_draws_data();
    void fixed_draws();
    void one_word_draws_nothing();
    void orders_are_uniform();
    void seeds_differ_between_runs();
};

void ScrambleTest::worked_examples_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("joined word stays whole") << "Изучили как_делать дизайн"
                                             << QStringList{"изучили", "как_делать", "дизайн"};
    QTest::newRow("number is a word") << "Погуглили 7 раз" << QStringList{"погуглили", "7", "раз"};
    QTest::newRow("Latin capitals lowered") << "Нарисовали 1 PSD"
                                            << QStringList{"нарисовали", "1", "psd"};
    QTest::newRow("count bound to noun, price to за_$")
        << "Купили 1текст за_$90" << QStringList{"купили", "1текст", "за_$90"};
    QTest::newRow("capital inside joined word") << "Перекусили в_Макдаке"
                                                << QStringList{"перекусили", "в_макдаке"};
    QTest::newRow("Ё lowered") << "ЁЛКА Ёж" << QStringList{"ёлка", "ёж"};
}

// A permutation of the lower-cased words, each followed by one space, with
// only the first character raised.
void ScrambleTest::worked_examples()
{
    QFETCH(QString, phrase);
    QFETCH(QStringList, words);
    seam::SeededRandom random(42);
    for (int round = 0; round < 20; ++round) {
        const QString got = journal::scramble(phrase, random);
        QVERIFY(got.endsWith(u' '));
        QCOMPARE(got.size(), phrase.size() + 1);
        QStringList parts = got.chopped(1).split(u' ');
        QVERIFY(parts[0][0].isUpper() || !parts[0][0].isLetter());
        parts[0] = parts[0].toLower();
        QCOMPARE(sorted(parts), sorted(words));
        QCOMPARE(got.mid(1), got.mid(1).toLower());
    }
}

void ScrambleTest::fixed_draws_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<std::vector<int>>("draws");
    QTest::addColumn<QString>("expected");
    QTest::newRow("identity draws") << "Погуглили 7 раз" << std::vector<int>{1, 2}
                                    << "Погуглили 7 раз ";
    // i=1, j=0: [7 погуглили]; i=2, j=0: [раз погуглили 7]
    QTest::newRow("inside-out moves") << "Погуглили 7 раз" << std::vector<int>{0, 0}
                                      << "Раз погуглили 7 ";
    QTest::newRow("digit first stays") << "Погуглили 7 раз" << std::vector<int>{0, 2}
                                       << "7 погуглили раз ";
    QTest::newRow("ё raised to Ё") << "ель ёж" << std::vector<int>{0} << "Ёж ель ";
    QTest::newRow("empty phrase") << "" << std::vector<int>{} << " ";
    // Words: a, "", b. i=1, j=0: ["", a]; i=2, j=1: ["", b, a]
    QTest::newRow("empty word to the front, nothing raised")
        << "a  b" << std::vector<int>{0, 1} << " b a ";
    QTest::newRow("trailing space is an empty word") << "a " << std::vector<int>{1} << "A  ";
    // Simple mappings never change the length: no "SS" for ß, no dot for İ.
    QTest::newRow("ß stays one letter") << "ßa b" << std::vector<int>{1} << "ßa b ";
    QTest::newRow("İ lowers to i") << "İSTANBUL x" << std::vector<int>{1} << "Istanbul x ";
    QTest::newRow("ᾳ raised to ᾼ") << "ᾳ b" << std::vector<int>{1} << "ᾼ b ";
    QTest::newRow("beyond U+FFFF, whole characters")
        << QString::fromUcs4(U"\U00010400\U00010401 B") << std::vector<int>{0}
        << QString::fromUcs4(U"B \U00010428\U00010429 ");
    QTest::newRow("tab does not separate") << "A\tB c" << std::vector<int>{1}
                                           << "A\tb c ";
}

// The exact inside-out Fisher-Yates placement for given draws.
void ScrambleTest::fixed_draws()
{
    QFETCH(QString, phrase);
    QFETCH(std::vector<int>, draws);
    QFETCH(QString, expected);
    ListRandom random(draws);
    QCOMPARE(journal::scramble(phrase, random), expected);
    std::vector<int> bounds;
    for (int i = 1; i <= static_cast<int>(phrase.count(u' ')); ++i)
        bounds.push_back(i);
    QCOMPARE(random.asked, bounds);  // one draw from 0..i for i = 1..n
}

void ScrambleTest::one_word_draws_nothing()
{
    ListRandom random({});
    QCOMPARE(journal::scramble("Сделали", random), QString("Сделали "));
    QCOMPARE(journal::scramble("ёлка", random), QString("Ёлка "));
    QVERIFY(random.asked.empty());
}

// Six orders of a three-word phrase, each about 1/6 (chi-square, 5 dof).
void ScrambleTest::orders_are_uniform()
{
    seam::SeededRandom random(20261222);
    std::map<QString, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++counts[journal::scramble("a b c", random).toLower()];
    QCOMPARE(counts.size(), std::size_t{6});
    double chi2 = 0;
    const double expected = n / 6.0;
    for (const auto& [order, count] : counts)
        chi2 += (count - expected) * (count - expected) / expected;
    QVERIFY2(chi2 < 20.5, qPrintable(QString("chi-square %1").arg(chi2)));  // p ~ 0.001
}

// Two runs give different sequences: the seed is not fixed.
void ScrambleTest::seeds_differ_between_runs()
{
    QVERIFY(seam::run_seed() != seam::run_seed());
    seam::SeededRandom a(seam::run_seed()), b(seam::run_seed());
    bool differ = false;
    for (int i = 0; i < 8 && !differ; ++i)
        differ = a.next() != b.next();
    QVERIFY(differ);
}

QTEST_GUILESS_MAIN(ScrambleTest)
#include "scramble_test.moc"
