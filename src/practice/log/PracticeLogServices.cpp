/*
 * Holds the practice log's one services record behind a mutex. installed returns a copy under the
 * lock and install replaces the whole record, so a worker reading while the main thread installs
 * sees either the old record or the new one. installPracticeLogServices adds the log's store-ready
 * setup step only when none is set.
 */
#include "practice/log/PracticeLogServices.h"

#include <mutex>

#include "app/shell/ApplicationDelegateServices.h"
#include "platform/ServiceCensus.h"
#include "practice/log/DatabaseManager.h"

namespace tickora {

namespace {

// Read from the report's worker while the main thread may install: guarded.
std::mutex& servicesMutex() {
    static std::mutex mutex;
    return mutex;
}

PracticeLogServices& services() {
    static PracticeLogServices shared;
    return shared;
}

}  // namespace

void installPracticeLogServices() {
    ApplicationDelegateServices services = ApplicationDelegateServices::installed();
    if (services.practiceLogDefaultSetup) return;
    services.practiceLogDefaultSetup = [] { DatabaseManager::sharedInstance().defaultSetup(); };
    ApplicationDelegateServices::install(std::move(services));
}

PracticeLogServices PracticeLogServices::installed() {
    std::lock_guard lock(servicesMutex());
    return services();
}

void PracticeLogServices::install(PracticeLogServices installedServices) {
    std::lock_guard lock(servicesMutex());
    services() = std::move(installedServices);
}

void PracticeLogServices::resetForTesting() {
    // An empty record clears every service, so canMakeReport turns false.
    install({});
}

TICKORA_SERVICE_SLOTS(PracticeLogServices, PracticeLogServices::installed());

}  // namespace tickora
