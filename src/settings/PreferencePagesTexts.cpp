/*
 * Builds the count-in page's number-dependent labels and footers from the header's fixed texts.
 */
#include "settings/PreferencePagesTexts.h"

namespace tickora::countinsettings {

std::string barsText(std::int64_t bars) {
    // Only exactly 1 is singular: 0 gives "0 bars" and 3 gives "3 bars".
    return std::to_string(bars) + (bars == 1 ? " bar" : " bars");
}

std::string presetCountInChoice(std::int64_t bars) {
    // Only 0 becomes kOff; every other count goes through barsText.
    return bars == 0 ? kOff : barsText(bars);
}

std::string presetFooter(std::int64_t bars) {
    if (bars <= 0) return kNoCountIn;
    return barsText(bars) +
           " of count-in will be played before a Preset begins. This gives you time to get to your "
           "instrument.";
}

std::string playlistFooter(bool skipWhenAdvancing) {
    return std::string(kPlaylistFooter) + (skipWhenAdvancing ? kSkippedWhenAdvancing : kPlayedWhenAdvancing);
}

}  // namespace tickora::countinsettings
