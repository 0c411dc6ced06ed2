// The phrase scrambler and the run's random source.
#include "journal/scramble.h"

#include <QChar>
#include <QList>

#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace journal {
namespace {

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Simple case mappings on whole code points. QChar leaves the few characters
// that also have special casing as they are; these are their simple mappings.
uint simple_lower(uint c)
{
    return c == 0x130 ? 0x69 : QChar::toLower(c);  // İ -> i
}

uint simple_upper(uint c)
{
    // Greek small letters with ypogegrammeni take their titlecase forms.
    if (c >= 0x1F80 && c <= 0x1FAF && (c & 0xF) < 8)
        return c + 8;
    if (c == 0x1FB3 || c == 0x1FC3 || c == 0x1FF3)
        return c + 9;
    return QChar::toUpper(c);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed)
{
    for (std::uint64_t& word : s_)
        word = splitmix64(seed);
}

std::uint64_t SeededRandom::next()
{
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int SeededRandom::draw(int i)
{
    if (i <= 0)
        return 0;
    // Rejection sampling: drop the few values that would bias the modulo.
    const std::uint64_t bound = static_cast<std::uint64_t>(i) + 1;
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= threshold)
            return static_cast<int>(r % bound);
    }
}

std::uint64_t run_seed()
{
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    seed ^= static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= std::hash<std::thread::id>{}(std::this_thread::get_id());
    return seed;
}

QString scramble(const QString& phrase, Random& random)
{
    // Whole code points, simple case mapping: the length never changes.
    QList<uint> chars = phrase.toUcs4();
    for (uint& c : chars)
        c = simple_lower(c);

    std::vector<QList<uint>> words(1);
    for (uint c : chars) {
        if (c == u' ')
            words.emplace_back();
        else
            words.back().append(c);
    }

    // Inside-out Fisher-Yates.
    std::vector<std::size_t> order(words.size());
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.draw(static_cast<int>(i)));
        if (j == i) {
            order[i] = i;
        } else {
            order[i] = order[j];
            order[j] = i;
        }
    }

    QList<uint> out;
    out.reserve(chars.size() + 1);
    for (std::size_t w : order) {
        out.append(words[w]);
        out.append(u' ');
    }
    out[0] = simple_upper(out[0]);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

}  // namespace journal
