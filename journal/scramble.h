// The phrase scrambler: lower-case, shuffle the space-separated words, put a
// space after each, raise the first character.
#pragma once

#include "seam/random.h"

#include <QString>

namespace journal {

QString scramble(const QString& phrase, seam::Random& random);

}  // namespace journal
