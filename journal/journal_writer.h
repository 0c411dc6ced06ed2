// Journal lines: a status line (timestamp, day, money, mood, life, text) or a
// raw line, each inserted at the top of the journal box. The writer never
// reads the box back and keeps no state.
#pragma once

#include "journal/timestamp.h"
#include "seam/clock.h"
#include "seam/window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace journal {

// The labels of the four status values, in the order a status line shows
// them, each right before its value.
inline constexpr std::string_view kStatusLabels[] = {" День:", " $:", " Настр:", " Жизн:"};

struct Status {
    std::int32_t day = 0;
    std::int32_t money = 0;
    std::int32_t mood = 0;
    std::int32_t life = 0;
};

std::string status_line(const seam::LocalTime& local, const Status& status, std::string_view text);

void write_journal(seam::Window& window, const seam::Clock& clock, const Status& status,
                   std::string_view text);
void add_journal_raw(seam::Window& window, std::string_view text);

}  // namespace journal
