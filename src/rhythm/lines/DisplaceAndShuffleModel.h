// The shift-and-randomize panel's rules without its widgets. It works on one
// rhythm's material (the rhythm, the sounds of its sticking lines, or its
// accents), shifting it a step left or right or randomizing it, with links
// that carry the sounds, the accents or the other rhythm along, and three
// locks of which at most one is on: the action the main screen then repeats
// every few repetitions. The panel changes no line itself: every request goes
// to the main screen, and every choice is written at once into the main
// screen's ShuffleDisplaceSettings, so it stays after Cancel (which restores
// the lines only). The net shifts shown in the label live only while the panel
// is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rhythm/lines/LinePanelPort.h"
#include "rhythm/tools/ShuffleDisplaceSettings.h"

namespace tickora {

class DisplaceAndShuffleViewControllerDelegate {
  public:
    virtual ~DisplaceAndShuffleViewControllerDelegate() = default;
    virtual void displaceForMet(std::int64_t met, bool toRight) = 0;
    virtual void shuffleRhythmForMet(std::int64_t met) = 0;
    virtual void shuffleSoundsForMet(std::int64_t met) = 0;
    virtual void shuffleAccentsForMet(std::int64_t met) = 0;
    virtual void shuffleAccentGroupsForMet(std::int64_t met) = 0;
    virtual void invertAccentsForMet(std::int64_t met, bool linkingMets) = 0;
    virtual void updateShuffleLockDisplay() = 0;
    virtual void showTipAboutShuffleLockWithText(const std::string& text) = 0;
    virtual void displaceAndShuffleViewControllerDidFinish() = 0;
    virtual void displaceAndShuffleViewControllerDidCancel() = 0;
};

struct DisplaceAndShuffleInputs {
    std::int64_t initiatingMet = 0;
    bool alignRight = false;
    bool containsSounds = false;
    bool containsAccents = false;
    bool canShuffleAccentGroups = false;
    // The loaded preset's second rhythm has no notes.
    bool met2IsEmpty = false;
};

class DisplaceAndShuffleModel {
  public:
    static constexpr double kMinWidth = 240;
    static constexpr double kMinHeight = 300;
    static constexpr const char* kHelpPageKey = "URL_HelpShiftRandomize";
    static constexpr const char* kDisabledSegmentTitle = "---";
    static constexpr const char* kShiftLockTitle = "Shift Lock";
    static constexpr const char* kShiftLockMessage = "Choose direction to lock";
    static constexpr const char* kShiftLeftAction = "\u2190";
    static constexpr const char* kShiftRightAction = "\u2192";

    enum class Link { accents, sounds, mets };
    enum class Lock { shuffle, displace, shuffleAccentGroup };

    // `settings` is the main screen's and outlives the panel.
    DisplaceAndShuffleModel(DisplaceAndShuffleViewControllerDelegate& delegate,
                            ShuffleDisplaceSettings& settings, const DisplaceAndShuffleInputs& inputs);

    void setView(LinePanelPort* view) { view_ = view; }
    void viewDidLoad();
    void viewDidAppear() { typeSelectorChanged(std::int64_t(settings_.page)); }

    std::int64_t initiatingMet() const { return inputs_.initiatingMet; }
    const DisplaceAndShuffleInputs& inputs() const { return inputs_; }
    const ShuffleDisplaceSettings& settings() const { return settings_; }
    std::int64_t page() const { return std::int64_t(settings_.page); }
    std::int64_t displaceAmountRhythm() const { return amountRhythm_; }
    std::int64_t displaceAmountAccents() const { return amountAccents_; }
    std::int64_t displaceAmount() const { return amount1_; }
    std::int64_t displaceAmount2() const { return amount2_; }
    bool lockOn(Lock lock) const { return locks_[int(lock)]; }
    bool linkOn(Link link) const;

    // What the panel shows.
    std::string titleText() const;
    std::string titleHelpText() const;
    // The material selector's segments ("---" when the line lacks the material).
    std::string typeSegmentTitle(std::int64_t segment) const;
    bool typeSegmentEnabled(std::int64_t segment) const;
    std::string linkMetsTitle() const;
    std::string shuffleButtonTitle() const;
    std::string displacementText() const;
    bool lineSelectorShown() const;
    bool linkToOtherMetShown() const { return !inputs_.met2IsEmpty; }
    bool linkAccentsShown() const;
    bool linkSoundsShown() const;
    bool invertButtonShown() const;
    bool shuffleAccentGroupsShown() const;
    std::vector<Reveal> reveals() const;

    void typeSelectorChanged(std::int64_t segment);
    void lineSelectorChanged(std::int64_t segment);
    // tag −1 left, +1 right.
    void displaceButtonTouched(std::int64_t step);
    void shuffleButtonTouched();
    void shuffleAccentGroups();
    void invertAccentsTouched();
    void linkButtonTouched(Link link);
    // After the lock button has flipped itself to `nowOn`.
    void lockButtonTouched(Lock lock, bool nowOn);
    void showHelpPage();
    void doneTouched();
    void hiddenDoneTouched() { doneTouched(); }
    void cancelTouched();

  private:
    // The shift lock is switched on with its direction, not before.
    void shiftLockDirectionChosen(DisplaceShuffleAction direction);
    void lockChanged();
    void changed();

    DisplaceAndShuffleViewControllerDelegate& delegate_;
    ShuffleDisplaceSettings& settings_;
    DisplaceAndShuffleInputs inputs_;
    LinePanelPort* view_ = nullptr;
    std::int64_t amountRhythm_ = 0;
    std::int64_t amountAccents_ = 0;
    std::int64_t amount1_ = 0;
    std::int64_t amount2_ = 0;
    bool locks_[3] = {false, false, false};
};

}  // namespace tickora
