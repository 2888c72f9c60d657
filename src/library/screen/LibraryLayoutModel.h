// The library screen's layout rules without widgets: which of the two layouts
// the screen takes (presets above the playlist with the transport under it, or
// the transport in a column at the right), what the transport area shows once
// the loaded playlist's chosen buttons are known, the long press that opens the
// transport button picker, and the scroll-to-bottom button that dims two
// seconds after the playlist stops scrolling. The widget places the views; this
// model decides when and which. Main thread.
#pragma once

#include <cstdint>

#include "library/screen/LibraryScreenContext.h"
#include "platform/DispatchTimer.h"
#include "platform/Value.h"

namespace tickora {

class LibraryLayoutModel {
  public:
    // The wide layout's transport column: its width and its distance from the top.
    static constexpr double kControlsWidth = 150.0;
    static constexpr double kWideTransportTop = 17.0;
    // The percentage slider's offset under the tempo when shown and when hidden.
    static constexpr double kSliderShownOffset = 0.0;
    static constexpr double kSliderHiddenOffset = 30.0;
    static constexpr double kButtonPickerWidth = 200.0;
    static constexpr double kButtonPickerHeight = 250.0;
    static constexpr double kAutoHideScrollButtonSeconds = 2.0;
    static constexpr double kScrollButtonDimmedAlpha = 0.3;
    // The tip "Hold Play Button for Button Picker".
    static constexpr std::int64_t kButtonPickerTip = 5;

    explicit LibraryLayoutModel(LibraryScreenContext& context) : c_(context) {}

    // Nothing until the screen finished loading; the tall layout on a tablet
    // (the desktop is one) and in portrait, the wide one on a phone in landscape.
    void layoutWithOrientationIsPortrait(bool portrait);
    bool isTallLayout() const { return tall_; }
    void refreshTransportLayout();
    // A long press on play, previous, next or mute; only its beginning acts.
    void showButtonVisibilityPrefs(bool began);
    // The picker closed: the playlist keeps the chosen buttons and the transport size.
    void buttonPickerFinished(const Dictionary& visibility, double transportSize);

    // The playlist's settings row is in view, or not, while it scrolls.
    void checkScrollToBottomButton(bool settingsRowVisible);
    void showScrollToBottom(bool show);
    // The playlist stopped scrolling.
    void hidePopUpControlsAfterDelay();
    void autoHideScrollButton() { showScrollToBottom(false); }
    bool isSectionHeaderOrEditModeWithSelectedItems() const;

  private:
    LibraryScreenContext& c_;
    bool tall_ = true;
    CancelToken hideDownArrowTimer_;
};

}  // namespace tickora
