// The preset details screen: a static table built in code over
// PresetDetailsModel, which holds the rules. Rows: the name (new presets) or the
// rename row; tempo, duration and key; labels; the linked copies (count, update
// and the copies screen); the website-or-video link; the attached file through
// the file picker (Add, or View, Remove and Copy). Every disappearance saves.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <memory>

#include "library/manage/PresetDetailsModel.h"
#include "library/manage/SiblingsModel.h"
#include "library/manage/views/EditorRows.h"
#include "platform/ui/StaticTableViewController.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class EditPresetTableViewController : public StaticTableViewController,
                                      public SiblingsViewControllerDelegate,
                                      public MyPopTipViewDelgate {
  public:
    static constexpr int kPopoverWidth = 420;
    static constexpr int kPopoverHeight = 800;

    EditPresetTableViewController();
    static std::shared_ptr<EditPresetTableViewController> instantiateFromStoryboard();

    void configureWithPreset(const std::shared_ptr<Preset>& preset,
                             const std::shared_ptr<Preset>& loadedPreset = nullptr,
                             const std::vector<std::shared_ptr<Tag>>& filterLabels = {});
    void setDelegate(std::weak_ptr<EditPresetTableViewControllerDelegate> delegate) {
        model_.setDelegate(delegate);
    }
    PresetDetailsModel& model() { return model_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) override {
        editorrows::styleCell(cell);
    }

    // Actions.
    void done();
    void editTempo();
    // The keypad for the lower or upper preferred tempo.
    void editPreferredTempo(std::int64_t caller);
    static constexpr std::int64_t kMinTempoCaller = 20015;
    static constexpr std::int64_t kMaxTempoCaller = 20016;
    void toggleLengthPicker();
    void showKeyPicker();
    void tagButtonTouched();
    void renamePreset();
    void updateAllPlaylistCopies();
    void viewSiblingsButtonTouched();
    void addVideoOrWebsite();
    void removeMoreInfo();
    void buttonAction(PushButton* sender);

    void siblingsViewControllerDidSetSuppliedToStandAlone(bool standAlone) override;
    void popTipViewWasDismissedByUser(MyPopTipView* view) override;
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

    // Refreshes every title, label and row from the model.
    void updateLayout();
    // The attachment buttons for the preset's file and the clipboard preset's.
    void configureAttachmentButtons();

  private:
    // Leaves the page: back in its navigation, or the sheet closes.
    void close();
    void updateButtonTitles();
    void setTableFooter();
    std::shared_ptr<ViewController> self() { return sharedFromThis(); }

    PresetDetailsModel model_;
    QPointer<QLineEdit> nameField_;
    EditorRow nameRow_, renameRow_, tempoRow_, rangeRow_, lengthRow_, keyRow_, tagsRow_, copiesRow_,
        siblingsRow_, linkRow_, moreInfoRow_;
    editorrows::AttachmentRow attachmentRow_;
    QPointer<PushButton> maxButton_;
    QPointer<MyPopTipView> popTip_;
};

}  // namespace tickora
