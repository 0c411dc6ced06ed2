// Writing and recognising the status lines' timestamp.
#include "journal/timestamp.h"

namespace journal {
namespace {

// ASCII digits only, unlike QChar::isDigit, so this accepts the same characters as the [0-9] that
// timestamp_pattern() writes.
bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString format_timestamp(const QDateTime& local)
{
    return local.toString(kTimestampFormat);
}

bool starts_with_timestamp(QStringView text)
{
    // Index 19 must exist before it is read, so a bare 19-character timestamp without its space is
    // refused.
    if (text.size() <= kTimestampLength || text.at(kTimestampLength) != u' ')
        return false;
    for (qsizetype i = 0; i < kTimestampLength; ++i) {
        const QChar f = kTimestampFormat.at(i);
        // Only the shape counts: 9999.99.99 99:99:99 passes too.
        if (f.isLetter() ? !is_digit(text.at(i)) : text.at(i) != f)
            return false;
    }
    return true;
}

QStringView strip_timestamp(QStringView text)
{
    return starts_with_timestamp(text) ? text.mid(kTimestampLength + 1) : text;
}

QString timestamp_pattern()
{
    QString re;
    for (QChar f : kTimestampFormat)
        re += f.isLetter() ? QStringLiteral("[0-9]") : f == u'.' ? QStringLiteral("\\.") : QString(f);
    return re;
}

}  // namespace journal
