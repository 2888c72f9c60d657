/*
 * Holds the process-wide settings store behind a mutex, starting with an in-memory store. Passing
 * null to setSoundsDefaults installs a fresh in-memory store, so soundsDefaults never returns
 * null.
 */
#include "sounds/SoundsDefaults.h"

namespace tickora::sounds {

namespace {
std::mutex gDefaultsMutex;
std::shared_ptr<SoundsDefaults>& current() {
    static std::shared_ptr<SoundsDefaults> defaults = std::make_shared<InMemorySoundsDefaults>();
    return defaults;
}
}  // namespace

std::shared_ptr<SoundsDefaults> soundsDefaults() {
    std::lock_guard lock(gDefaultsMutex);
    return current();
}

void setSoundsDefaults(std::shared_ptr<SoundsDefaults> defaults) {
    std::lock_guard lock(gDefaultsMutex);
    current() = defaults ? std::move(defaults) : std::make_shared<InMemorySoundsDefaults>();
}

}  // namespace tickora::sounds
