// The sticking swap table's rules without its widget. The user picks a source
// letter among those used on one sticking line and a destination among all
// nine sticking slots (the rest included), one of two exclusive actions (swap
// the two, or replace the source by the destination) and what to change (the
// letters on the line, the sound assignments of the two slots, or both). The
// table only collects the choice: "Swap" checks it and hands it to the editor,
// which applies it to the line (`Metronome::swapStickingsForLine`). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/tools/MetronomeHelpers.h"

namespace tickora {

class Metronome;

class SwapStickingsTableViewControllerDelegate {
  public:
    virtual ~SwapStickingsTableViewControllerDelegate() = default;
    virtual void swapStickingsViewControllerDidCancel() = 0;
    // line 0 sticking line 1, 1 sticking line 2.
    virtual void swapStickingsForLine(std::int64_t line, std::int64_t letterA, std::int64_t letterB,
                                      bool shouldSwapLetters, bool shouldSwapSounds, bool shouldReplace) = 0;
};

// What the editor sets before the table loads.
struct SwapStickingsInputs {
    std::int64_t initiatingLine = 0;
    std::shared_ptr<Metronome> metronome;
    std::vector<StickingLabel> usedSoundNamesAndTags;
};

class SwapStickingsModel {
  public:
    static constexpr const char* kTitle = "Swap Sounds";
    static constexpr const char* kSwapButtonTitle = "Swap";
    static constexpr const char* kInfoButtonTitle = "\u24D8";
    static constexpr const char* kHelpPageKey = "URL_HelpSwappingLettersSounds";
    static constexpr std::int64_t kHelpPage = 35;
    static constexpr const char* kActionFont = "Roruzaze-Rave";
    static constexpr double kActionFontSize = 12;
    static constexpr const char* kErrorTitle = "Whoops!";
    static constexpr const char* kErrorButton = "OK";
    static constexpr const char* kSameLetters = "Source and Destination letters are the same!";
    static constexpr const char* kNoAction = "Choose an Action (swap or replace A with B.)";
    static constexpr const char* kNothingToChange = "Choose what to change (Letter and/or Sound Assignment)";
    static constexpr const char* kTipItem = "SwapStickingsInfo";
    static constexpr const char* kTipTitle = "Learn More";
    static constexpr const char* kTipMessage =
        "Tap the \u24D8 button in the navigation bar to learn more about swapping sounds";
    // The rows and the four toggles, by tag.
    static constexpr int kSourceRow = 0;
    static constexpr int kDestinationRow = 1;
    static constexpr int kSwapActionTag = 123;
    static constexpr int kReplaceActionTag = 456;
    static constexpr int kLetterToggleTag = 1;
    static constexpr int kSoundToggleTag = 2;

    explicit SwapStickingsModel(SwapStickingsInputs inputs);

    void setDelegate(SwapStickingsTableViewControllerDelegate* delegate) {
        delegate_ = delegate;
    }  // not owned

    const SwapStickingsInputs& inputs() const { return inputs_; }
    const std::vector<StickingLabel>& sourceLetters() const { return inputs_.usedSoundNamesAndTags; }
    // All nine slots, the rest (0) included.
    const std::vector<StickingLabel>& destinationLetters() const { return allLetters_; }

    // A letter tapped in a row (kSourceRow or kDestinationRow).
    void buttonTappedForRow(int row, std::int64_t letter, const std::string& label);
    // One of the four toggles; the two actions exclude each other.
    void buttonTouched(int tag);
    bool isSelected(int tag) const;

    std::string swapActionTitle() const;
    std::string replaceActionTitle() const;
    std::int64_t sourceIndex() const { return mSourceIndex_; }
    std::int64_t destinationIndex() const { return mDestinationIndex_; }

    // Hands a valid choice to the delegate; otherwise answers the message the
    // "Whoops!" alert shows, and the screen stays.
    std::optional<std::string> swapPressed();
    void cancelPressed();

  private:
    SwapStickingsInputs inputs_;
    std::vector<StickingLabel> allLetters_;
    SwapStickingsTableViewControllerDelegate* delegate_ = nullptr;
    std::string mSourceLetter_;
    std::string mDestinationLetter_;
    std::int64_t mSourceIndex_ = 0;
    std::int64_t mDestinationIndex_ = 0;
    // A plain swap of the letters is what the screen is most often opened for.
    bool swapSelected_ = true;
    bool replaceSelected_ = false;
    bool letterSelected_ = true;
    bool soundSelected_ = false;
};

}  // namespace tickora
