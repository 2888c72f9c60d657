/*
 * Lays out the counting panel and routes its events without touching any widget. The sound table
 * is taken in at construction, and the button count, titles and sample lookup all index it, with
 * at most eighteen buttons. layoutForContainer is static and needs only the container size and the
 * button count; it places the buttons through placeOnCircle. Taps and the auto-counting
 * confirmation go to the delegate when one is set, and playback goes through the Sounds callbacks
 * when they are set.
 */
#include "rhythm/tools/CountingPanelModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tickora {

namespace {

// Buttons [first, last) of `count` on one circle around (xOffset, 0), the first
// at the top and the rest clockwise.
void placeOnCircle(CountingLayout& layout, std::size_t first, std::size_t last, double radius, double xOffset) {
    // The clamp keeps a ring that is asked for more buttons than exist within range; an empty
    // range changes nothing, so any unplaced button stays at (0, 0).
    last = std::min(last, layout.placements.size());
    if (first >= last) return;
    const double n = double(last - first);
    for (std::size_t k = first; k < last; ++k) {
        // With dx = sin and dy = -cos, the first button sits at the top and the rest go clockwise
        // with y growing downward: four buttons land at (0,-r), (r,0), (0,r) and (-r,0).
        const double theta = 2 * std::numbers::pi * double(k - first) / n;
        layout.placements[k] = {xOffset + radius * std::sin(theta), -radius * std::cos(theta)};
    }
}

}  // namespace

CountingPanelModel::CountingPanelModel(Sounds sounds) : sounds_(std::move(sounds)) {}

std::size_t CountingPanelModel::buttonCount() const {
    return std::min(sounds_.table.size(), kMaxButtons);
}

std::string CountingPanelModel::titleForButton(std::size_t index) const {
    if (index >= buttonCount() || sounds_.table[index].size() < 2) return {};
    return sounds_.table[index][1];
}

double CountingPanelModel::maxCircleRadius(double width, double height) {
    // Leaves a 25-point margin on the shorter side: 400 x 300 gives 150 - 25 = 125.
    return std::min(width, height) * 0.5 - 25;
}

CountingLayout CountingPanelModel::layoutForContainer(double width, double height, std::size_t count) {
    CountingLayout layout;
    layout.placements.resize(count);
    const double radius = maxCircleRadius(width, height);
    // Above 90, the outer ring takes buttons 0 to 11 and the inner ring, 55 points further in,
    // takes the rest: 400 x 300 gives radii 125 and 70. With twelve or fewer buttons the inner
    // call places nothing.
    if (radius > kTwoRingsAbove) {
        layout.twoRings = true;
        layout.radius = radius;
        layout.innerRadius = radius - (kButtonWidth + kRingGap);
        placeOnCircle(layout, 0, kOuterRingButtons, radius, 0);
        placeOnCircle(layout, kOuterRingButtons, count, layout.innerRadius, 0);
        return layout;
    }
    // Otherwise three circles of one radius sit side by side, d = 2r + 50 apart: the left holds
    // buttons 0 to 5, the right 6 to 11, and the centre 12 onward. For 300 x 200, radius 75 is
    // below 300/3.1 = 96.8, so r = 75 and d = 200.
    const double r = std::min(width / 3.1, radius);
    const double d = 2 * r + kButtonWidth;
    layout.radius = r;
    layout.sideOffset = d;
    placeOnCircle(layout, 0, 6, r, -d);
    placeOnCircle(layout, kOuterRingButtons, count, r, 0);
    placeOnCircle(layout, 6, kOuterRingButtons, r, d);
    return layout;
}

void CountingPanelModel::countButtonClicked(std::int64_t tag) {
    // The tag goes to the delegate as the sound number, to be added with accent 0; with no
    // delegate the tap is dropped.
    if (delegate_) delegate_->keyboardButtonClickedForSoundNum(tag, true, 0);
}

void CountingPanelModel::autoCountingConfirmed() {
    if (delegate_) delegate_->applyAutoCounting();
}

std::optional<std::size_t> CountingPanelModel::tableIndexForSoundNum(std::int64_t soundNum) const {
    // Negative numbers have no entry (and % would keep their sign).
    if (soundNum < 0) return std::nullopt;
    // Only the last two digits pick the entry, so 7003, 7103 and a bare 3 all map to entry 3.
    const auto index = std::size_t(soundNum % 100);
    if (index >= sounds_.table.size()) return std::nullopt;
    return index;
}

std::optional<std::size_t> CountingPanelModel::buttonIndexForSoundNum(std::int64_t soundNum) const {
    const auto index = tableIndexForSoundNum(soundNum);
    // Entries past the eighteenth have a table entry but no button.
    if (!index || *index >= buttonCount()) return std::nullopt;
    return index;
}

std::string CountingPanelModel::fileNameForNoteIndex(std::int64_t soundNum) const {
    if (soundNum < INSTRUMENT_COUNTING_ROOT) return {};
    const auto index = tableIndexForSoundNum(soundNum);
    if (!index || sounds_.table[*index].empty()) return {};
    const std::string& name = sounds_.table[*index][0];
    // Without a language function, the table's own file name is used.
    return sounds_.preferredLanguageFileName ? sounds_.preferredLanguageFileName(name) : name;
}

std::optional<std::size_t> CountingPanelModel::flashCountingButtonWithSoundNum(std::int64_t soundNum,
                                                                              bool shouldPlay) {
    // An unknown number neither plays nor flashes. A known number below 7000 has no file name, so
    // nothing plays, yet its button is still returned; an entry past the eighteenth can play but
    // has no button to flash.
    if (!tableIndexForSoundNum(soundNum)) return std::nullopt;
    if (shouldPlay && sounds_.playSoundWithName) {
        const std::string name = fileNameForNoteIndex(soundNum);
        if (!name.empty()) sounds_.playSoundWithName(name);
    }
    return buttonIndexForSoundNum(soundNum);
}

}  // namespace tickora
