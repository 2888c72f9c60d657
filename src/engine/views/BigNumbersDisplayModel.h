// The logic of the big-numbers overlay: how visible it is and what that
// allows, the touch rules, the controls panel and the settings it keeps.
//
// Visibility acts as three states. Up to 0.7 the overlay is (nearly) hidden:
// no touches, no panel. Above 0.7 up to 0.95 it is dimmed: the content shows
// fully, without buttons, and touches pass through. Above 0.95 it is active:
// its buttons show, it takes touches, and with the details on, the progress
// ring shows. A pinned overlay stays fully visible whatever it is told.
//
// A touch in the top 150 points, or any touch while paused, pauses or resumes;
// elsewhere a touch on an active overlay starts or stops playing (and fades it
// unless pinned), so the first tap on a faded overlay does nothing. Plain C++;
// the widget applies what the model says. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/BigNumbersSettingKeys.h"
#include "ui/controls/BigNumbersBounceOptions.h"

namespace tickora {

class KeyValueStore;


// The main screen controller. The play state lives above the engine, so the
// overlay asks its delegate for it.
class BigNumbersDisplayViewDelegate {
  public:
    virtual ~BigNumbersDisplayViewDelegate() = default;
    virtual void bigNumbersScreenButtonTouched() = 0;
    virtual void togglePause() = 0;
    virtual void toggleBigNumbers() = 0;
    virtual void setBigNumbersPositionTo(std::int64_t position) = 0;
    virtual bool metronomeIsPlaying() const = 0;
    virtual bool metronomeIsPaused() const = 0;
};

class BigNumbersDisplayModel {
  public:
    static constexpr double kActiveAbove = 0.95;
    static constexpr double kDimmedAbove = 0.7;
    static constexpr double kPauseAreaHeight = 150;
    static constexpr double kClosedVisibility = 0.05;

    // Reads the stored details and bounce settings from `defaults`.
    explicit BigNumbersDisplayModel(KeyValueStore& defaults);

    void setDelegate(BigNumbersDisplayViewDelegate* delegate) { delegate_ = delegate; }
    BigNumbersDisplayViewDelegate* delegate() const { return delegate_; }

    void setDisplayVisibility(double visibility);
    double displayVisibility() const { return displayVisibility_; }
    // What the visibility allows.
    double contentOpacity() const { return contentOpacity_; }
    bool buttonsOpaque() const { return buttonsOpaque_; }
    bool takesTouches() const { return takesTouches_; }
    bool showProgressCircle() const { return showProgressCircle_; }
    void setShowProgressCircle(bool show) { showProgressCircle_ = show; }

    bool isPinned() const { return isPinned_; }
    void setIsPinned(bool pinned) { isPinned_ = pinned; }
    bool detailsShown() const { return detailsShown_; }
    BigNumbersBounceOptions bigNumberBounceOption() const { return bounceOption_; }
    bool controlsVisible() const { return controlsVisible_; }
    bool closeButtonHidden() const { return closeButtonHidden_; }

    // The ring's value: the last percentage given, clamped to 0…100.
    void setPercentComplete(float percent) { percentComplete_ = percent; }
    float percentComplete() const { return percentComplete_; }
    static float ringValue(float percent);

    // A touch on the full-size area, `fromTop` points below the overlay's top.
    void stopTouched(double fromTop);
    void closeButtonTouched();
    void showSettings();
    void hideSettings() { controlsVisible_ = false; }
    void toggleDetailsTouched();
    void toggleBounceTouched();
    void togglePinTouched() { isPinned_ = !isPinned_; }
    void turnOffButtonTouched();

    // The tablet's position chooser: segment 0 the library pane (position 2), 1
    // the whole screen (0), 2 the rhythm area (3); and back from a stored position.
    void positionModeChanged(int segment);
    static int segmentForPosition(std::int64_t position);

    void tickoraStarted() { closeButtonHidden_ = true; }
    void tickoraStopped() { closeButtonHidden_ = !isPinned_; }

    // The detail texts, and the sample content shown while stopped.
    std::string presetName, tempo, counter;
    void clearDisplay();
    void demoDisplay();

  private:
    KeyValueStore& defaults_;
    BigNumbersDisplayViewDelegate* delegate_ = nullptr;
    double displayVisibility_ = 0;
    double contentOpacity_ = 0;
    bool buttonsOpaque_ = false;
    bool takesTouches_ = false;
    bool showProgressCircle_ = false;
    bool isPinned_ = false;
    bool detailsShown_ = false;
    BigNumbersBounceOptions bounceOption_ = BigNumbersBounceOptions::bounce;
    bool controlsVisible_ = false;
    bool closeButtonHidden_ = false;
    float percentComplete_ = 0;
};

}  // namespace tickora
