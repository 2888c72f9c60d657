// Stand-ins for what the link reader calls above itself: running a transport
// action, the admin menu's named methods, making a polyrhythm preset, and the
// stored custom links (all unset here, as on a fresh install). A polyrhythm
// asked for outside the program's ranges aborts the run.
#include "app/shell/fuzz/DeepLinkSeams.h"

#include "app/shell/AdminMenu.h"
#include "app/shell/CustomDeepLink.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/ExecuteActionWrapper.h"
#include "platform/fuzz/FuzzSupport.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "sounds/SampleCatalogue.h"

namespace tickora {

namespace {
int gActions = 0;
}  // namespace

int fuzzseams::actionsRun() {
    return gActions;
}

void ExecuteActionWrapper::execute(RemoteDeviceAction) {
    ++gActions;
}

void AdminMenu::triggerMethodWithName(const std::string&) {}

Preset::Ptr PolyrhythmHelpers::createPolyrhythm(std::int64_t tempo, std::int64_t rateA, std::int64_t rateB,
                                                bool, std::optional<std::int64_t> aSound,
                                                std::optional<std::int64_t> bSound,
                                                std::function<void()> thenShowMetronome) {
    ++gActions;
    using S = PolyrhythmLinkSettings;
    const auto catalogue = static_cast<std::int64_t>(sounds::kCatalogueSize);
    if (tempo < S::kMinTempo || tempo > S::kMaxTempo || rateA < 1 || rateA > S::kMaxRate || rateB < 1 ||
        rateB > S::kMaxRate || (aSound && (*aSound < 1 || *aSound >= catalogue)) ||
        (bSound && (*bSound < 1 || *bSound >= catalogue)))
        fuzz::fail("a polyrhythm outside the program's ranges", std::to_string(tempo));
    if (thenShowMetronome) thenShowMetronome();
    return nullptr;
}

CustomDeepLink::CustomDeepLink(int number) : number_(number) {}

std::string CustomDeepLink::displayName() const {
    return "Custom Deep Link " + std::to_string(number_);
}

}  // namespace tickora
