/*
 * Keeps every registered factory in one map shared by pages and named screens. Page keys get a
 * "page:" prefix so they cannot meet a screen name. makePage and makeScreen both look up the key
 * and fall back to a PlaceholderScreen.
 */
#include "app/navigation/ScreenRegistry.h"

#include <map>

#include "app/navigation/PlaceholderScreen.h"

namespace tickora {

namespace {

// The map is a function-local static built on first use, so registrations made during start-up
// find it ready.
std::map<std::string, ScreenFactory>& factories() {
    static std::map<std::string, ScreenFactory> registered;
    return registered;
}

// Pages are kept under their link path, which no screen name shares.
std::string keyOf(TickoraPage page) {
    return "page:" + pages::deepLinkPath(page);
}

std::shared_ptr<ViewController> make(const std::string& key, const std::string& placeholderName,
                                     const ScreenRequest& request) {
    const auto found = factories().find(key);
    // An empty factory, or one that returns null, falls through to the placeholder. For example,
    // an unregistered Tuner page gives a placeholder titled with Tuner's display name.
    if (found != factories().end() && found->second) {
        if (auto screen = found->second(request)) return screen;
    }
    return std::make_shared<PlaceholderScreen>(placeholderName);
}

}  // namespace

void ScreenRegistry::registerPage(TickoraPage page, ScreenFactory factory) {
    // operator[] replaces any earlier factory under the same key.
    factories()[keyOf(page)] = std::move(factory);
}

void ScreenRegistry::registerScreen(const std::string& name, ScreenFactory factory) {
    factories()[name] = std::move(factory);
}

bool ScreenRegistry::hasPage(TickoraPage page) {
    // A registered but empty factory still counts here, though makePage would answer it with the
    // placeholder.
    return factories().count(keyOf(page)) > 0;
}

void ScreenRegistry::unregisterScreen(const std::string& name) {
    factories().erase(name);
}

bool ScreenRegistry::hasScreen(const std::string& name) {
    return factories().count(name) > 0;
}

std::shared_ptr<ViewController> ScreenRegistry::makePage(TickoraPage page, const ScreenRequest& request) {
    return make(keyOf(page), pages::displayName(page), request);
}

std::shared_ptr<ViewController> ScreenRegistry::makeScreen(const std::string& name,
                                                           const ScreenRequest& request) {
    return make(name, name, request);
}

void ScreenRegistry::resetForTesting() {
    factories().clear();
}

}  // namespace tickora
