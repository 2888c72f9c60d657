#include "app/LaunchServices.h"
#include "app/RhythmDisplaySounds.h"

#include <QGuiApplication>
#include <QScreen>

#include "engine/CountIn.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"
#include "preferences/UserDefaultsSync.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/CoreDataTagOperations.h"
#include "store/Preset.h"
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

// What runs once the store has loaded: the daily-log record, then the label
// clean-up and the default labels (two background jobs that may overlap).
void whenStoreIsReady() {
    auto& manager = CoreDataManager::sharedManager();
    manager.enqueueWithOperationName("dailyLogPreset", true, [](ManagedObjectContext& context) {
        Preset::getOrCreateDailyLogPresetInManagedObjectContext(context);
    });
    CoreDataTagOperations::cleanEmptyTags();
    CoreDataTagOperations::ensureDefaultTagsAreCreated();
}

}  // namespace

void startCoreServices() {
    Preferences::shared();
    UserDefaultsSync::syncAppropriateKeys();
    installReaders();

    // Observed before the store is created; the store posts its readiness on a
    // later turn of the main queue, so the observer cannot miss it.
    static ScopedObserver storeReady = observe(kCoreDataIsReady, [](const Notification&) { whenStoreIsReady(); });
    CoreDataManager::sharedManager();
}

}  // namespace tickora
