// A playlist item's settings page: a static table built in code in the row
// groups of the design, over PlaylistItemEditorModel, which holds the rules.
// The repetitions and minutes-and-seconds pickers are embedded as child pages;
// the keypad, duration and key pickers, note editor, sound picker and the
// linked-copies screen are opened from here and answer into the model; the
// attached-file row works through the file picker. Every disappearance commits.
#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "library/manage/SiblingsModel.h"
#include "library/manage/views/EditorRows.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/Switch.h"
#include "playlists/PlaylistItemEditorModel.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/RepPickerViewController.h"
#include "ui/TKStyledCustomViews/TimePickerMinsAndSeconds.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class EditSetlistSongTableViewController : public StaticTableViewController,
                                           public SiblingsViewControllerDelegate,
                                           public RepPickerViewControllerDelegate,
                                           public TimePickerMinsAndSecondsDelegate,
                                           public MyPopTipViewDelgate {
  public:
    EditSetlistSongTableViewController();
    ~EditSetlistSongTableViewController() override;
    static std::shared_ptr<EditSetlistSongTableViewController> instantiateFromStoryboard();

    void configureWithSetlistSong(const std::shared_ptr<SetlistSong>& item) {
        model_.configureWithSetlistSong(item);
    }
    void setDelegate(std::weak_ptr<EditSetlistSongTableViewControllerDelegate> d) {
        model_.setDelegate(std::move(d));
    }
    // A delegate that lives as long as the page (one made for this page alone).
    void setOwnedDelegate(std::shared_ptr<EditSetlistSongTableViewControllerDelegate> d) {
        ownedDelegate_ = std::move(d);
        model_.setDelegate(ownedDelegate_);
    }
    PlaylistItemEditorModel& model() { return model_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) override {
        editorrows::styleCell(cell);
    }

    // Actions.
    void done();
    void renamePreset();
    void toggleStandAlone();
    void viewSiblingsButtonTouched();
    void resetAllFromOriginalPreset();
    void copyPracticeLogFromOriginal();
    void editTempo(std::int64_t tag);
    void usePresetTempo();
    void repeatsOrTimerChanged();
    void callCountDownTimer();
    void tapTempoSwitched();
    void actionWhenReachedTouched();
    void cueTypeSelectorChanged();
    void cueTextButtonTouched();
    void notesButtonTouched();
    void toggleLengthPicker();
    void showKeyPicker();
    void tagButtonTouched();
    void addVideoOrWebsite();
    void removeMoreInfo();
    void pdfVisibilityTouched();
    void buttonAction(PushButton* sender);

    void siblingsViewControllerDidSetSuppliedToStandAlone(bool standAlone) override;
    void repPickerDidSetReps(std::int64_t reps, std::int64_t callerId) override;
    void repPickerIsDone(std::int64_t, std::int64_t) override {}
    void timePickerMinsAndSecondsDidSetTime(std::int64_t seconds, std::int64_t callerId) override;
    void timePickerMinsAndSecondsIsDone(std::int64_t callerId, std::int64_t totalTime) override;
    void popTipViewWasDismissedByUser(MyPopTipView* view) override;
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

    void updateLayout();
    void updateButtonTitles();
    void enableDisableFields();
    void updateCueSoundName();

  private:
    std::shared_ptr<ViewController> self() { return sharedFromThis(); }
    void embedPickers();
    void showChangeCueText();
    void showCueSoundPicker();
    void showNumberKeypad(std::int64_t tag, QWidget* anchor);

    PlaylistItemEditorModel model_;
    std::shared_ptr<EditSetlistSongTableViewControllerDelegate> ownedDelegate_;
    EditorRow renameRow_, standAloneRow_, siblingsRow_, masterRow_, practiceLogRow_, tempoRow_,
        resetTempoRow_, repeatRow_, timerRow_, tapsRow_, actionRow_, cueTextRow_, cueOnRow_, notesRow_,
        lengthRow_, keyRow_, labelsRow_, linkRow_, removeLinkRow_, pdfRow_;
    editorrows::AttachmentRow attachmentRow_;
    TableViewCell* repeatOrTimeCell_ = nullptr;
    TableViewCell* repPickerCell_ = nullptr;
    TableViewCell* timePickerCell_ = nullptr;
    TableViewCell* tapTempoEnabledCell_ = nullptr;
    TableViewCell* cueTypeCell_ = nullptr;
    QPointer<SegmentedControl> repeatsOrTimerSelector_;
    QPointer<SegmentedControl> cueTypeSelector_;
    QPointer<Switch> tapTempoSwitch_;
    QPointer<PushButton> actionSymbol_;
    std::shared_ptr<RepPickerViewController> repPicker_;
    std::shared_ptr<TimePickerMinsAndSeconds> timePicker_;
    QPointer<MyPopTipView> popTip_;
    bool timePickerShown_ = false;
};

}  // namespace tickora
