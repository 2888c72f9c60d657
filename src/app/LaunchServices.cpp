#include "app/LaunchServices.h"
#include "app/RhythmDisplaySounds.h"
#include "app/ToneUnitSetUp.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/LaunchAlertHoldOff.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/StartupCode.h"
#include "engine/CountIn.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/keychain/Keychain.h"
#include "preferences/Preferences.h"
#include "preferences/UserDefaultsSync.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/CoreDataTagOperations.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/StoreServices.h"
#include "ui/helpers/DeviceInfo.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Lower layers read a few settings and screen facts without depending on the
// layers that own them; the application connects them here.
void installReaders() {
    TimeSignatureHelper::setCompoundSignaturePreferenceReader(
        [] { return Preferences::shared().useCompoundTimeSignature(); });
    engine::CountIn::setPulseRule([](int top, int bottom, bool compoundSettingOn) {
        return TimeSignatureHelper::pulseIn16thsForTimeSig(top, bottom, compoundSettingOn);
    });
    PrettyName::setAutoCapitalizeNamesReader([] { return Preferences::shared().shouldAutoCapitalizeNames(); });
    DeviceInfo::setScreenSizeReader([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return DeviceInfo::Size{};
        const QSize size = screen->availableSize();
        return DeviceInfo::Size{static_cast<double>(size.width()), static_cast<double>(size.height())};
    });
    sounds::setSoundsDefaults(std::make_shared<sounds::FunctionSoundsDefaults>(
        [](const std::string& key) { return UserDefaults::standardUserDefaults().objectForKey(key); },
        [](const Value& value, const std::string& key) {
            UserDefaults::standardUserDefaults().setObject(value, key);
        }));
    installRhythmDisplaySounds();
}

// The store's entities ask the registry which preset and playlist are loaded.
void installLoadedItemsRegistry() {
    StoreServices store;
    store.currentlyLoadedPresetID = [] {
        return CurrentlyLoadedCoreDataItems::shared().currentlyLoadedPresetObjectID();
    };
    StoreServices::install(std::move(store));
    PlaylistServices playlists;
    playlists.currentlyLoadedSetlistID = [] {
        return CurrentlyLoadedCoreDataItems::shared().currentlyLoadedSetlistObjectID();
    };
    PlaylistServices::install(std::move(playlists));
}

// What runs once the store has loaded: the daily-log record, the start-up
// tasks, then the label clean-up and the default labels (two background jobs
// that may overlap).
void whenStoreIsReady() {
    auto& manager = CoreDataManager::sharedManager();
    manager.enqueueWithOperationName("dailyLogPreset", true, [](ManagedObjectContext& context) {
        Preset::getOrCreateDailyLogPresetInManagedObjectContext(context);
    });
    const auto& startup = StartupCode::sharedInstance();
    devlog("First run of this build: %s; of this version: %s",
           startup.isFirstTimeRunningThisBuild() ? "yes" : "no",
           startup.isFirstTimeRunningThisVersion() ? "yes" : "no");
    CoreDataTagOperations::cleanEmptyTags();
    CoreDataTagOperations::ensureDefaultTagsAreCreated();
}

}  // namespace

void startCoreServices() {
    Keychain::installIfAvailable();
    Preferences::shared();
    UserDefaultsSync::syncAppropriateKeys();
    installReaders();
    installLoadedItemsRegistry();

    // Observed before the store is created; the store posts its readiness on a
    // later turn of the main queue, so the observer cannot miss it.
    static ScopedObserver storeReady =
        observe(kCoreDataIsReady, [](const Notification&) { whenStoreIsReady(); });
    CoreDataManager::sharedManager();
    // Before the main screen's first load, which opens the default preset after a crash.
    MyCrashReporter::checkForCrash();
}

void finishLaunching(const void* delegate, bool launchedWithOptions) {
    MyCrashReporter::initializeCrashReporting();
    if (launchedWithOptions)
        LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
    else
        NotificationCenter::defaultCenter().post(kDidFinishLaunchingWithNoOptions, delegate);
    // The audio is readied once the window shows: the samples decode off the
    // main thread and reach the engine when they are all in.
    NotificationCenter::defaultCenter().post(kNC_SetUpToneUnit, delegate);
    // The desktop has no shortcut items, so every launch ends with the crash
    // state cleared, once the first screen has read it.
    MyCrashReporter::clearCrashState();
}

void recordEnteredBackground() {
    LogFile::logEnterBackground();
    UserDefaults::standardUserDefaults().synchronize();
}

void recordBecameActive() {
    LogFile::logEnterForeground();
}

void recordTermination() {
    LogFile::logTerminate();
    UserDefaults::standardUserDefaults().synchronize();
    CloudKeyValueStore::defaultStore().synchronize();
    // Only a clean quit ends the run: focus loss on the desktop is not the
    // phone's resign-active, and a crash after it must still be caught.
    MyCrashReporter::resignWithoutCrash();
}

}  // namespace tickora
