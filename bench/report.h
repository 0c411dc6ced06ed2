// One row of the benchmark table that scripts/bench.sh prints: what was
// measured, the figure, the goal and whether the figure meets it.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

inline void row(const std::string& what, const std::string& figure, const std::string& goal,
                bool met)
{
    std::printf("| %-50s | %-26s | %-16s | %-4s |\n", what.c_str(), figure.c_str(), goal.c_str(),
                met ? "yes" : "NO");
    std::fflush(stdout);
}

inline std::string fmt(const char* format, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

}  // namespace bench
