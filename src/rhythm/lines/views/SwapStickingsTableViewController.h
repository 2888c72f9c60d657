// The sticking swap table on screen over SwapStickingsModel, pushed on the line
// editor's navigation stack: the source row (the letters used on the line),
// the destination row (all nine slots, the rest first), the two exclusive
// actions titled with the chosen letters in the sticking font, and the letter
// and sound toggles. Cancel on the left; "Swap" and "ⓘ" (the help page) on the
// right. Invalid choices answer a "Whoops!" alert and the table stays.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/StaticTableViewController.h"
#include "rhythm/lines/SwapStickingsModel.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/SegmentedStackView.h"

namespace tickora {

class SwapStickingsTableViewController : public StaticTableViewController, public SegmentedStackViewDelegate {
  public:
    static constexpr const char* kStoryboardIdentifier = "SwapStickingsTableViewController";

    SwapStickingsTableViewController(SwapStickingsInputs inputs,
                                     SwapStickingsTableViewControllerDelegate& delegate,
                                     std::function<void(const std::string&)> openHelpPage);

    SwapStickingsModel& model() { return model_; }
    SegmentedStackView* sourceLetterStack() const { return sourceLetterStack_; }
    SegmentedStackView* destinationLetterStack() const { return destinationLetterStack_; }
    PushButton* actionSwapButton() const { return actionSwapButton_; }
    PushButton* actionReplaceButton() const { return actionReplaceButton_; }
    PushButton* swapLetterButton() const { return swapLetterButton_; }
    PushButton* swapSoundButton() const { return swapSoundButton_; }
    TableViewCell* sourceCell() const { return sourceCell_; }
    TableViewCell* destinationCell() const { return destinationCell_; }
    TableViewCell* swapCell() const { return swapCell_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void buttonTappedForControl(SegmentedStackView& control, int tag, const std::string& name) override;
    void updateReplaceAndSwapButtonTitles();
    void buttonTouched(PushButton* button);
    void swapPressed();
    void cancelPressed() { model_.cancelPressed(); }
    void moreInfoPressed();
    void showErrorWithMessage(const std::string& message);

  private:
    TableViewCell* letterCell(const char* name, SegmentedStackView*& stack, int rowTag);
    PushButton* toggle(QWidget* parent, const char* name, int tag, const std::string& title);
    void refreshToggles();

    SwapStickingsModel model_;
    std::function<void(const std::string&)> openHelpPage_;
    SegmentedStackView* sourceLetterStack_ = nullptr;
    SegmentedStackView* destinationLetterStack_ = nullptr;
    PushButton* actionSwapButton_ = nullptr;
    PushButton* actionReplaceButton_ = nullptr;
    PushButton* swapLetterButton_ = nullptr;
    PushButton* swapSoundButton_ = nullptr;
    TableViewCell* sourceCell_ = nullptr;
    TableViewCell* destinationCell_ = nullptr;
    TableViewCell* swapCell_ = nullptr;
};

}  // namespace tickora
