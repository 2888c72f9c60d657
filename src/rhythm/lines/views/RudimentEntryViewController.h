// The rhythm line editor on screen: the line's rhythm display at the top, the
// row of line controls (status, time signature, reset type, insert/replace,
// edit, accent, backspace and delete) and, below, the input area that shows
// the panel of the selected line: the nine sound buttons on a sticking line,
// the accent palette on the accent line, the rhythm palette beside the saved
// rhythms on the rhythm line.
//
// The rules are RudimentEntryModel's; this widget shows what it reports,
// forwards every touch to it and presents what it asks for (alerts, the
// note-group editor, the time-signature and reset-type pickers, the sticking
// swap table and the letter mover). Panels that come later are added with
// addInputPanel(). While it is the front screen it answers the hardware keys of
// its command table.
//
// The desktop is laid out as a tablet: the tall layout, the control row under
// the display and the sound buttons 7 1 2 8 over 5 3 4 6 around a 150 x 80
// rest button. The wide layout (a phone turned on its side) moves the controls
// into a column beside the input area and makes the rest button 100 x 120.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "platform/ui/Menu.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/RudimentEntryKeyCommands.h"
#include "rhythm/lines/RudimentEntryModel.h"
#include "rhythm/lines/RudimentEntryTools.h"
#include "rhythm/lines/views/RhythmDisplayView.h"

namespace tickora {

class AccentEditViewController;
class Button;
class KeyboardViewController;
class KonnakolViewController;
class SegmentedControl;
class CirclePushButton;
class CountingViewController;
class PushButton;
class RhythmPaletteViewController;
class RhythmRestEditViewController;
class SavedRhythmsViewController;
class TwoOptionPushButton;
class TimeSignaturePickerViewControllerDelegate;
class MyPopTipView;
class PullStickingLettersViewController;
class SwapStickingsTableViewController;
class RudimentEntryViewController : public ViewController,
                                    public RudimentEntryView,
                                    public RudimentEntryToolScreens {
  public:
    static constexpr int kDisplayHeight = 300;
    static constexpr int kControlRowHeight = 54;
    static constexpr int kSoundButtonSize = 96;
    static constexpr int kRestButtonWidth = 150;
    static constexpr int kRestButtonHeight = 80;
    static constexpr int kWideRestButtonWidth = 100;
    static constexpr int kWideRestButtonHeight = 120;
    static constexpr int kWideControlColumnWidth = 180;

    RudimentEntryViewController(RudimentEntryInputs inputs, RudimentEntryServices services);
    ~RudimentEntryViewController() override;
    // The program's own services: sounds from the catalogue, help pages through
    // the shell, the loaded preset's settings from AppData.
    static RudimentEntryServices applicationServices();

    // The menus of the line editor's models are drawn by the main screen's menu
    // renderer, registered when it opens the editor (it lives above this layer).
    using MenuRenderer = std::function<MenuPtr(const MenuDescription&)>;
    static void setMenuRenderer(MenuRenderer renderer);

    RudimentEntryModel& model() { return *model_; }
    RudimentEntryTools& tools() { return *tools_; }
    RudimentEntryKeyCommands& keyCommands() { return *keys_; }
    // A key as the widget gets it; false when the editor has no command for it now.
    bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers);
    void setDelegate(RudimentEntryViewControllerDelegate* delegate) { model_->setDelegate(delegate); }

    // The parts.
    RhythmDisplayView* rhythmDisplayView() const { return display_; }
    CirclePushButton* soundButton(std::size_t index) const { return soundButtons_.at(index); }
    QWidget* soundButtonParentView() const { return soundButtonParentView_; }
    QStackedWidget* inputArea() const { return inputArea_; }
    QWidget* controlRow() const { return controls_; }
    QLabel* barPercentageLabel() const { return barLabel_; }
    QLabel* titleLabel() const { return titleLabel_; }
    PushButton* timeSigButton() const { return timeSigButton_; }
    PushButton* delClearButton() const { return delButton_; }
    PushButton* backSpaceButton() const { return backSpaceButton_; }
    PushButton* editNoteGroupButton() const { return editButton_; }
    PushButton* accentButton() const { return accentButton_; }
    PushButton* rudimentResetButton() const { return resetButton_; }
    TwoOptionPushButton* replaceOrInsertButton() const { return replaceButton_; }
    std::shared_ptr<AccentEditViewController> accentEditViewController() const { return accentPalette_; }
    std::shared_ptr<RhythmPaletteViewController> rhythmPaletteViewController() const {
        return rhythmPalette_;
    }
    std::shared_ptr<SavedRhythmsViewController> savedRhythmsViewController() const { return savedRhythms_; }
    std::shared_ptr<CountingViewController> countingViewController() const { return counting_; }
    std::shared_ptr<KeyboardViewController> keyboardViewController() const { return keyboard_; }
    std::shared_ptr<KonnakolViewController> konnakolViewController() const { return konnakol_; }
    Button* inputModeButton() const { return inputModeButton_; }
    Button* soundsEllipsisButton() const { return ellipsisButton_; }
    SegmentedControl* konnakolSelector() const { return konnakolSelector_; }
    // The panel shown in the sound-button area: 0 the sound buttons, 1 keyboard, 2 konnakol, 3 counting.
    std::int64_t shownInputPanel() const { return shownPanel_; }
    std::shared_ptr<RhythmRestEditViewController> rhythmRestEditViewController() const {
        return restEditor_.lock();
    }
    std::shared_ptr<SwapStickingsTableViewController> swapStickingsViewController() const {
        return swapTable_.lock();
    }
    std::shared_ptr<PullStickingLettersViewController> pullStickingLettersViewController() const {
        return mover_.lock();
    }
    MyPopTipView* tooltip() const { return tooltip_; }
    QWidget* enterRhythmsParentStackView() const { return enterRhythmsParentStackView_; }
    QWidget* soundButtonStackViewTop() const { return soundButtonStackViewTop_; }
    QWidget* soundButtonStackViewBottom() const { return soundButtonStackViewBottom_; }
    QLabel* accentModeDebugLabel() const { return accentModeDebugLabel_; }

    // Layout: the tall set on a tablet (the desktop), the wide set on a phone
    // turned on its side; tests reach the wide set directly.
    void updateViewConstraints();
    void tallLayout();
    void wideLayout();
    bool isWideLayout() const { return wide_; }
    void soundButtonLayoutIsWide(bool wide);
    void didRotateFromInterfaceOrientation();
    // A further input panel, shown over the sound buttons while `visible` says so.
    void addInputPanel(const std::shared_ptr<ViewController>& panel);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // RudimentEntryView
    void setTitle(const std::string& title) override;
    void presentAlert(const EntryAlert& alert) override;
    void setBarPercentageText(const std::string& text) override;
    void setTimeSigTitle(const std::string& title) override;
    void setReplaceModeActive(bool replace) override;
    void setDelButtonTitle(const std::string& title) override;
    void setBackSpaceEnabled(bool enabled) override;
    void setBackSpaceTitle(const std::string& title) override;
    void setPaletteSelections(const PaletteSelections& selections) override;
    void setAccentsDetached(bool detached) override;
    void setAccentArmed(bool armed) override;
    void flashSoundButton(std::int64_t index) override;
    void showControlsForLine(int lineType, const std::string& titleLabel) override;
    void setResetButtonTitles(const std::string& stickings, const std::string& accents) override;
    void presentRestEditor(const RhythmRestEditInputs& inputs) override;
    void dismissRestEditor(std::function<void()> then) override;
    void presentTimeSignaturePicker(std::int64_t top, std::int64_t bottom) override;
    void presentResetTypePicker(const ResetTypeRequest& request) override;
    double rhythmPanelsWidth() const override;
    void setSavedRhythmsHidden(bool hidden) override;
    void setRhythmPaletteHidden(bool hidden) override;
    void setRevealSavedRhythmsButtonHidden(bool hidden) override;
    void setSoundInputHidden(bool hidden) override;
    void setSavedRhythmsCloseButtonHidden(bool hidden) override;
    void showToolTip(const std::string& text, const std::string& anchor, double seconds) override;
    void dismissToolTip() override;
    void setAccentModeDebugText(const std::string& text) override;
    void sendKeyToRhythmPalette(const std::string& key) override;
    void sendDigitToSavedRhythms(std::int64_t digit) override;
    void flashAccentPaletteButton(PaletteButton button) override;
    void setPaletteTimeSignature(std::int64_t top, std::int64_t bottom) override;
    void showInputPanel(std::int64_t mode) override;
    void setInputButtonTitle(const std::string& title) override;
    void setSoundsEllipsisHidden(bool hidden) override;
    void setKonnakolSelectorsHidden(bool hidden) override;
    void setKonnakolSelectorsEnabled(bool enabled) override;
    void setKonnakolSelectorSegment(std::int64_t segment) override;
    void relayoutSoundButtons() override;
    void updateSoundNames() override;
    void flashKeyboardButton(std::int64_t soundNum, bool play, bool scroll) override;
    void flashKonnakolButton(std::int64_t soundNum, bool play) override;
    void flashCountingButton(std::int64_t soundNum, bool play) override;
    void konnakolSelectorChanged(std::int64_t segment) override;
    void tappedOnLine(int lineType, std::int64_t noteNumber) override;
    void pushSoundAssignment(std::int64_t calledByType, std::int64_t stickingNumber) override;
    void pushSingleSoundPicker(std::int64_t stickingNumber) override;
    void popPicker() override;

    // RudimentEntryToolScreens
    void pushSwapStickings(const SwapStickingsInputs& inputs,
                           SwapStickingsTableViewControllerDelegate& delegate) override;
    void popSwapStickings() override;
    void presentPullStickingLetters(const PullStickingLettersInputs& inputs,
                                    PullStickingLettersViewControllerDelegate& delegate) override;
    void dismissPullStickingLetters() override;

  private:
    class KeyFilter;
    class TipDelegate;
    void removeAllButtonsFromStackViews();
    void putRestButtonBackIsWide(bool wide);
    QWidget* navigationBarButton(const std::string& title) const;
    class DisplayAdapter;
    class SoundAssignmentAdapter;
    QWidget* makeControlRow(QWidget* parent);
    QWidget* makeSoundButtons(QWidget* parent);
    void changeButtonLetters();
    void makeInputPanels();
    void presentPopover(const std::shared_ptr<ViewController>& screen, QWidget* anchor, QSize size);

    RudimentEntryServices services_;
    std::unique_ptr<DisplayAdapter> displayAdapter_;
    std::unique_ptr<RudimentEntryModel> model_;
    std::unique_ptr<RudimentEntryTools> tools_;
    std::unique_ptr<RudimentEntryKeyCommands> keys_;
    std::unique_ptr<KeyFilter> keyFilter_;
    std::unique_ptr<TipDelegate> tipDelegate_;
    std::shared_ptr<TimeSignaturePickerViewControllerDelegate> timeSigDelegate_;

    // Watched: the display is a widget of the editor's view, which a container
    // screen may delete (with its own view) before the editor itself goes.
    QPointer<RhythmDisplayView> display_;
    QWidget* controls_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* barLabel_ = nullptr;
    PushButton* timeSigButton_ = nullptr;
    PushButton* resetButton_ = nullptr;
    TwoOptionPushButton* replaceButton_ = nullptr;
    PushButton* editButton_ = nullptr;
    PushButton* accentButton_ = nullptr;
    PushButton* backSpaceButton_ = nullptr;
    PushButton* delButton_ = nullptr;
    QStackedWidget* inputArea_ = nullptr;
    QWidget* soundButtonParentView_ = nullptr;
    // Read by the model's delayed panel decisions, which may come after the view is gone.
    QPointer<QWidget> enterRhythmsParentStackView_;
    std::array<CirclePushButton*, 9> soundButtons_{};
    std::shared_ptr<AccentEditViewController> accentPalette_;
    std::shared_ptr<RhythmPaletteViewController> rhythmPalette_;
    std::shared_ptr<SavedRhythmsViewController> savedRhythms_;
    std::shared_ptr<CountingViewController> counting_;
    std::shared_ptr<KeyboardViewController> keyboard_;
    std::shared_ptr<SoundAssignmentAdapter> soundAssignmentAdapter_;
    std::shared_ptr<KonnakolViewController> konnakol_;
    Button* inputModeButton_ = nullptr;
    Button* ellipsisButton_ = nullptr;
    SegmentedControl* konnakolSelector_ = nullptr;
    std::int64_t shownPanel_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<RhythmRestEditViewController> restEditor_;
    int currentLine_ = kStickingLine1;
    std::weak_ptr<SwapStickingsTableViewController> swapTable_;
    std::weak_ptr<PullStickingLettersViewController> mover_;
    QPointer<MyPopTipView> tooltip_;
    QWidget* body_ = nullptr;
    QBoxLayout* bodyLayout_ = nullptr;
    QWidget* inputColumn_ = nullptr;
    QWidget* soundButtonStackViewTop_ = nullptr;
    QWidget* soundButtonStackViewBottom_ = nullptr;
    QLabel* accentModeDebugLabel_ = nullptr;
    bool wide_ = false;
    bool genericConstraintsInstalled_ = false;
    std::optional<bool> hadRoomForBothPanels_;
};

}  // namespace tickora
