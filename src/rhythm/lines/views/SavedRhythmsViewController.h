// The saved-rhythms panel: the user's own note groups as buttons, two to a
// row in a scrolling column, then the x:y button that opens the custom tuplet
// picker. A title button (its hint), the Edit button (Arrange / Delete, then
// Done) and a close button sit above. The rules and the stored list are
// SavedRhythmsModel's; this view draws what it reports.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/CustomNoteGroupModel.h"
#include "rhythm/lines/SavedRhythmsModel.h"
#include "rhythm/tools/views/RhythmPaletteButton.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {

class CustomNoteGroupViewController;

class SavedRhythmsViewController : public ViewController,
                                   public SavedRhythmsView,
                                   public CustomNoteGroupViewControllerDelegate,
                                   public MyPopTipViewDelgate {
  public:
    static constexpr const char* kStoryboardIdentifier = "SavedRhythmsViewController";
    static constexpr double kRevealDelay = 0.1;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kRevealFlashSeconds = 0.5;
    static constexpr int kSpacing = 4;
    static constexpr int kSideInset = 10;

    SavedRhythmsViewController();
    ~SavedRhythmsViewController() override;
    static std::shared_ptr<SavedRhythmsViewController> instantiateFromStoryboard();

    SavedRhythmsModel& model() { return model_; }
    void setDelegate(SavedRhythmsViewControllerDelegate* delegate) { model_.setDelegate(delegate); }
    // Saves a group of the line being edited (now, to the second).
    void panelSaveRhythmToFav(const Value& input, std::int64_t num16ths);
    void keyboardDigitPressed(std::int64_t n) { model_.keyboardDigitPressed(n); }
    void closeButtonHidden(bool hidden);

    // The parts.
    QScrollArea* scrollView() const { return scrollView_; }
    Button* favouritesEditButton() const { return editButton_; }
    Button* savedRhythmsTitleButton() const { return titleButton_; }
    Button* closeButton() const { return closeButton_; }
    const std::vector<RhythmPaletteButton*>& customButtons() const { return customButtons_; }
    RhythmPaletteButton* customXYbutton() const { return customXYbutton_; }
    MyPopTipView* tooltip() const { return tooltip_; }
    std::shared_ptr<CustomNoteGroupViewController> customTupletPicker() const { return tupletPicker_.lock(); }

    void loadView() override;
    void viewDidLoad() override;

    // SavedRhythmsView
    void drawCustomButtons() override;
    void setEditModeOn(bool on) override;
    bool isTipShowing() const override { return tooltip_ != nullptr; }
    void showTip(const std::string& text, SavedRhythmsTipAnchor anchor, double seconds) override;
    void dismissTip() override;
    void fadeOutButton(std::size_t index, std::function<void()> then) override;
    void revealNewButton(std::size_t index) override;
    void flashButton(std::size_t index) override;
    void presentCustomTupletPicker(std::int64_t lastCustomRate) override;

    // CustomNoteGroupViewControllerDelegate
    void customNoteGroupRateNumberChangedTo(std::int64_t x) override { model_.customNoteGroupRateNumberChangedTo(x); }
    void addListEntry(const Value& x, std::int64_t rate) override { model_.addListEntryFromTupletPicker(x, rate); }
    // The x:y button's picker is used for its rate and its added group only:
    // the bottom number and note type follow the group, and closing it saves nothing.
    void customNoteGroupBottomNumberChangedTo(std::int64_t) override {}
    void noteTypeChangedTo(std::int64_t) override {}
    void customNoteGroupViewControllerFinished(std::int64_t, std::int64_t, std::int64_t) override {}

    // MyPopTipViewDelgate
    void popTipViewWasDismissedByUser(MyPopTipView* view) override;
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

  private:
    RhythmPaletteButton* makeCustomButton(std::size_t index);
    RhythmPaletteButton* generateCustomButtonXYButton();
    void connectEditMenu();

    SavedRhythmsModel model_;
    QScrollArea* scrollView_ = nullptr;
    QWidget* favouritesCustomButtonsParentView_ = nullptr;
    QPointer<QWidget> favouritesCustomButtonsVerticalStack_;
    Button* editButton_ = nullptr;
    Button* titleButton_ = nullptr;
    Button* closeButton_ = nullptr;
    std::vector<RhythmPaletteButton*> customButtons_;
    RhythmPaletteButton* customXYbutton_ = nullptr;
    QPointer<MyPopTipView> tooltip_;
    std::weak_ptr<CustomNoteGroupViewController> tupletPicker_;
    CancelToken alive_;
};

}  // namespace tickora
