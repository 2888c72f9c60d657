#include "settings/theme/ThemeSettings.h"

#include "platform/data/UserDefaults.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "preferences/TouchIndicator.h"

namespace tickora {

int ThemeSettings::selectedThemeIndex() {
    const std::int64_t stored = UserDefaults::standardUserDefaults().integerForKey(kSelectedThemeKey);
    return stored == 1 || stored == 2 ? int(stored) : 0;
}

void ThemeSettings::storeSelectedThemeIndex() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Runs at every start: the defaults' own delayed write keeps it, off the
    // main thread, instead of a file write and two syncs before the first screen.
    defaults.setInteger(selectedThemeIndex(), kSelectedThemeKey);
}

bool ThemeSettings::reapplyShowTouches() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const bool show = defaults.boolForKey(kDefault_showTouches);
    defaults.setBool(show, kDefault_showTouches);
    TouchIndicator::setGlobalMode(show ? TouchIndicator::Mode::showAlways : TouchIndicator::Mode::neverShow);
    return show;
}

void ThemeSettings::showTouchesWithShow(bool show) {
    Preferences::shared().showTouches = show;
}

bool ThemeSettings::showingTouches() {
    return TouchIndicator::globalMode() == TouchIndicator::Mode::showAlways;
}

}  // namespace tickora
