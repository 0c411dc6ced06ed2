// The journal line layout: timestamp mask, status pieces, raw lines, order.
#include "journal/journal_writer.h"
#include "seam/testing/window_double.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <regex>
#include <string>

using seam::FixedClock;
using seam::LocalTime;

using LineWindow = seam::testing::WindowDouble;

// Every field zero-padded to its width, no 12-hour clock.
TEST(Timestamp, FieldsPaddedOnTheTwentyFourHourClock)
{
    const struct {
        const char* name;
        LocalTime time;
        const char* expected;
    } rows[] = {
        {"morning, leading zeros", {2024, 3, 1, 9, 5, 3}, "2024.03.01 09:05:03"},
        {"afternoon, 24-hour clock", {2024, 3, 1, 14, 15, 0}, "2024.03.01 14:15:00"},
        {"midnight", {2025, 12, 31, 0, 0, 0}, "2025.12.31 00:00:00"},
        {"after 2038", {2040, 7, 4, 3, 14, 8}, "2040.07.04 03:14:08"},
        {"before the year 1000, padded", {999, 1, 2, 3, 4, 5}, "0999.01.02 03:04:05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string got = journal::format_timestamp(row.time);
        EXPECT_EQ(got, row.expected);
        EXPECT_EQ(got.size(), journal::kTimestampLength);
        // What reads a stamp back knows this one, and only with the space after it.
        EXPECT_TRUE(std::regex_match(got, std::regex(journal::timestamp_pattern(), std::regex::extended)));
        EXPECT_EQ(journal::strip_timestamp(got + " День:1"), "День:1");
        EXPECT_FALSE(journal::starts_with_timestamp(got));
    }
}

// A fraction of a second is dropped, not rounded, before and after 1970.
TEST(Timestamp, FractionDroppedNotRounded)
{
    using namespace std::chrono;
    const auto at = [](sys_seconds whole, milliseconds part) { return system_clock::time_point(whole + part); };
    const sys_seconds moment = sys_days(year(2024) / 3 / 7) + hours(23) + minutes(59) + seconds(59);
    EXPECT_EQ(seam::local_time(at(moment, milliseconds(999))), seam::local_time(at(moment, {})));
    const sys_seconds early = sys_days(year(1969) / 12 / 31) + hours(23) + minutes(59) + seconds(58);
    EXPECT_EQ(seam::local_time(at(early, milliseconds(999))), seam::local_time(at(early, {})));
}

// The status line's six pieces joined with nothing between them; the text unchanged.
TEST(JournalWriter, StatusLine)
{
    const std::string ts = "2024.03.07 09:05:03";
    const struct {
        const char* name;
        journal::Status status;
        std::string text;
        std::string expected;
    } rows[] = {
        {"new game", {0, 0, 10, 10}, "Просыпаемся", ts + " День:0 $:0 Настр:10 Жизн:10 Просыпаемся"},
        {"negative value, no plus sign", {31, 2147483647, -1, 0}, "x",
         ts + " День:31 $:2147483647 Настр:-1 Жизн:0 x"},
        {"the lowest value", {-2147483647 - 1, 0, 0, 0}, "x", ts + " День:-2147483648 $:0 Настр:0 Жизн:0 x"},
        {"empty text keeps one space", {1, 2, 3, 4}, "", ts + " День:1 $:2 Настр:3 Жизн:4 "},
        {"spaces and underscores kept", {5, 0, 9, 6}, "Дизайн изучили как_делать   Всего текстов:7 ",
         ts + " День:5 $:0 Настр:9 Жизн:6 Дизайн изучили как_делать   Всего текстов:7 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LineWindow window;
        FixedClock clock;
        journal::write_journal(window, clock, row.status, row.text);
        EXPECT_EQ(window.lines(), std::deque<std::string>{row.expected});
    }
}

// Raw lines carry no timestamp; the later line is above, same-second lines alike.
TEST(JournalWriter, LinesGoOnTop)
{
    LineWindow window;
    FixedClock clock;
    journal::add_journal_raw(window, "=============");
    journal::write_journal(window, clock, {}, "a");
    journal::write_journal(window, clock, {}, "b");
    EXPECT_EQ(window.lines(), (std::deque<std::string>{"2024.03.07 09:05:03 День:0 $:0 Настр:0 Жизн:0 b",
                                                       "2024.03.07 09:05:03 День:0 $:0 Настр:0 Жизн:0 a",
                                                       "============="}));
}
