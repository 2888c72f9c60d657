/*
 * Runs the main screen's one-time set-up after its view loads and keeps the small operations tied
 * to it. viewDidLoad runs in a fixed order: key commands, the start date, shuffle-lock settings,
 * two delayed tasks, then the big numbers. All of it sits inside a bulk-operation flag on AppData.
 * The first layout is shared with libraryViewDidLoad through mainAndLibraryViewsLoaded, which lays
 * out only once both load flags are set. The remaining methods forward a button or a message to
 * the view, the transport or the library held in the context.
 */
#include "main/state/MainViewSetUp.h"

#include "main/state/AppData.h"
#include "main/state/KeyCommands.h"
#include "main/state/MainLayoutModel.h"
#include "main/state/PageNavigation.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Prefs.h"

namespace tickora {

MainViewSetUp::MainViewSetUp(MainScreenContext& context, MainLayoutModel& layout, PageNavigation& navigation,
                             KeyCommands& keyCommands)
    : c_(context), layout_(layout), navigation_(navigation), keyCommands_(keyCommands) {}

void MainViewSetUp::viewDidLoad() {
    DevLog::write("!!!! MainViewController viewDidLoad");
    keyCommands_.setupKeyCommands();
    AppData& app = AppData::data();
    dateLastPlayedOrChangedTempo = Date::now();
    mFullScreenMet0 = false;
    setupShuffleLockSettings();
    // The bulk-operation flag is set here and cleared only at the end of this method, so every
    // step in between runs while it is on.
    app.setBulkOperationInProgress(true);
    // The lock delay is shorter than the rotation delay, so the lock button is set before the
    // saved orientation is attempted.
    c_.work.after(kAttemptLockDelay, [this] { attemptLock(); });
    c_.work.after(kAttemptRotationDelay, [] { AppData::data().attemptRotationToSavedOrientation(); });
    app.initializedIntoBackupHolder = false;
    mMetronomeToClear = -1;
    mNumberOfMetronomesOnDisplay = 2;
    setupBigNumbers();
    mMainViewDidLoad = true;
    mainAndLibraryViewsLoaded();
    app.setBulkOperationInProgress(false);
}

void MainViewSetUp::libraryViewDidLoad() {
    mLibraryViewDidLoad = true;
    mainAndLibraryViewsLoaded();
}

// Called by both load methods, so the orientation is stored and the library decision made on each
// call. For example, if the library loads first, nothing is laid out on that call, and the later
// viewDidLoad does the layout.
void MainViewSetUp::mainAndLibraryViewsLoaded() {
    const bool portrait = layout_.isPortrait();
    layout_.storeCurrentOrientation(portrait ? 1 : 3);
    // The layout model's didSetGenericConstraints flag keeps this first layout from running a
    // second time.
    if (mMainViewDidLoad && mLibraryViewDidLoad && !layout_.didSetGenericConstraints)
        layout_.constraintLayoutWithOrientationIsPortrait(portrait);
    navigation_.decideWhetherToShowLibrary();
}

void MainViewSetUp::attemptLock() {
    c_.view->setLockButtonOn(Prefs::orientationLockMask() != MainLayoutModel::kAllOrientations);
}

void MainViewSetUp::setupShuffleLockSettings() {
    // Reset to defaults first, so when no dictionary is stored the defaults stand rather than any
    // earlier values.
    shuffleDisplaceSettings = ShuffleDisplaceSettings();
    const auto stored =
        UserDefaults::standardUserDefaults().dictionaryForKey(kDefault_shuffleDisplaceUserDefaultsStorage);
    if (stored) shuffleDisplaceSettings.updateValuesWithShuffleLockDict(*stored);
    // The shuffle counter starts at the full count of repetitions before the action.
    mShuffleCounter = shuffleDisplaceSettings.repsBeforeAction;
}

// The display starts hidden whatever was stored; the stored visibility is kept
// for the big-numbers button to restore.
void MainViewSetUp::setupBigNumbers() {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Registering 0.0 makes the read below return 0.0 when nothing was ever stored.
    defaults.registerDefaults({{kBigNumberAlphaKey, Value(0.0)}});
    mBigNumbersAlpha = defaults.floatForKey(kBigNumberAlphaKey);
    c_.view->setBigNumbersAlpha(0);
    // The preferred position is kept on the layout model, not on this object.
    layout_.mBigNumbersPreferredPosition = defaults.integerForKey(kDefault_BigNumbersiPadPosition);
    mCurrentBigNumbersMode = defaults.integerForKey(kDefault_BigNumbersMode);
}

void MainViewSetUp::aPresetIsLoading() {
    showTweakOrPrevNextButtons();
}

void MainViewSetUp::showTweakOrPrevNextButtons() {
    // The previous and next buttons show only while a setlist song is loaded; otherwise they are
    // hidden.
    c_.view->showPrevNextItemButtons(AppData::data().currentlyLoadedSetlistSong != nullptr);
}

void MainViewSetUp::flashTapTempoNumberWithNumber(std::int64_t number) {
    c_.view->flashTapTempoNumber(std::to_string(number), kFlashingNumberDecay);
}

void MainViewSetUp::displayAlertWithString(const std::string& message) {
    // No title, and a single OK button whose handler is empty, so tapping it only dismisses the
    // alert.
    c_.view->presentAlert("", message, {{"OK", {}}});
}

}  // namespace tickora
