// Journal lines: a status line (timestamp, day, money, mood, life, text) or a
// raw line, each inserted at the top of the journal box. The writer never
// reads the box back and keeps no state.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace game {
class Window;
}

namespace journal {

inline constexpr int kJournalId = 32;

// The local wall clock, injectable so tests can pin the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

struct Status {
    qint32 day = 0;
    qint32 money = 0;
    qint32 mood = 0;
    qint32 life = 0;
};

// "%yyyy.%mm.%dd %hh:%ii:%ss" filled from the local date and time, whole seconds.
QString format_timestamp(const QDateTime& local);
QString status_line(const QDateTime& local, const Status& status, const QString& text);

void write_journal(game::Window& window, const Clock& clock, const Status& status,
                   const QString& text);
void add_journal_raw(game::Window& window, const QString& text);

}  // namespace journal
