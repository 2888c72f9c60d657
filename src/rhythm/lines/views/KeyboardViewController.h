// The melodic keyboard panel of the line editor: the slide-in scale picker on
// the left, the horizontally scrolling six-octave keyboard (white keys below,
// black keys over their upper half, 30 pt per semitone), and the controls: the
// instrument choice, audition, add, rest and the scale picker button. The rules
// are KeyboardModel's; the keys are built the first time the panel is shown.
#pragma once

#include <QScrollArea>

#include <memory>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/KeyboardModel.h"
#include "rhythm/lines/ScalePickerModel.h"

namespace tickora {

class KeyboardButton;
class PushButton;
class ScalePickerViewController;
class SegmentedControl;

class KeyboardViewController : public ViewController,
                               public KeyboardPort,
                               public ScalePickerViewControllerDelegate {
  public:
    static constexpr int kKeyboardHeight = 180;
    static constexpr int kControlsWidth = 170;

    explicit KeyboardViewController(std::unique_ptr<KeyboardModel> model);
    ~KeyboardViewController() override;
    // Over the bundled samples, the scale table and the user defaults.
    static std::shared_ptr<KeyboardViewController> instantiateFromStoryboard();

    KeyboardModel& model() { return *model_; }
    void setDelegate(KeyboardViewControllerDelegate* delegate) { model_->setDelegate(delegate); }
    void setKeyIndex(std::int64_t key) { model_->setKeyIndex(key); }
    void setScaleIndex(std::int64_t scale) { model_->setScaleIndex(scale); }
    void doHeavyLoading();
    void flashKeyboardButtonWithSoundNum(std::int64_t n, bool play, bool scroll) {
        model_->flashKeyboardButtonWithSoundNum(n, play, scroll);
    }

    // The parts.
    const std::vector<KeyboardButton*>& arrayOfKeyboardKeys() const { return keys_; }
    QScrollArea* keyboardScrollView() const { return scroll_; }
    QWidget* keyboardContent() const { return content_; }
    std::shared_ptr<ScalePickerViewController> scalePicker() const { return picker_; }
    PushButton* auditionButton() const { return auditionButton_; }
    PushButton* addButton() const { return addButton_; }
    PushButton* restButton() const { return restButton_; }
    PushButton* scalePickerButton() const { return scaleButton_; }
    SegmentedControl* instrumentSelector() const { return instrument_; }

    void loadView() override;
    void viewDidLoad() override;

    // KeyboardPort
    void flashKey(std::int64_t index) override;
    void playSampleNamed(const std::string& file, double volume) override;
    void applyMarks(const std::vector<KeyMark>& marks) override;
    void setAuditionTitle(const std::string& title) override;
    void setAddButtonVisible(bool visible) override;
    void showAuditionHint(const std::string& title, const std::string& message,
                          std::function<void()> acknowledged) override;
    double contentOffset() const override;
    double visibleWidth() const override;
    void scrollTo(double offset) override;
    void setScalePickerOpen(bool open) override;

    // ScalePickerViewControllerDelegate
    void setScaleWithKey(std::int64_t key, std::int64_t scale, bool playingSounds) override {
        model_->setScaleWithKey(key, scale, playingSounds);
    }
    void hideScalePicker() override { model_->hideScalePicker(); }

  protected:
    void makeKeyboard();
    void layOutPicker(double offset);

    std::unique_ptr<KeyboardModel> model_;
    std::shared_ptr<ScalePickerViewController> picker_;
    QWidget* pickerHolder_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    PushButton* auditionButton_ = nullptr;
    PushButton* addButton_ = nullptr;
    PushButton* restButton_ = nullptr;
    PushButton* scaleButton_ = nullptr;
    SegmentedControl* instrument_ = nullptr;
    std::vector<KeyboardButton*> keys_;
    Animation slide_;
    double pickerOffset_ = -KeyboardModel::kScalePickerWidth;
};

}  // namespace tickora
