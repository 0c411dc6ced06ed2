// The phrase scrambler: lower-case, shuffle the space-separated words, put a
// space after each, raise the first character.
#pragma once

#include "seam/random.h"

#include <string>
#include <string_view>

namespace journal {

// UTF-8 in and out; case is mapped on whole characters.
std::string scramble(std::string_view phrase, seam::Random& random);

}  // namespace journal
