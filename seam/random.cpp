// The run's random source: xoshiro256** seeded through splitmix64.
#include "seam/random.h"

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace seam {
namespace {

// Advances x in place, so repeated calls on one variable walk through a sequence.
std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    // k must stay within 1 to 63, since a shift by 64 is undefined; the callers pass 7 and 45.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed)
{
    // The four words come from distinct counter values through a one-to-one mix, so they are never
    // all zero, a state next() could not leave.
    for (std::uint64_t& word : s_)
        word = splitmix64(seed);
}

std::uint64_t SeededRandom::next()
{
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] is overwritten below.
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
    // Unsigned wraparound makes this 2^64 mod bound: for i = 9 it is 6, so words 0 to 5 are
    // redrawn and each remainder is equally likely.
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
    // Clock and thread still vary the seed where random_device is deterministic.
    seed ^= static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= std::hash<std::thread::id>{}(std::this_thread::get_id());
    return seed;
}

}  // namespace seam
