/*
 * Records in the user defaults the version for which the what's-new sheet last opened by itself,
 * and compares it with the installed version.
 */
#include "app/shell/NewFeatures.h"

#include "app/shell/StartupCode.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

bool NewFeatures::alreadyAutoShownForVersion() {
    const auto& defaults = UserDefaults::standardUserDefaults();
    // The number check keeps a missing or non-number value from being read as a mark.
    return defaults.objectForKey(kWhatsNewAutoShownLastVersion).isNumber() &&
           defaults.integerForKey(kWhatsNewAutoShownLastVersion) == StartupCode::versionInteger();
}

void NewFeatures::markShownForThisVersion() {
    UserDefaults::standardUserDefaults().setInteger(StartupCode::versionInteger(), kWhatsNewAutoShownLastVersion);
}

}  // namespace tickora
