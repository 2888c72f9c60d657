#include "practice/log/PracticeLogServices.h"

#include "app/shell/ApplicationDelegateServices.h"
#include "practice/log/DatabaseManager.h"

namespace tickora {

void installPracticeLogServices() {
    ApplicationDelegateServices services = ApplicationDelegateServices::installed();
    if (services.practiceLogDefaultSetup) return;
    services.practiceLogDefaultSetup = [] { DatabaseManager::sharedInstance().defaultSetup(); };
    ApplicationDelegateServices::install(std::move(services));
}

}  // namespace tickora
