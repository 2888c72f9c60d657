// The older polyrhythm entry panel: the two rates as an x:y ratio in the
// custom note-group picker, the time signature following y (y/4) or picked by
// hand, and three on/off buttons (voice counting, grid, automatic time
// signature). It only collects the values; Done hands them to its delegate,
// which builds the lines and dismisses the panel. The rates and the voice and
// grid states are remembered in the user defaults; the automatic time
// signature is on whenever the panel loads.
#pragma once

#include <QLabel>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "rhythm/lines/CustomNoteGroupModel.h"
#include "rhythm/tools/views/TimeSignaturePickerViewController.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"

namespace tickora {

class CustomNoteGroupViewController;
class CustomTextOnOffButton;

class PolyrhythmViewControllerDelegate {
  public:
    virtual ~PolyrhythmViewControllerDelegate() = default;
    virtual void PolyrhythmViewControllerDidFinishWithRate1(std::int64_t rate1, std::int64_t rate2,
                                                            bool useGrid, bool useVoice,
                                                            std::int64_t timeSigTop,
                                                            std::int64_t timeSigBottom) = 0;
    virtual void PolyrhythmViewControllerDidCancel() = 0;
};

class PolyrhythmViewController : public ViewController,
                                 public Storyboarded<PolyrhythmViewController>,
                                 public CustomNoteGroupViewControllerDelegate {
  public:
    static constexpr const char* storyboardName = "PresetsPlaylistsStoryboard";
    static std::shared_ptr<PolyrhythmViewController> instantiateObjc() { return instantiate(); }

    PolyrhythmViewController();
    ~PolyrhythmViewController() override;

    std::weak_ptr<PolyrhythmViewControllerDelegate> delegate;
    std::int64_t timeSigTop = 4;
    std::int64_t timeSigBottom = 4;

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void voiceButtonTouched();
    void gridButtonTouched();
    void autoSigButtonTouched();
    void done();
    void cancel();
    void updateTimeSig();
    void updateVisible();

    // "st", "nd", "rd" or "th" for a number (11-13 and 100 on take "th").
    static std::string suffixFor(std::int64_t number);
    // What Done will build, for x:y with the grid on or off.
    static std::string explanationFor(std::int64_t x, std::int64_t y, bool grid);

    // As the note-group picker's delegate.
    void customNoteGroupRateNumberChangedTo(std::int64_t x) override;
    void customNoteGroupBottomNumberChangedTo(std::int64_t y) override;
    // The polyrhythm takes its x:y from the two numbers alone: the note type, a
    // previewed group and the picker's closing change nothing here.
    void noteTypeChangedTo(std::int64_t) override {}
    void addListEntry(const Value&, std::int64_t) override {}
    void customNoteGroupViewControllerFinished(std::int64_t, std::int64_t, std::int64_t) override {}
    // As the time-signature picker's delegate (through a forwarder it holds weakly).
    void timeSigChangedToTop(std::int64_t top, std::int64_t bottom);

    // Tests read these.
    CustomTextOnOffButton* voiceCountButton() const { return voiceCountButton_; }
    CustomTextOnOffButton* gridButton() const { return gridButton_; }
    CustomTextOnOffButton* autoTimeSigButton() const { return autoTimeSigButton_; }
    QLabel* gridExplanationLabel() const { return gridExplanationLabel_; }
    QWidget* timeSigParentView() const { return timeSigParentView_; }
    QWidget* explanationParentView() const { return explanationParentView_; }
    QWidget* notePickerParentView() const { return notePickerParentView_; }
    const std::shared_ptr<CustomNoteGroupViewController>& customNotePicker() const {
        return customNotePicker_;
    }
    const std::shared_ptr<TimeSignaturePickerViewController>& timeSigPicker() const { return timeSigPicker_; }

  private:
    struct TimeSigForwarder;

    QWidget* controlsView_ = nullptr;
    QWidget* mainStackView_ = nullptr;
    CustomTextOnOffButton* voiceCountButton_ = nullptr;
    CustomTextOnOffButton* gridButton_ = nullptr;
    CustomTextOnOffButton* autoTimeSigButton_ = nullptr;
    QLabel* gridExplanationLabel_ = nullptr;
    QWidget* gridButtonStackView_ = nullptr;
    QWidget* notePickerParentView_ = nullptr;
    QWidget* timeSigParentView_ = nullptr;
    QWidget* explanationParentView_ = nullptr;
    std::shared_ptr<CustomNoteGroupViewController> customNotePicker_;
    std::shared_ptr<TimeSignaturePickerViewController> timeSigPicker_;
    std::shared_ptr<TimeSigForwarder> forwarder_;
};

}  // namespace tickora
