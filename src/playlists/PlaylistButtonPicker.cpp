/*
 * Ties the transport button picker's rows to the layout's visibility flags: which rows show, their
 * titles, and reading and setting each row's flag. The size row has no flag; it is driven through
 * sizeChanged, which snaps a slider position to whole kSliderStep steps.
 */
#include "playlists/PlaylistButtonPicker.h"

#include <algorithm>
#include <cmath>

namespace tickora {

namespace {

// One template serves both the const and non-const visibility, and the return type takes v's
// constness. The size row gets null, which isOn and setOn treat as no flag.
template <class Visibility>
auto flagFor(Visibility& v, PlaylistButtonPicker::Row row) -> decltype(&v.tempoButton) {
    using Row = PlaylistButtonPicker::Row;
    switch (row) {
        case Row::tempo: return &v.tempoButton;
        case Row::nudge: return &v.tweakButtons;
        case Row::tempoPercent: return &v.percentageSlider;
        case Row::prevNext: return &v.prevNextButtons;
        case Row::mute: return &v.muteButton;
        case Row::playAtTop: return &v.playOnTop;
        case Row::size: break;
    }
    return nullptr;
}

}  // namespace

std::vector<PlaylistButtonPicker::Row> PlaylistButtonPicker::visibleRows(const PlaylistTransportLayoutModel& layout) {
    std::vector<Row> rows;
    // The size row shows only in portrait, and then first.
    if (layout.isPortrait) rows.push_back(Row::size);
    rows.push_back(Row::tempo);
    // The nudge and percentage rows are listed only while the tempo button is visible.
    if (layout.visibility().tempoButton()) {
        rows.push_back(Row::nudge);
        rows.push_back(Row::tempoPercent);
    }
    rows.insert(rows.end(), {Row::prevNext, Row::mute, Row::playAtTop});
    return rows;
}

std::string PlaylistButtonPicker::title(Row row) {
    switch (row) {
        case Row::tempo: return "Tempo";
        case Row::nudge: return "Nudge";
        case Row::tempoPercent: return "Tempo %";
        case Row::prevNext: return "Prev/Next";
        case Row::mute: return "Mute";
        case Row::playAtTop: return "Play At Top";
        case Row::size: break;
    }
    return {};
}

bool PlaylistButtonPicker::isOn(const PlaylistTransportLayoutModel& layout, Row row) {
    const Published<bool>* flag = flagFor(layout.visibility(), row);
    return flag && flag->get();
}

void PlaylistButtonPicker::setOn(PlaylistTransportLayoutModel& layout, Row row, bool on) {
    Published<bool>* flag = flagFor(layout.visibility(), row);
    // Returns early on an unchanged value, so no relayout runs for it.
    if (!flag || flag->get() == on) return;
    *flag = on;
    // The tempo row coming back and the slider coming or going change the
    // transport's shape, so the library screen lays it out at once.
    if ((row == Row::tempo && on) || row == Row::tempoPercent) layout.buttonPickerFinished();
}

void PlaylistButtonPicker::sizeChanged(PlaylistTransportLayoutModel& layout, double position) {
    // std::clamp needs kSliderStep no larger than 1.0. With a step of 0.25, a position of 0.6
    // gives 2.4 steps, rounded to 2, so size 0.5; anything below one step becomes one step.
    const double steps = std::round(std::clamp(position, kSliderStep, 1.0) / kSliderStep);
    const double size = steps * kSliderStep;
    layout.visibility().transportSize = size;
    layout.updateTransportControlsHeightWith(size);
}

}  // namespace tickora
