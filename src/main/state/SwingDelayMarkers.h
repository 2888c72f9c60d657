// Swing amount and type per rhythm, the links that make one rhythm or the
// overlay follow another, the delay unit and the overlay marker's place, as the
// swing editor, the mixer panel and two small pickers change them. Each writes
// the preset and the playing holder's engine word, so the change is heard from
// the next note. Main thread.
#pragma once

#include <cstdint>

#include "main/state/LineModelsContext.h"

namespace tickora {

inline constexpr const char* kUpdateOthersTitle = "Update Others?";

class SwingDelayMarkers {
  public:
    explicit SwingDelayMarkers(LineModelsContext& context) : c_(context) {}

    // ------------------------------------------------------------ swing
    void swingTouchedForMet(std::int64_t line);
    void swingSliderChangedToValue(std::int64_t percent, std::int64_t line);
    void swingTypeChangedToValue(std::int64_t type, std::int64_t line);
    void swingViewControllerViewControllerDidFinish();
    void swingViewControllerViewControllerDidCancel();

    // ------------------------------------------------------------ links
    void swingLinkButtonIsOn(bool on);
    void overlaySwingLinkButtonIsOn(bool on);
    void overlayMuteLinkButtonIsOn(bool on);
    void metMuteLinkButtonIsOn(bool on);
    void delayLinkButtonIsOn(bool on);

    // ------------------------------------------------------------ delay unit
    void delayAmountButtonTouched();
    void delayPickerChanged();

    // ------------------------------------------------------------ overlay marker (rhythm 1)
    void markerPositionButtonTouched() { showMarkerPicker(); }
    void showMarkerPicker();
    void markerPickerChanged();
    void markerPickerFinished();

  private:
    void swingTypeFor(std::int64_t line, std::int64_t type);

    LineModelsContext& c_;
};

}  // namespace tickora
