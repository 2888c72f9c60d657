// The rhythm palette: the note-value wheel with its dot button, seven group
// buttons (1, 2, 3, 4, 6, 8 notes and a rest), the custom X button with its
// count wheel, delete, and the button that reveals the saved rhythms. The
// rules are RhythmPaletteModel's; this view shows what it reports and forwards
// every tap, long press and wheel choice to it. The line editor hosts it as a
// child and is its delegate.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"
#include "rhythm/tools/RhythmPaletteModel.h"
#include "rhythm/tools/views/RhythmPaletteButton.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class RhythmPaletteViewController : public ViewController,
                                    public RhythmPaletteView,
                                    public PickerViewDataSource,
                                    public PickerViewDelegate {
  public:
    static constexpr const char* kStoryboardName = "PresetsPlaylistsStoryboard";

    RhythmPaletteViewController();
    ~RhythmPaletteViewController() override;
    static std::shared_ptr<RhythmPaletteViewController> instantiateObjc();

    RhythmPaletteModel& model() { return model_; }
    void setDelegate(RhythmPaletteViewControllerDelegate* delegate) { model_.setDelegate(delegate); }
    void setTimeSigTop(std::int64_t top) { model_.setTimeSigTop(top); }
    void setTimeSigBottom(std::int64_t bottom) { model_.setTimeSigBottom(bottom); }
    void keyboardLetterOrNumberPressed(const std::string& key) { model_.keyboardLetterOrNumberPressed(key); }

    // The outlets.
    PickerView* parentNotePicker() const { return parentNotePicker_; }
    PickerView* xRatePicker() const { return xRatePicker_; }
    QWidget* xRateBGView() const { return xRateBGView_; }
    PushButton* dotButton() const { return dotButton_; }
    PushButton* delButton() const { return delButton_; }
    PushButton* revealSavedRhythmsButton() const { return revealSavedRhythmsButton_; }
    // The group buttons in model order (1, 2, 3, 4, 6, 8, rest); rateX apart.
    RhythmPaletteButton* rhythmButton(std::size_t index) const { return rhythmButtons_.at(index); }
    RhythmPaletteButton* rate4() const { return rhythmButtons_[3]; }
    RhythmPaletteButton* rateX() const { return rateX_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // RhythmPaletteView
    void redrawRhythmButton(std::size_t index, const PaletteButtonContent& content) override;
    void redrawCustomXButton(const PaletteButtonContent& content, bool customPickerHidden) override;
    void showNoteValueRow(int row, bool dotted) override;
    void showCustomCountRow(int row) override;
    void flashRhythmButton(std::size_t index) override;

    // The two wheels.
    int numberOfRowsInComponent(PickerView& picker, int component) override;
    std::string titleForRow(PickerView& picker, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;
    double rowHeightForComponent(PickerView& picker, int component) override;

  private:
    RhythmPaletteModel model_;
    PickerView* parentNotePicker_ = nullptr;
    PickerView* xRatePicker_ = nullptr;
    QWidget* xRateBGView_ = nullptr;
    PushButton* dotButton_ = nullptr;
    PushButton* delButton_ = nullptr;
    PushButton* revealSavedRhythmsButton_ = nullptr;
    std::array<RhythmPaletteButton*, 7> rhythmButtons_{};
    RhythmPaletteButton* rateX_ = nullptr;
};

// Shows `content` on a palette-style button and redraws it.
void applyPaletteButtonContent(RhythmPaletteButton& button, const PaletteButtonContent& content);

}  // namespace tickora
