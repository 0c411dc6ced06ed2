// Writing and recognising the status lines' timestamp.
#include "journal/timestamp.h"

namespace journal {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int field(const seam::LocalTime& t, char letter)
{
    switch (letter) {
    case 'y': return t.year;
    case 'M': return t.month;
    case 'd': return t.day;
    case 'H': return t.hour;
    case 'm': return t.minute;
    // Takes 's', and would take any letter without a case of its own.
    default: return t.second;
    }
}

}  // namespace

// The mask fixes the length: year 999 becomes 0999, and digits beyond a field's width are dropped
// from the left.
std::string format_timestamp(const seam::LocalTime& local)
{
    std::string out(kTimestampFormat);
    // Each run of one letter is its field, right-aligned and zero-padded.
    for (std::size_t end = out.size(); end > 0;) {
        const char f = kTimestampFormat[end - 1];
        if (!is_letter(f)) {
            --end;
            continue;
        }
        int value = field(local, f);
        // Fills the run from its last digit leftwards. The remainder of a negative value is
        // negative in C++, so it is negated to give a digit; no sign is written.
        for (; end > 0 && kTimestampFormat[end - 1] == f; --end, value /= 10)
            out[end - 1] = static_cast<char>('0' + (value < 0 ? -(value % 10) : value % 10));
    }
    return out;
}

bool starts_with_timestamp(std::string_view text)
{
    // A bare stamp of exactly this length fails here, which also keeps the index of the following
    // character in range.
    if (text.size() <= kTimestampLength || text[kTimestampLength] != ' ')
        return false;
    for (std::size_t i = 0; i < kTimestampLength; ++i) {
        const char f = kTimestampFormat[i];
        if (is_letter(f) ? !is_digit(text[i]) : text[i] != f)
            return false;
    }
    // Only the shape has been checked, so 9999.99.99 99:99:99 and a space would pass.
    return true;
}

std::string_view strip_timestamp(std::string_view text)
{
    return starts_with_timestamp(text) ? text.substr(kTimestampLength + 1) : text;
}

std::string timestamp_pattern()
{
    std::string re;
    // An unescaped dot would match any character. The pattern carries no anchors, so the caller
    // decides where it may match.
    for (char f : kTimestampFormat)
        re += is_letter(f) ? std::string("[0-9]") : f == '.' ? std::string("\\.") : std::string(1, f);
    return re;
}

}  // namespace journal
