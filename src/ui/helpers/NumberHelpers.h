// Small number helpers of the list screens and the song-marker texts.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tickora {

class NumberHelpers {
  public:
    // Every integer from the smaller to the larger argument, both included.
    static std::set<std::int64_t> indexesBetween(std::int64_t a, std::int64_t b);
};

// The number in a circle, as the sound pickers label rates: 1-20 from ① on,
// 21-35 from ㉑, 36-50 from ㊱; nothing for any other number.
std::optional<std::string> circledNumberSymbol(std::int64_t number);

// A time stamp as minutes (not reduced to hours), a colon and two-digit seconds,
// with ".hh" hundredths when asked: 83.456 s → "1:23.45" or "1:23". Seconds are
// truncated to whole milliseconds first; a time that is not finite, or is too
// large for that, reads "0:00".
std::string formatMinutesSecondsHundredths(bool showHundredths, double seconds);
// The same, with the arguments in the order the song-marker views give them.
inline std::string formatMinutesSecondsHundredths(double seconds, bool showHundredths) {
    return formatMinutesSecondsHundredths(showHundredths, seconds);
}

}  // namespace tickora
