// The seeded source must give the same draws on every standard library and
// compiler: a replayed seed (VARNOKT_SEED) names one game everywhere. The
// expected values were worked out apart from this code, from the published
// splitmix64 and xoshiro256** steps.
#include "seam/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using seam::SeededRandom;

TEST(SeededRandom, FirstWordsOfEachSeed)
{
    const struct {
        std::uint64_t seed;
        std::vector<std::uint64_t> words;
    } rows[] = {
        {0, {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL, 0x6aa594f1262d2d2cULL}},
        {12345, {0xbe6a36374160d49bULL, 0x214aaa0637a688c6ULL, 0xf69d16de9954d388ULL, 0x0c60048c4e96e033ULL}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seed);
        SeededRandom r(row.seed);
        std::vector<std::uint64_t> got;
        for (std::size_t n = 0; n < row.words.size(); ++n)
            got.push_back(r.next());
        EXPECT_EQ(got, row.words);
    }
}

// What the scrambler and the tests see: draws from 0 to i inclusive.
TEST(SeededRandom, FirstDrawsOfEachSeed)
{
    const struct {
        const char* name;
        std::uint64_t seed;
        int top;
        std::vector<int> draws;
    } rows[] = {
        {"seed 0, 0..9", 0, 9, {0, 2, 8, 2, 7, 8, 4, 3, 7, 7}},
        {"seed 12345, 0..9", 12345, 9, {3, 8, 6, 5, 4, 6, 9, 0, 4, 1}},
        {"seed 0, 0..1", 0, 1, {0, 0, 0, 0, 1, 0, 0, 1}},
        {"seed 12345, 0..1", 12345, 1, {1, 0, 0, 1, 0, 0, 1, 0}},
        {"seed 0, the widest range", 0, 2147483647, {1266021044, 1230390570}},
        {"seed 12345, the widest range", 12345, 2147483647, {1096864923, 933660870}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SeededRandom r(row.seed);
        std::vector<int> got;
        for (std::size_t n = 0; n < row.draws.size(); ++n)
            got.push_back(r.draw(row.top));
        EXPECT_EQ(got, row.draws);
    }
}

// A draw with nothing to choose from answers 0 and leaves the stream where
// it was, so the draws after it are those of the seed.
TEST(SeededRandom, EmptyRangeTakesNoWord)
{
    SeededRandom r(0);
    EXPECT_EQ(r.draw(0), 0);
    EXPECT_EQ(r.draw(-5), 0);
    EXPECT_EQ(r.next(), std::uint64_t{0x99ec5f36cb75f2b4ULL});
}
