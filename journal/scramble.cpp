// The phrase scrambler.
#include "journal/scramble.h"

#include <QChar>
#include <QList>

#include <vector>

namespace journal {
namespace {

// Simple case mappings on whole code points. QChar leaves the few characters
// that also have special casing as they are; these are their simple mappings.
uint simple_lower(uint c)
{
    return c == 0x130 ? 0x69 : QChar::toLower(c);  // İ -> i
}

uint simple_upper(uint c)
{
    // Greek small letters with ypogegrammeni take their titlecase forms.
    if (c >= 0x1F80 && c <= 0x1FAF && (c & 0xF) < 8)
        return c + 8;
    if (c == 0x1FB3 || c == 0x1FC3 || c == 0x1FF3)
        return c + 9;
    return QChar::toUpper(c);
}

}  // namespace

QString scramble(const QString& phrase, seam::Random& random)
{
    // Whole code points, simple case mapping: the length never changes.
    QList<uint> chars = phrase.toUcs4();
    for (uint& c : chars)
        c = simple_lower(c);

    std::vector<QList<uint>> words(1);
    for (uint c : chars) {
        if (c == u' ')
            words.emplace_back();
        else
            words.back().append(c);
    }

    // Inside-out Fisher-Yates.
    std::vector<std::size_t> order(words.size());
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.draw(static_cast<int>(i)));
        if (j == i) {
            order[i] = i;
        } else {
            order[i] = order[j];
            order[j] = i;
        }
    }

    QList<uint> out;
    out.reserve(chars.size() + 1);
    for (std::size_t w : order) {
        out.append(words[w]);
        out.append(u' ');
    }
    out[0] = simple_upper(out[0]);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

}  // namespace journal
