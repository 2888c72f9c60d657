// What the two rhythm panels' gestures reach: the long presses open the rhythm
// editor on the panel's line (on the rhythm, the accents or the sounds) and a
// zoom is kept on the loaded preset for the screen layout in use, all through
// the line-actions model; the panel title's menu is the main screen's rhythm
// menu. A panel reload takes the preset's stored zoom for the current layout.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "main/screen/MetronomeView.h"

namespace tickora {

class LineActions;
class MainScreenViewController;

class RhythmPanelsDelegate : public metronomeProtocol {
  public:
    explicit RhythmPanelsDelegate(MainScreenViewController& screen) : screen_(screen) {}

    // The line models' actions (not owned; null until the launch attaches them).
    void setLineActions(LineActions* actions) { actions_ = actions; }
    LineActions* lineActions() const { return actions_; }

    // The panel of `line` was rebuilt from the loaded preset: its zoom for the
    // current layout comes back from the preset.
    void panelReloaded(std::int64_t line);

    void longPressRhythmForMetronome(std::int64_t line) override;
    void longPressSoundsForMetronome(std::int64_t line) override;
    void longPressAccentsForMetronome(std::int64_t line) override;
    std::shared_ptr<Menu> sequencerMenu(std::int64_t line) override;
    void zoomValueChangedTo(double zoom, std::int64_t line) override;

  private:
    MainScreenViewController& screen_;
    LineActions* actions_ = nullptr;
};

}  // namespace tickora
