// What the application's tests share: the launch's shared objects made afresh,
// and the store's jobs run to their end (they hop between the workers and the
// main queue).
#pragma once

#include <memory>

#include "app/shell/StartupCode.h"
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

namespace tickora::apptest {

// The application object the program makes, made once for the whole run and
// shared by every test of the launch and of the launched screen.
inline void ensureTickoraApplication() {
    static int argc = 1;
    static char name[] = "tickora-app-tests";
    static char* argv[] = {name, nullptr};
    static Application* application = new Application(argc, argv);
    (void)application;
    uitest::ensureApplication();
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

inline void settleQueues(ManualMainQueue& queue) {
    auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
    for (int i = 0; i < 8; ++i) {
        global.drain();
        queue.runPending();
    }
}

}  // namespace tickora::apptest
