// Feeds arbitrary text to the reader of the links other programs send: our
// scheme's pages, transport actions, tips and polyrhythms, and library files
// opened from the desktop. A refused link does nothing; whatever a read link
// asks for is within what the program allows; a link built again from what was
// read reads the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/DeepLinkHandler.h"
#include "app/shell/fuzz/DeepLinkSeams.h"
#include "platform/DispatchQueue.h"
#include "platform/URLComponents.h"
#include "platform/fuzz/FuzzSupport.h"
#include "sounds/SampleCatalogue.h"

using namespace tickora;

namespace {

std::shared_ptr<ManualMainQueue> gQueue;
int gPagesOpened = 0;

bool sameLink(const URLComponents& a, const URLComponents& b) {
    return a.scheme == b.scheme && a.user == b.user && a.password == b.password && a.host == b.host &&
           a.port == b.port && a.path == b.path && a.queryItems == b.queryItems && a.fragment == b.fragment;
}

void checkRebuiltLink(const std::string& text) {
    const auto link = URLComponents::parse(text);
    if (!link) return;
    const std::string rebuilt = link->string();
    const auto again = URLComponents::parse(rebuilt);
    if (!again) fuzz::fail("a link built again does not read", rebuilt);
    if (!sameLink(*link, *again)) fuzz::fail("a link built again reads differently", text + " -> " + rebuilt);
}

void checkPolyrhythm(const std::string& text) {
    const auto link = URLComponents::parse(text);
    if (!link) return;
    const auto soundCount = static_cast<std::int64_t>(sounds::kCatalogueSize);
    const auto s = PolyrhythmLinkSettings::fromParameters(DeepLinkHandler::parametersOf(*link), soundCount);
    if (s.tempo < PolyrhythmLinkSettings::kMinTempo || s.tempo > PolyrhythmLinkSettings::kMaxTempo)
        fuzz::fail("a polyrhythm tempo out of range", text);
    if (s.rateA < 1 || s.rateA > PolyrhythmLinkSettings::kMaxRate || s.rateB < 1 ||
        s.rateB > PolyrhythmLinkSettings::kMaxRate)
        fuzz::fail("a polyrhythm rate out of range", text);
    for (const auto& sound : {s.aSound, s.bSound})
        if (sound && (*sound < 1 || *sound >= soundCount)) fuzz::fail("a sound outside the catalogue", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    gQueue = ManualMainQueue::install();
    DeepLinkServices services;
    services.dismissPresentedScreens = [] {};
    services.openPage = [](TickoraPage, const DeepLinkParameters&) { ++gPagesOpened; };
    services.setProcessingTip = [](TickoraTip) {};
    services.returnToMainScreen = [] {};
    DeepLinkHandler::install(std::move(services));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int actionsBefore = fuzzseams::actionsRun(), pagesBefore = gPagesOpened;
    const std::int64_t type = DeepLinkHandler::getDeepLinkTypeFor(text);
    // Every delayed step runs: pages, tips, polyrhythms and the guards' ends.
    gQueue->advance(60);
    const bool acted = fuzzseams::actionsRun() != actionsBefore || gPagesOpened != pagesBefore;
    if (DeepLinkHandler::refusalOf(text) && (type != 0 || acted)) fuzz::fail("a refused link acted", text);
    if (type == 0 && acted) fuzz::fail("a link that was not handled acted", text);

    if (DeepLinkHandler::isLibraryFileURL(text)) {
        const auto link = URLComponents::parse(text);
        if (!link || link->path.find("/../") != std::string::npos ||
            link->path.find("/./") != std::string::npos)
            fuzz::fail("a library file outside its folder", text);
    }
    checkPolyrhythm(text);
    checkRebuiltLink(text);
    return 0;
}
