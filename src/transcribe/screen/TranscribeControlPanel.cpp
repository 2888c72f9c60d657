/*
 * Turns control-panel input into calls on the song model, reached through the screen state, and
 * reads back what the panel shows. beginDrag and endDrag raise and clear the model's dragging
 * flag; while it is raised, the time label follows the slider instead of the player. Seeking,
 * navigation and the add buttons act on the model's slider position or selected bar marker.
 */
#include "transcribe/screen/TranscribeControlPanel.h"

#include <algorithm>

#include "platform/HapticDevice.h"
#include "transcribe/screen/TranscribeTexts.h"

namespace tickora {

std::string TranscribeControlPanel::speedText() const { return formatPlaybackSpeed(true, model().currentSpeed); }

void TranscribeControlPanel::beginDrag() {
    model().isDraggingPositionSlider = true;
    model().updateShouldUpdateTimeLines();
}

void TranscribeControlPanel::sliderChanged(float position) {
    model().sliderPosition = position;
    // The position is stored even outside a drag, so the seek buttons count from it; only during a
    // drag does this seek the player.
    if (!model().isDraggingPositionSlider) return;
    // A player that cannot seek at every step (the video site's) is told once,
    // when the slider is let go.
    const auto& player = model().songPlayer();
    if (player && player->canRealtimeScrub()) player->seekTo(static_cast<double>(position));
}

void TranscribeControlPanel::endDrag() {
    // The seek is issued before the flag drops, so the label returns to the player's position only
    // after the final position has been sent.
    model().seekToLocation(model().sliderPosition);
    model().isDraggingPositionSlider = false;
    model().updateShouldUpdateTimeLines();
}

float TranscribeControlPanel::shownPosition() const {
    if (model().isDraggingPositionSlider) return model().sliderPosition;
    const auto& player = model().songPlayer();
    return player ? player->currentPosition() : 0.0f;
}

std::string TranscribeControlPanel::timeText() const { return formatMinutesSeconds(shownPosition()); }

double TranscribeControlPanel::labelRedrawInterval() const {
    return model().shouldUpdateTimeLines() ? kLiveRedrawInterval : kIdleRedrawInterval;
}

void TranscribeControlPanel::seekBy(double step) {
    if (auto haptics = HapticDevice::current()) haptics->impactOccurred(HapticImpactStyle::soft);
    // Counts from the slider, not the player, and stops at zero: at 0.4 seconds, seeking back
    // gives max(0, -0.6) = 0.
    const double target = std::max(0.0, static_cast<double>(model().sliderPosition) + step);
    model().seekToLocation(static_cast<float>(target));
    model().scrollToSelectedBar();
}

void TranscribeControlPanel::zoomOut() {
    if (model().isZoomed()) model().toggleSongZoom();
}

bool TranscribeControlPanel::canToggleSection() const {
    const Marker& selected = model().selectedBarMarker();
    // A marker whose empty flag is unset counts as not empty, and only a bar-type marker can be
    // toggled.
    return !selected.isEmptyMarker.value_or(false) && selected.type == Marker::MarkerType::bar;
}

std::string TranscribeControlPanel::sectionToggleImage() const {
    return model().selectedBarMarker().isSection ? "rectangle.stack.fill.badge.minus" : "rectangle.stack.badge.plus";
}

void TranscribeControlPanel::toggleSectionOfSelected() {
    if (!canToggleSection()) return;
    // The toggled marker is stored back as the selection, so sectionToggleImage reads its new
    // section state.
    model().selectedBarMarker = model().toggleSection(model().selectedBarMarker());
}

std::string TranscribeControlPanel::firstEditButtonImage(VozorEdozavLeftButton choice) const {
    return choice == VozorEdozavLeftButton::addSection ? "rectangle.stack.fill.badge.plus" : "flag.fill";
}

void TranscribeControlPanel::firstEditButtonPressed(VozorEdozavLeftButton choice) {
    if (choice == VozorEdozavLeftButton::addSection) {
        addSection();
    } else {
        addFlag();
    }
}

std::optional<std::int64_t> TranscribeControlPanel::add(Marker::MarkerType type, bool isSection) {
    return model().addMarker(type, isSection, std::nullopt, std::nullopt, std::nullopt, std::string(kNewSectionName),
                             std::nullopt);
}

void TranscribeControlPanel::addFlag() { add(Marker::MarkerType::flag, false); }

void TranscribeControlPanel::addBar() { add(Marker::MarkerType::bar, false); }

void TranscribeControlPanel::addSection() {
    // A section starts as a plain bar. When addMarker yields no id nothing more happens; otherwise
    // the selected marker is toggled into a section and stored back.
    if (!add(Marker::MarkerType::bar, false)) return;
    model().selectedBarMarker = model().toggleSection(model().selectedBarMarker());
}

}  // namespace tickora
