// The tempo keypad's rules, without Qt: a page that edits a tempo (whole BPM, an
// optional decimal portion and the note value the tempo counts) and doubles as a
// plain number picker for repeats and repetitions. The caller configures it,
// gives it a starting value and a completion, and hears one result per Done,
// Cancel or close, or one per change while the page is pinned.
//
// Typing follows a calculator with a short memory: the first key replaces the
// starting value; three digits make an entry, and the next digit starts a new
// one; two seconds after the second digit (or a decimal digit) the entry is
// complete, so the next digit starts afresh. After the decimal point, digits
// fill tenths then hundredths; a 0 right after the point makes ".0x".
//
// The widget (main/screen's TempoEntryViewController) shows what the model
// reports through `TempoEntryView` and forwards its keys, its nudge buttons,
// the classical tempo strip and the custom-tuplet editor here. Timers run on
// the main queue, so tests drive the two-second rule with virtual time.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TapTempo.h"
#include "platform/DispatchTimer.h"
#include "platform/Value.h"

namespace tickora {

class TempoEntryModel;

// Who opened the keypad (also the tempo setter's caller codes); other screens
// use codes of their own, which come back unchanged.
inline constexpr std::int64_t kTempoCallerMainScreen = 0;
inline constexpr std::int64_t kTempoCallerRepeatsPicker = 20000;
inline constexpr std::int64_t kTempoCallerShuffleLockRepetitions = 20001;
inline constexpr std::int64_t kTempoCallerLibrary = 20002;

// The digit keys' tags: digit = tag − 100.
inline constexpr std::int64_t kTempoDigitTag0 = 100;

inline constexpr std::int64_t kCustomTempoMultiplierType = 7;

inline constexpr const char* kDefault_fullScreenTempoEntryOnIpad = "kDefault_fullScreenTempoEntryOnIpad";
inline constexpr const char* kTempoEntryPinnedHUD = "Pinned";
inline constexpr const char* kTempoEntryUnpinnedHUD = "Unpinned";
inline constexpr const char* kPinKeypadTitle = "Pin Keypad";
inline constexpr const char* kUnpinKeypadTitle = "Unpin Keypad";
inline constexpr const char* kShowAsFullScreenTitle = "Show As Full Screen";
inline constexpr const char* kShowAsPopupTitle = "Show As Popup";
inline constexpr const char* kFullScreenInfoTitle = "Full Screen";
inline constexpr const char* kFullScreenInfoText =
    "Next time you open the Tempo Entry page, it will be full screen";
inline constexpr const char* kPopUpInfoTitle = "Pop-Up";
inline constexpr const char* kPopUpInfoText = "Next time you open the Tempo Entry page it will be a pop-up";

// One result of the page.
struct TempoEntryResult {
    bool cancelled = false;
    std::int64_t calledBy = 0;
    std::int64_t tempo = 0;
    std::int64_t decimalPortion = 0;
    std::int64_t multiplierType = 0;
    bool multiplierDidChange = false;
    // The custom multiplier's record (type 7); empty for the other types.
    Array multiplierComponents;
    bool shouldTogglePlayState = false;
    bool closeTempoWindow = false;
};

// What the page's extra key is, by the first rule that matches.
enum class TempoEntryExtraKey { hidden, loopForever, classicalIncrease, oneHundredPercent, tapTempo };

// A caller that wants to hear of Cancel apart from the completion.
class TempoEntryDelegate {
  public:
    virtual ~TempoEntryDelegate() = default;
    virtual void tempoEntryViewControllerDidCancel(TempoEntryModel& /*keypad*/) = 0;
};

// What the model asks of the page that shows it (TempoEntryViewController).
class TempoEntryView {
  public:
    virtual ~TempoEntryView() = default;
    // The value as typed: "", "96", "8.", "8.0", "8.05".
    virtual void setTempoDisplayText(const std::string& /*text*/) = 0;
    // The beat length of the value ("500ms"), under the display.
    virtual void setMillisecondsText(const std::string& /*text*/) = 0;
    // The classical strip follows the value (when it is shown).
    virtual void classicalSelectorDidSetTempo(std::int64_t /*tempo*/) = 0;
    // While an entry is being typed the display's border takes the highlight colour.
    virtual void setTempoDisplayHighlighted(bool /*highlighted*/) = 0;
    virtual void setDotKeyEnabled(bool /*enabled*/) = 0;
    virtual void setMultiplierLabel(const std::string& /*label*/) = 0;
    // Done shows the play or stop symbol for the engine's state, or its title "DONE".
    virtual void setDoneKeyAsPlayKey(bool /*asPlayKey*/, bool /*playing*/) = 0;
    virtual void flashDoneKey(double /*seconds*/) = 0;
    // A short message over the page.
    virtual void showHUD(const std::string& /*title*/, double /*seconds*/) = 0;
    // A message that stays until its OK button is pressed.
    virtual void showInfoWithOkButton(const std::string& /*title*/, const std::string& /*text*/) = 0;
    // The menu of note values, in the order given; a choice comes back through
    // tempoMultiplierViewControllerDidSetMultiplerType.
    virtual void presentMultiplierMenu(const std::vector<std::int64_t>& /*types*/) = 0;
    // The custom-tuplet editor over the multiplier key; its numbers come back
    // through the custom-tuplet delegate calls.
    virtual void presentCustomTupletEditor(std::int64_t /*top*/, std::int64_t /*bottom*/,
                                           std::int64_t /*noteType*/) = 0;
    // The list of tempo words; a choice comes back through tempoWordChosenWithIndex.
    virtual void presentTempoWordsPopUp(const std::vector<std::string>& /*words*/) = 0;
    virtual void playTapTempoSound() = 0;
    // The engine plays.
    virtual bool isPlaying() = 0;
};

// Until a keypad page shows the model: nothing is drawn, and the keypad plays no tap sound and reads as
// stopped.
class DetachedTempoEntryView final : public TempoEntryView {
  public:
    void setTempoDisplayText(const std::string&) override {}
    void setMillisecondsText(const std::string&) override {}
    void classicalSelectorDidSetTempo(std::int64_t) override {}
    void setTempoDisplayHighlighted(bool) override {}
    void setDotKeyEnabled(bool) override {}
    void setMultiplierLabel(const std::string&) override {}
    void setDoneKeyAsPlayKey(bool, bool) override {}
    void flashDoneKey(double) override {}
    void showHUD(const std::string&, double) override {}
    void showInfoWithOkButton(const std::string&, const std::string&) override {}
    void presentMultiplierMenu(const std::vector<std::int64_t>&) override {}
    void presentCustomTupletEditor(std::int64_t, std::int64_t, std::int64_t) override {}
    void presentTempoWordsPopUp(const std::vector<std::string>&) override {}
    void playTapTempoSound() override {}
    bool isPlaying() override { return {}; }
};

class TempoEntryModel : public engine::TapTempoDelegate,
                        public std::enable_shared_from_this<TempoEntryModel> {
  public:
    using Completion = std::function<void(const TempoEntryResult&)>;

    static constexpr double kEntrySeconds = 2.0;
    static constexpr double kAutomaticDoneDelay = 0.15;
    static constexpr double kLockHUDSeconds = 1.0;
    // A pinned page applies typed values only from here: the first digits of a
    // three-digit tempo would otherwise play as tempos of their own.
    static constexpr std::int64_t kLowestPinnedTempo = 26;
    static constexpr std::int64_t kMaximumTempo = 2000;

    TempoEntryModel();
    ~TempoEntryModel() override;
    TempoEntryModel(const TempoEntryModel&) = delete;
    TempoEntryModel& operator=(const TempoEntryModel&) = delete;

    // ------------------------------------------------------------ configuration
    std::int64_t tempoValue = 0;
    std::int64_t tempoDecimalPortion = 0;
    std::int64_t calledBy = kTempoCallerMainScreen;
    std::int64_t firstTempoDigit = 0;
    std::int64_t multiplierType = 0;
    std::optional<Array> customMultiplierComponents;
    bool turnDoneButtonIntoPlayButton = false;
    bool showNoteValueUI = false;
    bool showLoopForeverButton = false;
    std::string loopForeverButtonTitle;
    bool showClassicalIncreaseButton = false;
    bool show100PercentButton = false;
    bool hideTapTempoButton = false;
    bool settingTempoCanLockPage = false;
    std::string title;
    Completion completionBlock;
    // Not owned; cleared by its owner before it goes.
    TempoEntryDelegate* delegate = nullptr;
    // The decimal-point key is offered only with the decimal setting on.
    bool decimalTempoEnabled = false;
    bool playTapSound = false;
    // On a tablet the page offers full screen.
    bool isTablet = true;

    // Not owned: the page, while it exists.
    void setView(TempoEntryView* view) { view_ = view ? view : &noView_; }

    // ------------------------------------------------------------ page life
    void viewDidLoad();
    void viewDidAppear();
    void viewDidDisappear();

    // ------------------------------------------------------------ keys
    void tempoDigitClicked(std::int64_t tag);
    void dotButtonTouched();
    void backSpace();
    void nudgeTempoUp(bool up);
    void tempoTweakStepWithDirectionUp(bool up) { nudgeTempoUp(up); }
    void tempoTweakJumpWithDirectionUp(bool up);
    void tempoTap();
    void loopForever();
    void classicalIncrements();
    void oneHundredPercent();

    // ------------------------------------------------------------ pickers
    void classicalTempoLabelsSetTempoTo(std::int64_t tempo);
    void showTempoWordsPopUp();
    void tempoWordChosenWithIndex(int index);
    void noteTypeButtonTouched();
    void tempoMultiplierViewControllerDidSetMultiplerType(std::int64_t type);
    void customRateButtonTouched();
    void customNoteGroupRateNumberChangedTo(std::int64_t top);
    void customNoteGroupBottomNumberChangedTo(std::int64_t bottom);
    void noteTypeChangedTo(std::int64_t noteType);
    void updateMultiplierType(std::int64_t type, const std::optional<Array>& components);
    void updateCustomMultiplierComponents();

    // ------------------------------------------------------------ pinning
    void toggleLock();
    // Flips the full-screen setting; the next opening follows it.
    void toggleFullScreen();
    // The ellipsis menu's items, in order (only on a page that can be pinned).
    std::vector<std::string> ellipsisMenuTitles() const;
    void flashButtonWithDecay(double seconds);

    // ------------------------------------------------------------ results
    enum class Sender { none, doneKey, page };
    void done(Sender sender);
    void updateTempoWithoutClosing();
    void cancel();

    // ------------------------------------------------------------ tap tempo
    void tapTempoDetectedTempo(int tempo) override;
    void tapTempoReadyToPlayWithTempo(int) override {}
    void tapTempoTapsRemainingBeforePlay(int) override {}

    // ------------------------------------------------------------ reading
    static std::int64_t tempoInBounds(std::int64_t tempo);
    // "q=", "q.=", "e=" … "C=", "e.=".
    static std::string multiplierLabel(std::int64_t type);
    // The multiplier menu's order: s, e, e., q, q., h, h., w, C.
    static const std::vector<std::int64_t>& multiplierMenuTypes();
    std::string tempoDisplayText() const;
    TempoEntryExtraKey extraKey() const;
    std::string extraKeyTitle() const;
    bool dotKeyVisible() const { return showNoteValueUI && decimalTempoEnabled; }
    bool millisecondsVisible() const;
    bool classicalSelectorVisible() const;
    bool isPinned() const { return mThisPageIsLockedToStayUp; }
    bool isFullScreenSet() const;
    std::int64_t digitCount() const { return digitCount_; }
    bool decimalDot() const { return decimalDot_; }
    bool multiplierTypeDidChange() const { return multiplierTypeDidChange_; }
    std::int64_t tempoValueWas() const { return tempoValueWas_; }
    std::int64_t customMultiplierTopNumber() const { return customTop_; }
    std::int64_t customMultiplierBottomNumber() const { return customBottom_; }
    std::int64_t customMultiplierNoteType() const { return customNoteType_; }
    engine::TapTempo& tapTempo() { return tapTempo_; }

  private:
    void resetDigitEntry();
    void flagToClearTempoWithNextDigit() { digitCount_ = 4; }
    void resetDecimal();
    void updateTempoDisplay();
    void restartEntryTimer();
    void stopEntryTimer();
    void keepCustomNumbersInRange();
    void report(const TempoEntryResult& result);
    TempoEntryResult currentResult() const;
    void showDoneKey();

    TempoEntryView* view_;
    DetachedTempoEntryView noView_;
    engine::TapTempo tapTempo_;
    bool multiplierTypeDidChange_ = false;
    std::int64_t customTop_ = 4;
    std::int64_t customBottom_ = 4;
    std::int64_t customNoteType_ = 4;
    std::int64_t tempoValueWas_ = 0;
    // What Cancel puts back beside the value.
    std::int64_t decimalPortionWas_ = 0;
    std::int64_t multiplierTypeWas_ = 0;
    std::optional<Array> componentsWas_;
    std::int64_t digitCount_ = 0;
    bool decimalDot_ = false;
    bool leadingDecimal0Entered_ = false;
    std::shared_ptr<DispatchTimer> timer_;
    bool mShouldUpdateOnDisappear = true;
    bool mButtonsHaveBeenTouched = false;
    bool mThisPageIsLockedToStayUp = false;
    CancelToken alive_;
};

}  // namespace tickora
