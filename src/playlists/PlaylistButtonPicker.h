// The transport button picker's rules without its widgets: which rows show, and
// the two moments, besides closing, at which the library screen hears of a
// change at once (the tempo row turned on, the percentage slider switched),
// because those change what the transport must make room for. The size slider
// moves the transport's height while it is dragged; the other switches only
// take effect when the picker closes.
#pragma once

#include <string>
#include <vector>

#include "playlists/PlaylistTransportLayoutModel.h"

namespace tickora {

class PlaylistButtonPicker {
  public:
    enum class Row { size, tempo, nudge, tempoPercent, prevNext, mute, playAtTop };

    static constexpr const char* kHeader = "Button Picker";
    static constexpr double kSliderStep = 0.01;

    static std::vector<Row> visibleRows(const PlaylistTransportLayoutModel& layout);
    // The switch's title ("Tempo", "Nudge", ...); empty for the size slider.
    static std::string title(Row row);
    static bool isOn(const PlaylistTransportLayoutModel& layout, Row row);

    // A switch flipped by the user.
    static void setOn(PlaylistTransportLayoutModel& layout, Row row, bool on);
    // The slider moved to `position` (snapped to its steps inside 0.01 to 1).
    static void sizeChanged(PlaylistTransportLayoutModel& layout, double position);
    // The picker went away, whichever way.
    static void closed(PlaylistTransportLayoutModel& layout) { layout.buttonPickerFinished(); }
};

}  // namespace tickora
