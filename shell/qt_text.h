// Where the desktop meets the core's texts: the rules and the journal speak
// UTF-8 std::string, Qt speaks QString. Every crossing goes through these two.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace shell {

inline QString to_qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace shell
