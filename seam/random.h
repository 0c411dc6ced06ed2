// The run's random source, injectable so tests can pin it.
#pragma once

#include <cstdint>

namespace seam {

// Uniform integers from 0 to i inclusive.
class Random {
public:
    virtual ~Random() = default;
    virtual int draw(int i) = 0;
};

// xoshiro256** with rejection sampling, so a seed gives the same draws on
// every standard library.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    int draw(int i) override;
    std::uint64_t next();

private:
    std::uint64_t s_[4];
};

// A value that differs from run to run (entropy, clock, thread).
std::uint64_t run_seed();

}  // namespace seam
