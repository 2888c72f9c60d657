#include "main/screen/RhythmPanelsDelegate.h"

#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/LineActions.h"

namespace tickora {

void RhythmPanelsDelegate::panelReloaded(std::int64_t line) {
    // Without the line models (a screen on its own) the panel keeps the zoom it has.
    if (actions_) actions_->updateZoomForMet(line);
}

void RhythmPanelsDelegate::longPressRhythmForMetronome(std::int64_t line) {
    // Without the line models there is no rhythm editor to open.
    if (actions_) actions_->longPressRhythmForMetronome(line);
}

void RhythmPanelsDelegate::longPressSoundsForMetronome(std::int64_t line) {
    if (actions_) actions_->longPressSoundsForMetronome(line);
}

void RhythmPanelsDelegate::longPressAccentsForMetronome(std::int64_t line) {
    if (actions_) actions_->longPressAccentsForMetronome(line);
}

std::shared_ptr<Menu> RhythmPanelsDelegate::sequencerMenu(std::int64_t line) {
    return MenuDescriptionRenderer::menuFromDescription(screen_.model().menus().menus().sequencerMenu(line));
}

void RhythmPanelsDelegate::zoomValueChangedTo(double zoom, std::int64_t line) {
    if (actions_) actions_->zoomValueChangedTo(zoom, line);
}

}  // namespace tickora
