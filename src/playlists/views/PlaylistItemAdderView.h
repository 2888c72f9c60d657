// The item adder page: Cancel and the entry mode at the top, the kind of entry,
// the name (with the bar's "Name + Time Sig:" switch) and repeat count, the
// ending buttons, the time signature with its recent signatures, the tuplet
// pickers, the preview line with the add button, and in multiple entry the
// pending list. Everything it shows and does is the model's
// (`PlaylistItemAdderViewModel`); the page redraws when the model changes and
// rows appear and hide by the kind being entered. The two notices last 1 s.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

#include "platform/ui/HostingController.h"
#include "playlists/PlaylistItemAdderViewModel.h"

namespace tickora {

class FloatingNotice;
class NumberPicker;
class PickerView;
class OptionWheels;
class SegmentedControl;
class TimeSigPicker;
class PendingPlaylistItemsList;

class PlaylistItemAdderView : public DeclarativeView {
  public:
    static constexpr double kNoticeSeconds = 1.0;
    static constexpr int kTupletMax = 23;
    static constexpr int kRecentSigWidth = 40;
    static constexpr int kRecentSigHeight = 60;
    // The entry-type frame's stroke.
    static QColor buttonColor() { return QColor::fromRgbF(0.578f, 0.726f, 0.969f, 1.0f); }
    static const std::vector<std::int64_t>& noteValues();

    explicit PlaylistItemAdderView(std::shared_ptr<PlaylistItemAdderViewModel> vm, QWidget* parent = nullptr);
    ~PlaylistItemAdderView() override;

    PlaylistItemAdderViewModel& vm() { return *vm_; }
    bool showingTimeSigPicker() const { return showingTimeSigPicker_; }
    void setShowingTimeSigPicker(bool showing);

    QPushButton* cancelButton() const { return cancel_; }
    SegmentedControl* entryModeControl() const { return modeControl_; }
    QWidget* entryTypePicker() const { return typeRow_; }
    QLineEdit* nameField() const { return nameField_; }
    QPushButton* appendTimeSigButton() const { return appendSig_; }
    QWidget* repeatBlock() const { return repeatBlock_; }
    const std::vector<QPushButton*>& endingButtons() const { return endingButtons_; }
    QWidget* endingRow() const { return endingRow_; }
    QWidget* timeSigRow() const { return timeSigRow_; }
    TimeSigPicker* timeSigPicker() const { return timeSigPicker_; }
    QPushButton* timeSigPopoverButton() const { return popoverButton_; }
    const std::vector<QPushButton*>& recentSigButtons() const { return recentButtons_; }
    QWidget* tupletRow() const { return tupletRow_; }
    PickerView* notePicker() const { return notePicker_; }
    OptionWheels& noteWheels() const { return *noteWheels_; }
    QLabel* previewLine() const { return preview_; }
    QPushButton* addButton() const { return addButton_; }
    PendingPlaylistItemsList* pendingList() const { return pending_; }
    QWidget* timeSigPopover() const { return popover_; }

  protected:
    void refresh() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildRecentSigs();
    void showNotices();

    std::shared_ptr<PlaylistItemAdderViewModel> vm_;
    bool showingTimeSigPicker_ = false;
    bool appeared_ = false;
    QPushButton* cancel_;
    SegmentedControl* modeControl_;
    QWidget* typeRow_;
    QWidget* nameBlock_;
    QLineEdit* nameField_;
    QPushButton* appendSig_;
    QWidget* repeatBlock_;
    QLabel* repeatBefore_;
    QLabel* repeatAfter_;
    QWidget* endingRow_;
    std::vector<QPushButton*> endingButtons_;
    QWidget* timeSigRow_;
    TimeSigPicker* timeSigPicker_;
    QPushButton* popoverButton_;
    QWidget* recentStrip_;
    std::vector<QPushButton*> recentButtons_;
    std::vector<notation::TimeSignature> shownRecents_;
    QWidget* tupletRow_;
    std::unique_ptr<OptionWheels> noteWheels_;
    PickerView* notePicker_;
    QLabel* preview_;
    QPushButton* addButton_;
    PendingPlaylistItemsList* pending_;
    QWidget* filler_;
    QPointer<QWidget> popover_;
    QPointer<FloatingNotice> itemNotice_;
    QPointer<FloatingNotice> modeNotice_;
};

// The factory the library screen calls: the page for its six actions, hosted
// and ready to present.
class PlaylistItemAdderViewInterface {
  public:
    using InsertAltEndingRaw = std::function<void(std::int64_t endingsRawValue, const std::string& name)>;
    std::shared_ptr<HostingController> makePlaylistItemAdderViewWithDismiss(
        std::function<void()> dismiss, PlaylistItemAdderViewModel::InsertPlaylistItem insertAction,
        PlaylistItemAdderViewModel::InsertSectionHeader insertSectionHeader,
        PlaylistItemAdderViewModel::InsertNestedTuplet insertNestedTuplet,
        PlaylistItemAdderViewModel::InsertRepeatMarker insertRepeatMarker, InsertAltEndingRaw insertAltEnding,
        bool quickAccessIsLoaded, bool setlistContainsSongs, const std::string& showEntryType) const;
};

}  // namespace tickora
