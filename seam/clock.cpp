// The wall clock in the platform's local time: the C library's own zone
// rules (the TZ database on Linux, the system's zone on Windows, the
// browser's Date in the page).
#include "seam/clock.h"

#include <ctime>

namespace seam {

LocalTime local_time(std::chrono::system_clock::time_point moment)
{
    // floor, not to_time_t's rounding toward zero: a moment before 1970 still
    // drops its fraction rather than gaining a second.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment);
    const std::time_t t = static_cast<std::time_t>(seconds.time_since_epoch().count());
    // The game runs on one thread, so the C library's shared result is safe.
    const std::tm* tm = std::localtime(&t);
    if (!tm)
        return {};
    return {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec};
}

}  // namespace seam
