// The local wall clock the journal stamps its lines with, injectable so
// tests can pin the time.
#pragma once

#include <chrono>

namespace seam {

// A local date and time to the whole second, as the platform's time zone
// gives it.
struct LocalTime {
    int year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59 (60 in a leap second, where the platform has one)

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The moment in the platform's local time zone, the fraction of a second dropped.
LocalTime local_time(std::chrono::system_clock::time_point moment);

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalTime now() const override { return local_time(std::chrono::system_clock::now()); }
};

// A clock that reads what it was set to, for tests and benchmarks.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime t = {2024, 3, 7, 9, 5, 3}) : time_(t) {}
    LocalTime now() const override { return time_; }
    void set(LocalTime t) { time_ = t; }

private:
    LocalTime time_;
};

}  // namespace seam
