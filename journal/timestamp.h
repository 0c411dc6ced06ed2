// The timestamp in front of every status line: the local date and time to
// the whole second, as year.month.day hours:minutes:seconds, each field
// zero-padded. Everything that writes, recognises or strips one asks here.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace journal {

// In QDateTime::toString's letters; each letter stands for one digit.
inline constexpr QStringView kTimestampFormat = u"yyyy.MM.dd HH:mm:ss";
inline constexpr qsizetype kTimestampLength = kTimestampFormat.size();

QString format_timestamp(const QDateTime& local);
// Whether the text begins with a timestamp and the space after it.
bool starts_with_timestamp(QStringView text);
// The text after a leading timestamp and its space; the text itself without one.
QStringView strip_timestamp(QStringView text);
// A regular expression matching one timestamp, in the syntax Qt's, Python's
// and POSIX extended expressions share.
QString timestamp_pattern();

}  // namespace journal
