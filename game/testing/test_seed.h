// Seeds and sizes for the randomised tests: a fresh seed each run, printed so
// a failure can be replayed with VARNOKT_SEED=<n>; sizes from the environment.
#pragma once

#include "seam/random.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace game::testing {

inline std::uint64_t chosen_seed()
{
    const char* env = std::getenv("VARNOKT_SEED");
    const std::uint64_t seed = env ? std::strtoull(env, nullptr, 10) : seam::run_seed();
    std::printf("seed %llu (replay with VARNOKT_SEED=%llu)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    return seed;
}

// The value of an environment variable as a count, or the fallback.
inline long env_count(const char* name, long fallback)
{
    const char* env = std::getenv(name);
    return env ? std::atol(env) : fallback;
}

}  // namespace game::testing
