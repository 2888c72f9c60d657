// The display settings page's texts: the flashing section, note highlighting,
// pendulum, customisation links and the system switches. The controls bind
// straight to Preferences; the page posts "kNC_updateDisplaySettings" when it
// goes away, on which the main screen recomputes its flash timing.
#pragma once

namespace tickora::displaysettings {

inline constexpr const char* kTitle = "UI Settings";
inline constexpr const char* kFlashingHeader = "Flashing";
inline constexpr const char* kFlashingFooter =
    "Selecting Time Sig Pulse for Timing will flash at an appropriate time based on the time signature. E.g. "
    "in "
    "12/8 it will flash on the dotted quarter note. This also affects the Big Numbers counting.";
inline constexpr const char* kFlash = "Flash";
inline constexpr const char* kTiming = "Timing";
inline constexpr const char* kReset = "Reset";
inline constexpr const char* kNoteHighlightingHeader = "Note Highlighting";
inline constexpr const char* kHighlightNoteGroups = "Highlight Note Groups";
inline constexpr const char* kHighlightOnFooter = "Note groups will be highlighted when playing";
inline constexpr const char* kHighlightOffFooter = "Individual notes will be highlighted when playing";
inline constexpr const char* kPendulumHeader = "Pendulum";
inline constexpr const char* kPendulumFooter =
    "Pendulum refers to the line that swipes across the top of the screen. Blocks are the solid blocks that "
    "flash across the top of the screen";
inline constexpr const char* kPendulum = "Pendulum";
inline constexpr const char* kCustomisationHeader = "Customisation";
inline constexpr const char* kBigNumbersColors = "Big Numbers Colors";
inline constexpr const char* kPolyrhythmCircleColors = "Polyrhythm Circle Colors";
inline constexpr const char* kCustomAppIcon = "Custom App Icon";
inline constexpr const char* kSystemHeader = "System";
inline constexpr const char* kHideStatusBar = "Hide Status Bar";
inline constexpr const char* kShowTouches = "Show Touches";

inline const char* highlightFooter(bool on) {
    return on ? kHighlightOnFooter : kHighlightOffFooter;
}

}  // namespace tickora::displaysettings
