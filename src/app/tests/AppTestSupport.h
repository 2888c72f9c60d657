// What the application's tests share: the launch's shared objects made afresh,
// and the store's jobs run to their end (they hop between the workers and the
// main queue).
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <QEvent>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/DeepLinkHandler.h"
#include "app/shell/StartupCode.h"
#include "app/shell/TabBarViewModel.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenServices.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "store/CoreDataManager.h"
#include "store/PlaylistServices.h"
#include "store/StoreServices.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora::apptest {

// The one application object of the test run, whichever test makes it first,
// shared by every test of the launch and of the launched screen. A second one
// would take over qApp and leave the first one's event filters deaf.
inline Application& delegateTestApplication() {
    if (!Application::sharedApplication()) {
        static int argc = 1;
        static char name[] = "tickora-app-tests";
        static char* argv[] = {name, nullptr};
        new Application(argc, argv);
    }
    uitest::ensureApplication();
    return *Application::sharedApplication();
}

inline void resetLaunchShared() {
    StartupCode::resetSharedInstanceForTesting();
    CoreDataManager::resetSharedManagerForTesting();
    Preferences::resetSharedForTesting();
    DefaultsCloudSynchronizer::resetSharedForTesting();
    UserDefaults::resetForTesting();
    CloudKeyValueStore::resetForTesting();
    StoreServices::resetForTesting();
    PlaylistServices::resetForTesting();
}

// Also what a launch through the application delegate installs: the
// navigation, the registered screens and the services of the main screen.
inline void resetDelegateLaunchShared() {
    resetLaunchShared();
    Coordinator::resetSharedForTesting();
    ScreenRegistry::resetForTesting();
    TabBarViewModel::resetSharedForTesting();
    DeepLinkHandler::resetForTesting();
    ApplicationDelegateServices::resetForTesting();
    AppDataServices::resetForTesting();
    MainScreenServices::resetForTesting();
    TKState::resetForTesting();
    AppData::resetForTesting();
    CurrentlyLoadedCoreDataItems::shared().resetForTesting();
}

// The user closes the program's window: the program quits, saving, as it does
// on the desktop. False when it did not end.
inline bool closeWindowAndQuit(Application& application, QWidget& window) {
    window.close();
    for (int turn = 0; turn < 10 && !application.isTerminated(); ++turn) QCoreApplication::processEvents();
    return application.isTerminated();
}

inline void settleQueues(ManualMainQueue& queue) {
    auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
    for (int i = 0; i < 8; ++i) {
        global.drain();
        queue.runPending();
        // Screens let go of while handling an event are freed once it is handled.
        // Only outside every event loop (the tests' own turns): inside one (the
        // monkey runs in the program's loops, menus and dialogs among them) the
        // loops free them as they do for a user, when the level that let go of
        // them returns. Forced there, a dialog closed from within its own
        // context menu's loop was freed under that menu.
        if (QThread::currentThread()->loopLevel() == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A song preset made from `file` as the song sources make it; `settle` lets
// the program finish making it. Null when the file is refused.
inline std::shared_ptr<Preset> songPresetFromFile(const std::filesystem::path& file,
                                                  const std::function<void()>& settle) {
    std::shared_ptr<Preset> made;
    const bool accepted =
        TranscribeWrapper::createPresetFromFileURL(file, nullptr, 0, [&](const std::shared_ptr<Preset>& p) {
            made = p;
        }).ok();
    settle();
    return accepted ? made : nullptr;
}

}  // namespace tickora::apptest
