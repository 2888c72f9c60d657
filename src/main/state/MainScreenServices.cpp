/*
 * Answers the main screen's layout queries from the installed shell services when a slot is
 * filled. Otherwise it falls back to a process-wide value and the stored user default.
 */
#include "main/state/MainScreenServices.h"

#include "platform/ServiceCensus.h"
#include "platform/data/UserDefaults.h"
#include "store/InstalledServices.h"

namespace tickora {

namespace {

// The layout as the main screen keeps it while no shell answers.
std::int64_t& fallbackLayout() {
    // -1 means no layout has been set; reads treat any value outside 0 to 2 as unset.
    static std::int64_t layout = -1;
    return layout;
}

bool isScreenLayout(std::int64_t layout) {
    return layout >= 0 && layout <= 2;
}

}  // namespace

void MainScreenServices::install(MainScreenServices services) {
    InstalledServices<MainScreenServices>::install(std::move(services));
}

// Empties every slot and forgets the fallback, so layout() returns 1 again until setLayout stores
// a valid value.
void MainScreenServices::resetForTesting() {
    install({});
    fallbackLayout() = -1;
}

std::shared_ptr<const MainScreenServices> MainScreenServices::current() {
    return InstalledServices<MainScreenServices>::current();
}

std::int64_t MainScreenServices::layout() {
    auto s = current();
    if (s->screenLayout) return s->screenLayout();
    return isScreenLayout(fallbackLayout()) ? fallbackLayout() : 1;
}

void MainScreenServices::setLayout(std::int64_t layout) {
    auto s = current();
    if (s->setScreenLayout) return s->setScreenLayout(layout);
    // Out-of-range values are ignored: setLayout(5) leaves both the fallback and the stored
    // default unchanged.
    if (!isScreenLayout(layout)) return;
    fallbackLayout() = layout;
    UserDefaults::standardUserDefaults().setInteger(layout, kLastScreenLayoutKey);
}

std::int64_t MainScreenServices::savedLayout(bool tablet) {
    auto s = current();
    if (s->savedScreenLayout) return s->savedScreenLayout();
    const Value stored = UserDefaults::standardUserDefaults().objectForKey(kLastScreenLayoutKey);
    if (stored.isNumber() && isScreenLayout(stored.toInt())) return stored.toInt();
    // A missing, non-numeric or out-of-range stored value gives the device default: 1 on a tablet,
    // 2 on a phone.
    return tablet ? 1 : 2;
}

TICKORA_SERVICE_SLOTS(MainScreenServices, MainScreenServices::current());

}  // namespace tickora
