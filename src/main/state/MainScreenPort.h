// What the main screen's set-up, layout, navigation, bottom bar, full-screen
// notation and settings-hook models ask of the screen widget, one interface per
// concern, and what they ask of the transport. The widget implements
// `MainScreenPort`, the sum of them; until it attaches, the models talk to the
// detached stand-ins below. Tests use the shared recording fakes.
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
    virtual double windowWidth() const = 0;
    virtual double windowHeight() const = 0;
    virtual LayoutInsets safeAreaInsets() const = 0;
    // The height of the rhythm area's navigation bar, as the widget draws it.
    virtual double navBarHeight() const = 0;
    // The library screen exists (its container was made at set-up).
    virtual bool libraryScreenExists() const = 0;
    // The library screen hears every layout pass too.
    virtual void libraryConstraintLayout(bool /*portrait*/) = 0;
    // Every frame of one layout pass; `animated` slides the scroll content.
    virtual void applyLayout(const MainLayoutFrames& /*frames*/, bool /*animated*/) = 0;
    virtual void fadeCoverAllView() = 0;
    virtual void loadMixer() = 0;
    // The rhythm area, controls and library lay out again; the rhythm panels'
    // zoom and the rates display follow.
    virtual void layoutChanged() = 0;
    virtual void practiceEventEditorLayoutChanged() = 0;
    virtual double practiceEventEditorAlpha() const = 0;
    virtual bool mixerButtonIsOn() const = 0;
    virtual bool practiceEventPopOutButtonIsOn() const = 0;
    virtual void setVerticalDividerAlpha(double /*alpha*/) = 0;
    virtual void fitCountDownTimerLabel() = 0;
    virtual void makeFirstResponder() = 0;
    // The attached-document panel the preview is made in; none without a screen.
    virtual QuickLookPanel* quickLookPanel() = 0;
};

// The bottom message strip.
class BottomBarView {
  public:
    virtual ~BottomBarView() = default;
    // The bar's text (the desktop says "Click" where it says "Tap") and the
    // action of a tap on it; the close button is always there.
    virtual void setUpBottomBar(const std::string& /*text*/) = 0;
    // Slides the bar in or out over 0.2 s (alpha 1 or 0).
    virtual void animateBottomBar(bool /*shown*/) = 0;
    virtual double bottomBarAlpha() const = 0;
};

// Full-screen notation, the transcribe area and heads-up messages.
class NotationPlacementView {
  public:
    virtual ~NotationPlacementView() = default;
    // Moves both rhythm panels into the full-screen hosts (on) or the regular ones.
    virtual void moveRhythmPanelsToFullScreen(bool /*on*/) = 0;
    virtual void setFullScreenMetParentHidden(bool /*hidden*/) = 0;
    virtual void setTranscribeViewHidden(bool /*hidden*/) = 0;
    virtual void setMet0TimeSigButtonEnabled(bool /*enabled*/) = 0;
    // A heads-up message shown `afterDelay` seconds from now for `displayTime` seconds.
    virtual void showInfoHUD(const std::string& /*title*/, const std::string& /*description*/,
                             double /*displayTime*/, double /*afterDelay*/) = 0;
    virtual void showHUDWithTitle(const std::string& /*title*/) = 0;
    virtual void hideHUDs() = 0;
};

// Alerts and the small views that set-up and the settings hooks change.
class ScreenChromeView {
  public:
    virtual ~ScreenChromeView() = default;
    // Actions in the order given.
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*buttons*/) = 0;
    // Which of the tweak buttons and the playlist's previous/next buttons show.
    virtual void showPrevNextItemButtons(bool /*show*/) = 0;
    virtual void setLockButtonOn(bool /*on*/) = 0;
    virtual void setBigNumbersAlpha(double /*alpha*/) = 0;
    virtual void setTempoAndPlayButtonAlpha(double /*alpha*/) = 0;
    virtual void updateStaticUI() = 0;
    virtual void updateMixer() = 0;
    virtual void flashTapTempoNumber(const std::string& /*text*/, double /*decay*/) = 0;
    // The diagnostics log as a page of text titled "System Log".
    virtual void showTextPage(const std::string& /*title*/, const std::string& /*text*/) = 0;
};

// Starting and stopping, as the transport offers it.
class MainScreenTransport {
  public:
    virtual ~MainScreenTransport() = default;
    virtual void toggleStartStop() = 0;
    virtual void start() = 0;
    virtual void stopBecauseOfEdit(bool /*byEdit*/) = 0;
    // A remote action 1-17 (1 start or stop, 4 and 5 tempo steps, 6 tap tempo).
    virtual void executeFunction(std::int64_t /*action*/) = 0;
    virtual void tempoTweakJumpWithDirectionUp(bool /*up*/) = 0;
    virtual void showTempoControllerWithFirstDigit(std::int64_t /*digit*/) = 0;
    virtual void editRhythm(std::int64_t /*line*/) = 0;
    // The repeats control: its picker, or leaving playlist mode.
    virtual void repeatsButtonTouched() = 0;
    virtual void setTempoWithValue(std::int64_t /*tempo*/) = 0;
    virtual bool engineIsPlaying() const = 0;
    // Whether playing also records the output (the play button shows it).
    virtual bool recordEnabled() const = 0;
    // The rhythm panels' own buttons (line 0 rhythm 1, 1 rhythm 2).
    virtual void muteTouched(std::int64_t /*line*/) = 0;
    virtual void timeSigButtonTouched(std::int64_t /*line*/) = 0;
    // The count-down timer's label opens the preset timer.
    virtual void callCountDownTimer() = 0;
    virtual void showSessionTimer() = 0;
    // The shuffle-lock strip: 0 the dice, 1 displace left, 2 displace right; its counter.
    virtual void shuffleStripButtonTouched(std::int64_t /*button*/) = 0;
    virtual void shuffleCounterTouched() = 0;
    // The tempo multiplier's label shows the loaded preset's multiplier again.
    virtual void updateMultiplierImage() = 0;
};

// Before the transport attaches: the controls start and change nothing.
class DetachedMainScreenTransport final : public MainScreenTransport {
  public:
    void toggleStartStop() override {}
    void start() override {}
    void stopBecauseOfEdit(bool) override {}
    void executeFunction(std::int64_t) override {}
    void tempoTweakJumpWithDirectionUp(bool) override {}
    void showTempoControllerWithFirstDigit(std::int64_t) override {}
    void editRhythm(std::int64_t) override {}
    void repeatsButtonTouched() override {}
    void setTempoWithValue(std::int64_t) override {}
    bool engineIsPlaying() const override { return {}; }
    bool recordEnabled() const override { return {}; }
    void muteTouched(std::int64_t) override {}
    void timeSigButtonTouched(std::int64_t) override {}
    void callCountDownTimer() override {}
    void showSessionTimer() override {}
    void shuffleStripButtonTouched(std::int64_t) override {}
    void shuffleCounterTouched() override {}
    void updateMultiplierImage() override {}
};

class MainScreenPort : public MainLayoutView,
                       public BottomBarView,
                       public NotationPlacementView,
                       public ScreenChromeView {};

// Before the widget attaches: the layout and its messages go nowhere (a 44-point bar, the library screen
// counted as there).
class DetachedMainScreenPort final : public MainScreenPort {
  public:
    double windowWidth() const override { return {}; }
    double windowHeight() const override { return {}; }
    LayoutInsets safeAreaInsets() const override { return {}; }
    double navBarHeight() const override { return 44; }
    bool libraryScreenExists() const override { return true; }
    void libraryConstraintLayout(bool) override {}
    void applyLayout(const MainLayoutFrames&, bool) override {}
    void fadeCoverAllView() override {}
    void loadMixer() override {}
    void layoutChanged() override {}
    void practiceEventEditorLayoutChanged() override {}
    double practiceEventEditorAlpha() const override { return {}; }
    bool mixerButtonIsOn() const override { return {}; }
    bool practiceEventPopOutButtonIsOn() const override { return {}; }
    void setVerticalDividerAlpha(double) override {}
    void fitCountDownTimerLabel() override {}
    void makeFirstResponder() override {}
    QuickLookPanel* quickLookPanel() override { return {}; }
    void setUpBottomBar(const std::string&) override {}
    void animateBottomBar(bool) override {}
    double bottomBarAlpha() const override { return {}; }
    void moveRhythmPanelsToFullScreen(bool) override {}
    void setFullScreenMetParentHidden(bool) override {}
    void setTranscribeViewHidden(bool) override {}
    void setMet0TimeSigButtonEnabled(bool) override {}
    void showInfoHUD(const std::string&, const std::string&, double, double) override {}
    void showHUDWithTitle(const std::string&) override {}
    void hideHUDs() override {}
    void presentAlert(const std::string&, const std::string&, std::vector<AlertChoice>) override {}
    void showPrevNextItemButtons(bool) override {}
    void setLockButtonOn(bool) override {}
    void setBigNumbersAlpha(double) override {}
    void setTempoAndPlayButtonAlpha(double) override {}
    void updateStaticUI() override {}
    void updateMixer() override {}
    void flashTapTempoNumber(const std::string&, double) override {}
    void showTextPage(const std::string&, const std::string&) override {}
};

}  // namespace tickora
