// The main screen's own plain values: what it remembers between events, apart
// from its views (which the widget holds) and the engine's record. The models
// of each concern read and write the fields their concern names; the accessors
// are plain fields without side effects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace tickora {

struct MainViewProperties {
    // Audio and samples.
    bool didLoadAllSamples = false;
    std::vector<std::int64_t> soundChoicesWhileInitializing;
    std::vector<std::int64_t> soundChoicesToHideInSoundPickerPage;
    std::vector<std::int64_t> indexesOfPolyPhonicKonnakolSounds;
    std::vector<std::int64_t> indexesOfMonoPhonicHihatSounds;

    // The last start or tempo change (read by the tempo setter).
    std::optional<Date> dateLastPlayedOrChangedTempo;

    // Layout and set-up.
    bool didSetGenericConstraints = false;
    bool didSetIPadConstraints = false;
    bool enableMenuTracking = false;
    bool mMainViewDidLoad = false;
    bool mLibraryViewDidLoad = false;
    bool mShouldHideSeq2 = false;
    bool mFullScreenNotationActive = false;
    bool mFullScreenMet0 = false;
    bool didInitialiseMixer = false;
    bool mLayoutIsTall = false;
    bool mEventEditorNeedsReLayout = false;
    bool mMixerWasVisibleBeforeShowingBottomPanel = false;
    double kPadding = 0.0;
    double mVolumeMixerHeight = 0.0;
    double mBottomBarHeight = 0.0;
    std::string mBottomBarShowingForKey;
    std::int64_t mNumberOfMetronomesOnDisplay = 2;

    // Play visuals.
    bool mPendulumIsMovingLeft = false;
    double mPendulumHeight = 63.0;
    double mPendulumWidth = 2.0;
    double mPendulumYOrigin = 0.0;
    int mBigNumbersPreferredPosition = 0;
    double mBigNumbersAlpha = 0.0;
    int mCurrentBigNumbersMode = 0;
    bool mRateNumbersVisible = false;

    // Pages (phone layout).
    std::int64_t mCurrentPage = 0;
    std::int64_t mPreviousPage = 0;

    // Pickers and line actions.
    std::int64_t mCountDownMins = 0;
    std::int64_t mCountDownSecs = 0;
    std::int64_t mMetronomeToClear = -1;
    std::int64_t mShuffleCounter = 0;

    // Saving linked copies.
    std::string siblingSaveHUDMessage;
    std::int64_t countOfSiblingsWhenSaving = 0;

    // The screen lock.
    std::int64_t mNumberOfCallsToHideLockButton = 0;
    std::uint64_t kCurrentOrientationDirection = 0;
};

}  // namespace tickora
