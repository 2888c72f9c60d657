#include "app/MainScreenLaunch.h"

#include "app/LaunchServices.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/PreviouslyLoaded.h"
#include "main/screen/DirectEngineTransport.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainScreenServices.h"

namespace tickora {

namespace {

void installMainScreenServices() {
    MainScreenServices services = *MainScreenServices::current();
    services.previouslyLoadedPreset = [](ManagedObjectContext& context) {
        return PreviouslyLoaded::previouslyLoadedPresetInContext(context);
    };
    services.previouslyLoadedSetlist = [](ManagedObjectContext& context) {
        return PreviouslyLoaded::previouslyLoadedSetlistInContext(context);
    };
    services.appCrashedOnLastUse = [] { return MyCrashReporter::appCrashedOnLastUse(); };
    MainScreenServices::install(std::move(services));
}

}  // namespace

MainScreenLaunch::MainScreenLaunch() = default;

// The screen goes before the transport it holds; the transport stops the engine first.
MainScreenLaunch::~MainScreenLaunch() {
    if (screen_) screen_->setTransport(nullptr);
}

std::shared_ptr<ViewController> MainScreenLaunch::makeMainScreen(ApplicationServices& services) {
    installMainScreenServices();
    transport_ = std::make_unique<DirectEngineTransport>(services.engine());
    screen_ = std::make_shared<MainScreenViewController>();
    screen_->setTransport(transport_.get());
    transport_->setDisplay(screen_.get());
    SettingsHookServices hooks;
    hooks.processedLogEntries = [] { return LogFile::processedLogEntries(); };
    screen_->model().hooks().setServices(std::move(hooks));
    screen_->model().hooks().setEngineState(&services.engine().state());
    screen_->loadViewIfNeeded();
    screen_->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
    return screen_;
}

}  // namespace tickora
