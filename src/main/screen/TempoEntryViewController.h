// The tempo keypad page: the value as typed with its note value and beat length,
// the nudge buttons around the classical tempo strip, the extra key (tap tempo,
// Loop, Standard or 100%) beside the decimal point, and the keys [1 2 3] [4 5 6]
// [7 8 9] [⌫ 0 Done]. The rules are TempoEntryModel's; this page shows what the
// model reports and forwards every key, button, strip and menu to it.
//
// Two layouts: tall (the display above the keys) and wide (the display and the
// controls left of the keys), chosen by the page's own shape, since on the
// desktop the page is a popover or a window of any size. Keys are equal cells
// with 5-point gaps.
#pragma once

#include <QLabel>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>
#include <memory>

#include "engine/views/ClassicalTempoSelector.h"
#include "main/state/TempoEntryModel.h"
#include "platform/ui/ViewController.h"
#include "ui/controls/NumberPickerView.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/TempoTweakButton.h"

namespace tickora {

// Where each part of the page goes for a size.
struct TempoKeypadLayout {
    static constexpr double kGap = 5;
    static constexpr double kMargin = 10;

    bool wide = false;
    QRectF multiplier, display, milliseconds;
    QRectF nudgeDown, strip, nudgeUp;
    QRectF extraKey, dotKey;
    // Row by row: 1 2 3 / 4 5 6 / 7 8 9 / backspace 0 Done.
    std::array<QRectF, 12> keys;

    // Wide when the page is more than one and a half times as wide as tall.
    static TempoKeypadLayout forSize(QSizeF size);
};

// The custom-tuplet editor belongs to the rhythm-line editors; they register
// how to show it. It reports its numbers through the three setters.
struct CustomTupletEditorRequest {
    std::int64_t top = 4, bottom = 4, noteType = 4;
    std::function<void(std::int64_t)> topChanged, bottomChanged, noteTypeChanged;
};
using CustomTupletEditorPresenter =
    std::function<void(ViewController& from, QWidget* anchor, CustomTupletEditorRequest request)>;

class TempoEntryViewController : public ViewController,
                                 public TempoEntryView,
                                 public TempoTweakButtonDelegate,
                                 public engine::ClassicalTempoSelectorDelegate {
  public:
    static constexpr int kPopoverWidth = 320;
    static constexpr int kPopoverHeight = 480;
    // The classical strip is drawn again this long after the layout changed.
    static constexpr double kStripRedrawDelay = 0.3;

    explicit TempoEntryViewController(std::shared_ptr<TempoEntryModel> model);
    ~TempoEntryViewController() override;

    // Embeds the page in a navigation controller and presents it from `presenter`:
    // a 320 × 480 popover at `anchor`, or full screen.
    static std::shared_ptr<TempoEntryViewController> presentFrom(ViewController& presenter, QWidget* anchor,
                                                                 std::shared_ptr<TempoEntryModel> model,
                                                                 bool fullScreen);
    static void setCustomTupletEditorPresenter(CustomTupletEditorPresenter presenter);
    // Registers the page as the named keypad screen other subsystems' pages open.
    static void registerScreen();

    TempoEntryModel& model() { return *model_; }
    // Whether the engine plays, for the play key's symbol.
    void setIsPlayingReader(std::function<bool()> reader) { isPlayingReader_ = std::move(reader); }

    // ------------------------------------------------------------ the view's parts
    QLabel* tempoDisplay() const { return tempoDisplay_; }
    PushButton* noteTypeButton() const { return noteTypeButton_; }
    QLabel* milliseconds() const { return milliseconds_; }
    engine::ClassicalTempoSelector* classicalTempoLabels() const { return strip_; }
    TempoTweakButton* nudgeDownButton() const { return nudgeDown_; }
    TempoTweakButton* nudgeUpButton() const { return nudgeUp_; }
    PushButton* tapTempoButton() const { return extraKey_; }
    PushButton* dotButton() const { return dotKey_; }
    // A digit key by its tag (100 to 109).
    NumberButton* digitKey(std::int64_t tag) const;
    NumberButton* buttonBackSpace() const { return backSpace_; }
    PushButton* buttonDone() const { return done_; }
    bool doneKeyIsPlayKey() const { return doneIsPlayKey_; }
    bool highlighted() const { return highlighted_; }
    const TempoKeypadLayout& layout() const { return layout_; }

    // ------------------------------------------------------------ life
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The page's keys: digits, Escape, Return, Backspace, Space, the arrows, "T", ".".
    bool handleKey(int key, const QString& text);
    void relayout();

    // ------------------------------------------------------------ TempoEntryView
    void setTempoDisplayText(const std::string& text) override;
    void setMillisecondsText(const std::string& text) override;
    void classicalSelectorDidSetTempo(std::int64_t tempo) override;
    void setTempoDisplayHighlighted(bool highlighted) override;
    void setDotKeyEnabled(bool enabled) override;
    void setMultiplierLabel(const std::string& label) override;
    void setDoneKeyAsPlayKey(bool asPlayKey, bool playing) override;
    void flashDoneKey(double seconds) override;
    void showHUD(const std::string& title, double seconds) override;
    void showInfoWithOkButton(const std::string& title, const std::string& text) override;
    void presentMultiplierMenu(const std::vector<std::int64_t>& types) override;
    void presentCustomTupletEditor(std::int64_t top, std::int64_t bottom, std::int64_t noteType) override;
    void presentTempoWordsPopUp(const std::vector<std::string>& words) override;
    void playTapTempoSound() override;
    bool isPlaying() override { return isPlayingReader_ ? isPlayingReader_() : false; }

    // ------------------------------------------------------------ delegates
    void tempoTweakStepWithDirectionUp(bool up) override { model_->tempoTweakStepWithDirectionUp(up); }
    void tempoTweakJumpWithDirectionUp(bool up) override { model_->tempoTweakJumpWithDirectionUp(up); }
    void classicalTempoLabelsSetTempoTo(int tempo) override { model_->classicalTempoLabelsSetTempoTo(tempo); }
    void showTempoWordsPopUp() override { model_->showTempoWordsPopUp(); }

  private:
    void buildNavigationItems();
    void extraKeyPressed();
    void applyDisplayBorder();

    std::shared_ptr<TempoEntryModel> model_;
    std::function<bool()> isPlayingReader_;
    QLabel* tempoDisplay_ = nullptr;
    PushButton* noteTypeButton_ = nullptr;
    QLabel* milliseconds_ = nullptr;
    engine::ClassicalTempoSelector* strip_ = nullptr;
    TempoTweakButton* nudgeDown_ = nullptr;
    TempoTweakButton* nudgeUp_ = nullptr;
    PushButton* extraKey_ = nullptr;
    PushButton* dotKey_ = nullptr;
    std::array<NumberButton*, 10> digits_{};
    NumberButton* backSpace_ = nullptr;
    PushButton* done_ = nullptr;
    bool doneIsPlayKey_ = false;
    bool highlighted_ = false;
    TempoKeypadLayout layout_;
    CancelToken alive_;
};

}  // namespace tickora
