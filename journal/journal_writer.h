// Journal lines: a status line (timestamp, day, money, mood, life, text) or a
// raw line, each inserted at the top of the journal box. The writer never
// reads the box back and keeps no state.
#pragma once

#include "seam/clock.h"
#include "journal/timestamp.h"
#include "seam/window.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace journal {

struct Status {
    qint32 day = 0;
    qint32 money = 0;
    qint32 mood = 0;
    qint32 life = 0;
};

QString status_line(const QDateTime& local, const Status& status, const QString& text);

void write_journal(seam::Window& window, const seam::Clock& clock, const Status& status,
                   const QString& text);
void add_journal_raw(seam::Window& window, const QString& text);

}  // namespace journal
