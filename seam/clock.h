// The local wall clock the journal stamps its lines with, injectable so
// tests can pin the time.
#pragma once

#include <QDateTime>

#include <utility>

namespace seam {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that reads what it was set to, for tests and benchmarks.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime t = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)))
        : time_(std::move(t))
    {
    }
    QDateTime now() const override { return time_; }
    void set(QDateTime t) { time_ = std::move(t); }

private:
    QDateTime time_;
};

}  // namespace seam
