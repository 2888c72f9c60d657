// The custom tuplet picker: wheels for x and y (and, for the saved-rhythms
// panel, the note type) with a preview button that enters the tuplet. The
// rules are CustomNoteGroupModel's; this view shows its wheels and preview and
// reports through the model. Closing it by any path reports the final numbers.
#pragma once

#include <QLabel>

#include <functional>
#include <memory>

#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/CustomNoteGroupModel.h"
#include "rhythm/tools/views/RhythmPaletteButton.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class CustomNoteGroupViewController : public ViewController,
                                      public PickerViewDataSource,
                                      public PickerViewDelegate {
  public:
    static constexpr const char* kStoryboardIdentifier = "CustomNoteGroupViewController";
    static constexpr int kPopoverWidth = 180;
    static constexpr int kPopoverHeight = 220;

    CustomNoteGroupViewController();
    ~CustomNoteGroupViewController() override;
    static std::shared_ptr<CustomNoteGroupViewController> instantiateFromStoryboard();

    CustomNoteGroupModel& model() { return model_; }
    void setDelegate(CustomNoteGroupViewControllerDelegate* delegate) { model_.setDelegate(delegate); }
    // A delegate the picker keeps for its own life (openers that are not objects).
    void setOwnedDelegate(std::unique_ptr<CustomNoteGroupViewControllerDelegate> delegate);
    void initialRate(std::int64_t x, std::int64_t y, std::int64_t noteType) { model_.initialRate(x, y, noteType); }
    void setCalledByTempoEntry(bool called) { model_.setCalledByTempoEntry(called); }
    void setCalledByPolyrhythmCreator(bool called) { model_.setCalledByPolyrhythmCreator(called); }
    std::int64_t topNumber() const { return model_.topNumber(); }
    std::int64_t bottomNumber() const { return model_.bottomNumber(); }

    // Shows the picker as a 180 × 220 popover pointing at `anchor`.
    void presentAsPopoverFrom(ViewController& presenter, QWidget* anchor);

    PickerView* ratePicker() const { return ratePicker_; }
    PickerView* numNotesPicker() const { return numNotesPicker_; }
    PickerView* noteTypePicker() const { return noteTypePicker_; }
    QLabel* colonLabel() const { return colonLabel_; }
    RhythmPaletteButton* customRateButton() const { return customRateButton_; }
    PushButton* doneButton() const { return doneButton_; }
    QLabel* explanationLabel() const { return explanationLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void buttonPressed() { model_.buttonPressed(); }
    void doneTouched() { model_.doneTouched(); }

    // The wheels.
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    std::string titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    double rowHeightForComponent(PickerView& picker, int component) override;

  private:
    CustomNoteGroupModel::Wheel wheelOf(const PickerView& picker) const;
    void updateButton();

    CustomNoteGroupModel model_;
    std::unique_ptr<CustomNoteGroupViewControllerDelegate> ownedDelegate_;
    bool shown_ = false;
    PickerView* ratePicker_ = nullptr;
    PickerView* numNotesPicker_ = nullptr;
    PickerView* noteTypePicker_ = nullptr;
    QLabel* colonLabel_ = nullptr;
    RhythmPaletteButton* customRateButton_ = nullptr;
    PushButton* doneButton_ = nullptr;
    QLabel* explanationLabel_ = nullptr;
};

}  // namespace tickora
