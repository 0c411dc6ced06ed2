// The scrambler: lower case on whole characters, words kept whole, every
// order reachable and about equally likely, a space after every word.
#include "journal/case_map.h"
#include "journal/scramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Draws a fixed list, then answers 0.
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

std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t space; (space = text.find(' ', from)) != std::string::npos; from = space + 1)
        words.push_back(text.substr(from, space - from));
    words.push_back(text.substr(from));
    return words;
}

std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The word with its first character (ASCII or two-byte UTF-8) raised.
std::string raised(std::string w)
{
    if (w.empty())
        return w;
    const auto b0 = static_cast<unsigned char>(w[0]);
    if (b0 < 0x80) {
        w[0] = static_cast<char>(journal::simple_upper(b0));
        return w;
    }
    const char32_t c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(w[1]) & 0x3F);
    const char32_t u = journal::simple_upper(c);
    w[0] = static_cast<char>(0xC0 | (u >> 6));
    w[1] = static_cast<char>(0x80 | (u & 0x3F));
    return w;
}

}  // namespace

// A permutation of the lower-cased words, each followed by one space, with
// only the first character raised.
TEST(Scramble, WorkedExamples)
{
    const struct {
        const char* name;
        std::string phrase;
        std::vector<std::string> words;
    } rows[] = {
        {"joined word stays whole", "Изучили как_делать дизайн", {"изучили", "как_делать", "дизайн"}},
        {"number is a word", "Погуглили 7 раз", {"погуглили", "7", "раз"}},
        {"Latin capitals lowered", "Нарисовали 1 PSD", {"нарисовали", "1", "psd"}},
        {"count bound to noun, price to за_$", "Купили 1текст за_$90", {"купили", "1текст", "за_$90"}},
        {"capital inside joined word", "Перекусили в_Макдаке", {"перекусили", "в_макдаке"}},
        {"Ё lowered", "ЁЛКА Ёж", {"ёлка", "ёж"}},
    };
    seam::SeededRandom random(42);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int round = 0; round < 20; ++round) {
            const std::string got = journal::scramble(row.phrase, random);
            ASSERT_TRUE(got.ends_with(' '));
            EXPECT_EQ(got.size(), row.phrase.size() + 1);
            std::vector<std::string> parts = words_of(got.substr(0, got.size() - 1));
            // The first word is one of the lowered words with its first letter raised.
            const auto first = std::find_if(row.words.begin(), row.words.end(),
                                            [&](const std::string& w) { return raised(w) == parts[0]; });
            ASSERT_NE(first, row.words.end()) << got;
            parts[0] = *first;
            EXPECT_EQ(sorted(parts), sorted(row.words)) << got;
        }
    }
}

// The exact inside-out Fisher-Yates placement for given draws.
TEST(Scramble, FixedDraws)
{
    const struct {
        const char* name;
        std::string phrase;
        std::vector<int> draws;
        std::string expected;
    } rows[] = {
        {"identity draws", "Погуглили 7 раз", {1, 2}, "Погуглили 7 раз "},
        // i=1, j=0: [7 погуглили]; i=2, j=0: [раз погуглили 7]
        {"inside-out moves", "Погуглили 7 раз", {0, 0}, "Раз погуглили 7 "},
        {"digit first stays", "Погуглили 7 раз", {0, 2}, "7 погуглили раз "},
        {"ё raised to Ё", "ель ёж", {0}, "Ёж ель "},
        {"empty phrase", "", {}, " "},
        // Words: a, "", b. i=1, j=0: ["", a]; i=2, j=1: ["", b, a]
        {"empty word to the front, nothing raised", "a  b", {0, 1}, " b a "},
        {"trailing space is an empty word", "a ", {1}, "A  "},
        // Simple mappings never change the length: no "SS" for ß.
        {"ß stays one letter", "ßa b", {1}, "ßa b "},
        {"ÿ raised beyond its block", "ÿ b", {1}, "Ÿ b "},
        {"Cyrillic beyond Russian", "ѣ Ґ Ӂ", {1, 2}, "Ѣ ґ ӂ "},
        // Past the characters the game writes, whole characters pass as they are.
        {"İ outside the table stays", "İSTANBUL x", {1}, "İstanbul x "},
        {"beyond U+FFFF, whole characters", "\U00010400\U00010401 B", {0}, "B \U00010400\U00010401 "},
        {"a stray byte is kept", "\xD0 B", {1}, "\xD0 b "},
        {"an overlong form is kept byte for byte", "\xE0\x81\x81 B", {1}, "\xE0\x81\x81 b "},
        {"tab does not separate", "A\tB c", {1}, "A\tb c "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ListRandom random(row.draws);
        EXPECT_EQ(journal::scramble(row.phrase, random), row.expected);
        std::vector<int> bounds;
        for (int i = 1; i <= static_cast<int>(std::count(row.phrase.begin(), row.phrase.end(), ' ')); ++i)
            bounds.push_back(i);
        EXPECT_EQ(random.asked, bounds);  // one draw from 0..i for i = 1..n
    }
}

TEST(Scramble, OneWordDrawsNothing)
{
    ListRandom random({});
    EXPECT_EQ(journal::scramble("Сделали", random), "Сделали ");
    EXPECT_EQ(journal::scramble("ёлка", random), "Ёлка ");
    EXPECT_TRUE(random.asked.empty());
}

// Six orders of a three-word phrase, each about 1/6 (chi-square, 5 dof).
TEST(Scramble, OrdersAreUniform)
{
    seam::SeededRandom random(20261222);
    std::map<std::string, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i) {
        std::string order = journal::scramble("a b c", random);
        order[0] = static_cast<char>(journal::simple_lower(static_cast<unsigned char>(order[0])));
        ++counts[order];
    }
    EXPECT_EQ(counts.size(), std::size_t{6});
    double chi2 = 0;
    const double expected = n / 6.0;
    for (const auto& [order, count] : counts)
        chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 20.5);  // p ~ 0.001
}

// Two runs give different sequences: the seed is not fixed.
TEST(Scramble, SeedsDifferBetweenRuns)
{
    EXPECT_NE(seam::run_seed(), seam::run_seed());
    seam::SeededRandom a(seam::run_seed()), b(seam::run_seed());
    bool differ = false;
    for (int i = 0; i < 8 && !differ; ++i)
        differ = a.next() != b.next();
    EXPECT_TRUE(differ);
}

// The table's two directions undo each other wherever a letter has a pair,
// and keep the size of a character's UTF-8 form within the game's blocks.
TEST(CaseMap, PairsRoundTrip)
{
    for (const journal::Block& block : journal::kCasedBlocks) {
        for (char32_t c = block.first; c <= block.last; ++c) {
            const char32_t lo = journal::simple_lower(c);
            if (lo != c) {
                EXPECT_EQ(journal::simple_upper(lo), c) << std::hex << unsigned(c);
            }
        }
    }
    EXPECT_EQ(journal::simple_lower(U'Ё'), U'ё');
    EXPECT_EQ(journal::simple_upper(U'ё'), U'Ё');
    EXPECT_EQ(journal::simple_upper(U'_'), U'_');
}
