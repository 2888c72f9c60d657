// What the theme keeps in the user defaults, without widgets: the chosen theme
// (only 0, 1 and 2 exist; anything else is read and written back as 0) and the
// show-touches flag that the touch indicator follows. The colour accessors and
// the appearance rules that read these live in ThemeFacade.
#pragma once

namespace tickora {

inline constexpr const char* kSelectedThemeKey = "SelectedTheme";

class ThemeSettings {
  public:
    // A stored 1 or 2 as it is; every other value, and no value, 0.
    static int selectedThemeIndex();
    // Writes the index that selectedThemeIndex() reads back and flushes the file,
    // so an out-of-range value does not survive the launch.
    static void storeSelectedThemeIndex();
    // Reads the flag (missing: false), stores it again as a boolean, and switches
    // the touch indicator to match. Returns the flag.
    static bool reapplyShowTouches();
    // Stores the flag through the settings object, which switches the indicator.
    static void showTouchesWithShow(bool show);
    static bool showingTouches();
};

}  // namespace tickora
