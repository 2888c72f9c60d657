// The main screen's one-time set-up once its view has loaded, in the order the
// screen needs it, and the small operations that belong to it: the first layout
// once both the main view and the library view have loaded (whichever finishes
// last triggers it), the rotation-lock button, the shuffle-lock settings, the
// big numbers' start state, the tweak or playlist buttons, the counted-in
// numbers and the plain alert. The widget builds its views first and then runs
// `viewDidLoad`. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "main/state/MainScreenContext.h"
#include "main/state/MainViewNotifications.h"
#include "platform/Date.h"
#include "rhythm/tools/ShuffleDisplaceSettings.h"

namespace tickora {

class KeyCommands;
class MainLayoutModel;
class PageNavigation;

inline constexpr const char* kBigNumberAlphaKey = "bigNumberAlpha";
inline constexpr const char* kDefault_BigNumbersMode = "kDefault_BigNumbersMode";
inline constexpr const char* kDefault_shuffleDisplaceUserDefaultsStorage =
    "kDefault_shuffleDisplaceUserDefaultsStorage";

class MainViewSetUp {
  public:
    static constexpr double kPadding = 10.0;
    static constexpr double kAttemptLockDelay = 1.2;
    static constexpr double kAttemptRotationDelay = 1.25;
    static constexpr double kFlashingNumberDecay = 0.4;

    MainViewSetUp(MainScreenContext& context, MainLayoutModel& layout, PageNavigation& navigation,
                  KeyCommands& keyCommands);

    void viewDidLoad();
    void libraryViewDidLoad();
    void mainAndLibraryViewsLoaded();
    // The lock button is on exactly when not all four orientations are allowed.
    void attemptLock();
    void setupShuffleLockSettings();
    void setupBigNumbers();
    void aPresetIsLoading();
    void showTweakOrPrevNextButtons();
    void flashTapTempoNumberWithNumber(std::int64_t number);
    void bigNumbersScreenButtonTouched() { c_.transport->toggleStartStop(); }
    void triggerStartStop() { c_.transport->toggleStartStop(); }
    void triggerNext() { c_.library->nextItem(); }
    void triggerPrev() { c_.library->previousItem(); }
    void displayAlertWithString(const std::string& message);

    bool mMainViewDidLoad = false;
    bool mLibraryViewDidLoad = false;
    bool mFullScreenMet0 = false;
    std::int64_t mNumberOfMetronomesOnDisplay = 2;
    std::int64_t mMetronomeToClear = -1;
    double mBigNumbersAlpha = 0.0;
    std::int64_t mCurrentBigNumbersMode = 0;
    std::int64_t mShuffleCounter = 0;
    Date dateLastPlayedOrChangedTempo;
    ShuffleDisplaceSettings shuffleDisplaceSettings;

  private:
    MainScreenContext& c_;
    MainLayoutModel& layout_;
    PageNavigation& navigation_;
    KeyCommands& keyCommands_;
};

}  // namespace tickora
