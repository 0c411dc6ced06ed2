// The timestamp in front of every status line: the local date and time to
// the whole second, as year.month.day hours:minutes:seconds, each field
// zero-padded. Everything that writes, recognises or strips one asks here.
#pragma once

#include "seam/clock.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace journal {

// Each letter stands for one digit: y year, M month, d day, H hour, m minute, s second.
inline constexpr std::string_view kTimestampFormat = "yyyy.MM.dd HH:mm:ss";
inline constexpr std::size_t kTimestampLength = kTimestampFormat.size();

std::string format_timestamp(const seam::LocalTime& local);
// Whether the text begins with a timestamp and the space after it.
bool starts_with_timestamp(std::string_view text);
// The text after a leading timestamp and its space; the text itself without one.
std::string_view strip_timestamp(std::string_view text);
// A regular expression matching one timestamp, in the syntax ECMAScript's,
// Qt's, Python's and POSIX extended expressions share.
std::string timestamp_pattern();

}  // namespace journal
