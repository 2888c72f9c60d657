// What the main screen's set-up, layout, navigation, bottom bar, full-screen
// notation and settings-hook models ask of the screen widget, one interface per
// concern, and what they ask of the transport. Every call defaults to nothing,
// so each model runs, and tests, with no widget at all; tests fake the concern
// they look at. The widget implements `MainScreenPort`, the sum of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main/state/AppDataServices.h"
#include "main/state/AttachedDocumentPreview.h"
#include "main/state/MainLayoutGeometry.h"

namespace tickora {

class Preset;

// Placing the views, and the views that come and go with the layout.
class MainLayoutView {
  public:
    virtual ~MainLayoutView() = default;
    virtual double windowWidth() const { return 0; }
    virtual double windowHeight() const { return 0; }
    virtual LayoutInsets safeAreaInsets() const { return {}; }
    // The height of the rhythm area's navigation bar, as the widget draws it.
    virtual double navBarHeight() const { return 44; }
    // The library screen exists (its container was made at set-up).
    virtual bool libraryScreenExists() const { return true; }
    // The library screen hears every layout pass too.
    virtual void libraryConstraintLayout(bool /*portrait*/) {}
    // Every frame of one layout pass; `animated` slides the scroll content.
    virtual void applyLayout(const MainLayoutFrames& /*frames*/, bool /*animated*/) {}
    virtual void fadeCoverAllView() {}
    virtual void loadMixer() {}
    // The rhythm area, controls and library lay out again; the rhythm panels'
    // zoom and the rates display follow.
    virtual void layoutChanged() {}
    virtual void practiceEventEditorLayoutChanged() {}
    virtual double practiceEventEditorAlpha() const { return 0; }
    virtual bool mixerButtonIsOn() const { return false; }
    virtual bool practiceEventPopOutButtonIsOn() const { return false; }
    virtual void setVerticalDividerAlpha(double /*alpha*/) {}
    virtual void fitCountDownTimerLabel() {}
    virtual void makeFirstResponder() {}
    // The attached-document panel the preview is made in; none without a screen.
    virtual QuickLookPanel* quickLookPanel() { return nullptr; }
};

// The bottom message strip.
class BottomBarView {
  public:
    virtual ~BottomBarView() = default;
    // The bar's text (the desktop says "Click" where it says "Tap") and the
    // action of a tap on it; the close button is always there.
    virtual void setUpBottomBar(const std::string& /*text*/) {}
    // Slides the bar in or out over 0.2 s (alpha 1 or 0).
    virtual void animateBottomBar(bool /*shown*/) {}
    virtual double bottomBarAlpha() const { return 0; }
};

// Full-screen notation, the transcribe area and heads-up messages.
class NotationPlacementView {
  public:
    virtual ~NotationPlacementView() = default;
    // Moves both rhythm panels into the full-screen hosts (on) or the regular ones.
    virtual void moveRhythmPanelsToFullScreen(bool /*on*/) {}
    virtual void setFullScreenMetParentHidden(bool /*hidden*/) {}
    virtual void setTranscribeViewHidden(bool /*hidden*/) {}
    virtual void setMet0TimeSigButtonEnabled(bool /*enabled*/) {}
    // A heads-up message shown `afterDelay` seconds from now for `displayTime` seconds.
    virtual void showInfoHUD(const std::string& /*title*/, const std::string& /*description*/,
                             double /*displayTime*/, double /*afterDelay*/) {}
    virtual void showHUDWithTitle(const std::string& /*title*/) {}
    virtual void hideHUDs() {}
};

// Alerts and the small views that set-up and the settings hooks change.
class ScreenChromeView {
  public:
    virtual ~ScreenChromeView() = default;
    // Actions in the order given.
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*buttons*/) {}
    // Which of the tweak buttons and the playlist's previous/next buttons show.
    virtual void showPrevNextItemButtons(bool /*show*/) {}
    virtual void setLockButtonOn(bool /*on*/) {}
    virtual void setBigNumbersAlpha(double /*alpha*/) {}
    virtual void setTempoAndPlayButtonAlpha(double /*alpha*/) {}
    virtual void updateStaticUI() {}
    virtual void updateMixer() {}
    virtual void flashTapTempoNumber(const std::string& /*text*/, double /*decay*/) {}
    // The diagnostics log as a page of text titled "System Log".
    virtual void showTextPage(const std::string& /*title*/, const std::string& /*text*/) {}
};

// Starting and stopping, as the transport offers it.
class MainScreenTransport {
  public:
    virtual ~MainScreenTransport() = default;
    virtual void toggleStartStop() {}
    virtual void start() {}
    virtual void stopBecauseOfEdit(bool /*byEdit*/) {}
    // A remote action 1-17 (1 start or stop, 4 and 5 tempo steps, 6 tap tempo).
    virtual void executeFunction(std::int64_t /*action*/) {}
    virtual void tempoTweakJumpWithDirectionUp(bool /*up*/) {}
    virtual void showTempoControllerWithFirstDigit(std::int64_t /*digit*/) {}
    virtual void editRhythm(std::int64_t /*line*/) {}
    // The repeats control: its picker, or leaving playlist mode.
    virtual void repeatsButtonTouched() {}
    virtual void setTempoWithValue(std::int64_t /*tempo*/) {}
    virtual bool engineIsPlaying() const { return false; }
    // Whether playing also records the output (the play button shows it).
    virtual bool recordEnabled() const { return false; }
    // The rhythm panels' own buttons (line 0 rhythm 1, 1 rhythm 2).
    virtual void muteTouched(std::int64_t /*line*/) {}
    virtual void timeSigButtonTouched(std::int64_t /*line*/) {}
    // The count-down timer's label opens the preset timer.
    virtual void callCountDownTimer() {}
    virtual void showSessionTimer() {}
    // The shuffle-lock strip: 0 the dice, 1 displace left, 2 displace right; its counter.
    virtual void shuffleStripButtonTouched(std::int64_t /*button*/) {}
    virtual void shuffleCounterTouched() {}
};

class MainScreenPort : public MainLayoutView,
                       public BottomBarView,
                       public NotationPlacementView,
                       public ScreenChromeView {};

}  // namespace tickora
