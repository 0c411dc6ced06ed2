// The seeded source must give the same draws on every standard library and
// compiler: a replayed seed (VARNOKT_SEED) names one game everywhere. The
// expected values were worked out apart from this code, from the published
// splitmix64 and xoshiro256** steps.
#include "seam/random.h"

#include <QList>
#include <QTest>

#include <cstdint>

using seam::SeededRandom;

Q_DECLARE_METATYPE(std::uint64_t)

class RandomTest : public QObject {
    Q_OBJECT

private slots:
    void first_words_data()
    {
        QTest::addColumn<std::uint64_t>("seed");
        QTest::addColumn<QList<std::uint64_t>>("words");
        QTest::newRow("seed 0") << std::uint64_t{0}
                                << QList<std::uint64_t>{0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL,
                                                        0x1a5f849d4933e6e0ULL, 0x6aa594f1262d2d2cULL};
        QTest::newRow("seed 12345") << std::uint64_t{12345}
                                    << QList<std::uint64_t>{0xbe6a36374160d49bULL, 0x214aaa0637a688c6ULL,
                                                            0xf69d16de9954d388ULL, 0x0c60048c4e96e033ULL};
    }

    void first_words()
    {
        QFETCH(std::uint64_t, seed);
        QFETCH(QList<std::uint64_t>, words);
        SeededRandom r(seed);
        for (qsizetype n = 0; n < words.size(); ++n)
            QCOMPARE(r.next(), words[n]);
    }

    // What the scrambler and the tests see: draws from 0 to i inclusive.
    void first_draws_data()
    {
        QTest::addColumn<std::uint64_t>("seed");
        QTest::addColumn<int>("top");
        QTest::addColumn<QList<int>>("draws");
        QTest::newRow("seed 0, 0..9") << std::uint64_t{0} << 9 << QList<int>{0, 2, 8, 2, 7, 8, 4, 3, 7, 7};
        QTest::newRow("seed 12345, 0..9") << std::uint64_t{12345} << 9 << QList<int>{3, 8, 6, 5, 4, 6, 9, 0, 4, 1};
        QTest::newRow("seed 0, 0..1") << std::uint64_t{0} << 1 << QList<int>{0, 0, 0, 0, 1, 0, 0, 1};
        QTest::newRow("seed 12345, 0..1") << std::uint64_t{12345} << 1 << QList<int>{1, 0, 0, 1, 0, 0, 1, 0};
        QTest::newRow("seed 0, the widest range") << std::uint64_t{0} << 2147483647
                                                  << QList<int>{1266021044, 1230390570};
        QTest::newRow("seed 12345, the widest range") << std::uint64_t{12345} << 2147483647
                                                      << QList<int>{1096864923, 933660870};
    }

    void first_draws()
    {
        QFETCH(std::uint64_t, seed);
        QFETCH(int, top);
        QFETCH(QList<int>, draws);
        SeededRandom r(seed);
        QList<int> got;
        for (qsizetype n = 0; n < draws.size(); ++n)
            got << r.draw(top);
        QCOMPARE(got, draws);
    }

    // A draw with nothing to choose from answers 0 and leaves the stream
    // where it was, so the draws after it are those of the seed.
    void empty_range_takes_no_word()
    {
        SeededRandom r(0);
        QCOMPARE(r.draw(0), 0);
        QCOMPARE(r.draw(-5), 0);
        QCOMPARE(r.next(), std::uint64_t{0x99ec5f36cb75f2b4ULL});
    }
};

QTEST_APPLESS_MAIN(RandomTest)
#include "random_test.moc"
