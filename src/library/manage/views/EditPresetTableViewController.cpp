/*
 * Builds the preset editor screen as a static table whose rows are all created once in the
 * constructor and then shown or hidden according to model_. Row buttons open keypads, pickers,
 * prompts and alerts. Each completion writes its result into model_ and refreshes the button
 * titles. Closures capture a weak pointer to the screen, so a callback that arrives after the
 * screen is gone does nothing. viewWillAppear reloads state from the model and lays out the rows,
 * and viewWillDisappear always saves. configureWithPreset has to be called before the screen
 * appears so that the model has its preset.
 */
#include "library/manage/views/EditPresetTableViewController.h"

#include <QLabel>

#include "app/navigation/CatalystThings.h"
#include "library/manage/PresetHelpers.h"
#include "library/manage/views/MusicalKeyPicker.h"
#include "library/manage/views/ScreenPromptPresenter.h"
#include "main/screen/TempoEntryViewController.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/controls/PushButton.h"

namespace tickora {

EditPresetTableViewController::EditPresetTableViewController() : StaticTableViewController() {
    // A section whose rows are all hidden disappears with them, for example Linked Copies when
    // neither of its rows shows.
    setHidesSectionsWithHiddenRows(true);
    const int name = addSection("Name");
    nameRow_ = editorrows::addButtonRow(*this, name, "nameCellButton", {});
    // The row's own button is hidden, and the line edit takes its place at the front of the layout
    // with stretch 1.
    nameRow_.button->hide();
    nameField_ = new QLineEdit(nameRow_.cell->contentView());
    nameField_->setObjectName("nameField");
    nameField_->setClearButtonEnabled(true);
    nameRow_.cell->contentLayout()->insertWidget(0, nameField_, 1);
    QObject::connect(nameField_, &QLineEdit::textChanged, nameField_,
                     [this](const QString& text) { model_.nameChosen = text.toStdString(); });
    renameRow_ = editorrows::addCaptionedButtonRow(*this, name, "renamePresetLabel", "renameButton", "Rename",
                                                   [this] { renamePreset(); });

    const int tempo = addSection("Tempo and Song");
    tempoRow_ = editorrows::addButtonRow(*this, tempo, "tempoButton", [this] { editTempo(); });
    // The row's own button edits the minimum, and a separate max button is added beside it.
    rangeRow_ = editorrows::addCaptionedButtonRow(*this, tempo, "preferredRangeLabel", "minBPMButton", "",
                                                  [this] { editPreferredTempo(kMinTempoCaller); });
    maxButton_ = new PushButton(rangeRow_.cell->contentView());
    maxButton_->setObjectName("maxBPMButton");
    maxButton_->setMinimumHeight(32);
    QObject::connect(maxButton_, &QAbstractButton::clicked, maxButton_,
                     [this] { editPreferredTempo(kMaxTempoCaller); });
    rangeRow_.cell->contentLayout()->addWidget(maxButton_, 0);
    rangeRow_.caption->setText("Preferred range");
    // The number is the tag that buttonAction passes to infoTextForTag to choose this bubble's
    // text.
    editorrows::addInfoButton(*rangeRow_.cell, 1, [this](PushButton* b) { buttonAction(b); });
    lengthRow_ = editorrows::addButtonRow(*this, tempo, "songLengthButton", [this] { toggleLengthPicker(); });
    keyRow_ = editorrows::addButtonRow(*this, tempo, "songKeyButton", [this] { showKeyPicker(); });

    const int labels = addSection("Labels");
    tagsRow_ = editorrows::addButtonRow(*this, labels, "tagButton", [this] { tagButtonTouched(); });

    const int copies = addSection("Linked Copies");
    copiesRow_ = editorrows::addCaptionedButtonRow(*this, copies, "setlistSongLabel", "updateCopiesButton",
                                                   "Update", [this] { updateAllPlaylistCopies(); });
    editorrows::addInfoButton(*copiesRow_.cell, 4, [this](PushButton* b) { buttonAction(b); });
    siblingsRow_ = editorrows::addButtonRow(*this, copies, "viewSiblingsButton",
                                            [this] { viewSiblingsButtonTouched(); });
    siblingsRow_.button->setTitle("View Linked Copies");

    const int link = addSection("Website or Video");
    linkRow_ = editorrows::addButtonRow(*this, link, "videoWebsiteButton", [this] { addVideoOrWebsite(); });
    editorrows::addInfoButton(*linkRow_.cell, 6, [this](PushButton* b) { buttonAction(b); });
    moreInfoRow_ = editorrows::addButtonRow(*this, link, "moreInfoButton", [this] { removeMoreInfo(); });
    moreInfoRow_.button->setTitle("Remove Link");
    editorrows::addInfoButton(*moreInfoRow_.cell, 5, [this](PushButton* b) { buttonAction(b); });

    // The attached file: Add (the picker's sources), or View, Remove and Copy
    // once the preset has one. The picker wires them when the screen appears.
    const int file = addSection("Attached File");
    attachmentRow_ = editorrows::addAttachmentRow(*this, file);

    // Set up here, not in viewDidLoad: adding the first row loads the view
    // while the rows are still being built.
    auto doneItem = BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { done(); });
    doneItem->setIdentifier("doneButton");
    navigationItem().setRightBarButtonItem(doneItem);
    // The button's current font is copied so that only its family and size change.
    QFont icons = tagsRow_.button->font();
    icons.setFamily("FontAwesome");
    icons.setPointSizeF(13);
    tagsRow_.button->setTitleFont(icons);
}

// Despite the name, this only constructs a new instance.
std::shared_ptr<EditPresetTableViewController> EditPresetTableViewController::instantiateFromStoryboard() {
    return std::make_shared<EditPresetTableViewController>();
}

void EditPresetTableViewController::configureWithPreset(
    const std::shared_ptr<Preset>& preset, const std::shared_ptr<Preset>& loadedPreset,
    const std::vector<std::shared_ptr<Tag>>& filterLabels) {
    model_.configureWithPreset(preset, loadedPreset, filterLabels);
}

void EditPresetTableViewController::viewWillAppear(bool animated) {
    StaticTableViewController::viewWillAppear(animated);
    // The page comes back into view (a sheet above it closed) after its preset
    // was deleted meanwhile, in the library beneath: nothing is left to show
    // or edit, so it closes, once the transition that shows it has ended.
    if (!model_.isNew() && !model_.presetIsStillStored()) {
        // Only a weak pointer is held, so the deferred close is skipped if the screen has already
        // been released; returning early skips the refresh below.
        std::weak_ptr<ViewController> weak = self();
        DispatchQueue::main().async([this, weak] {
            if (weak.lock()) close();
        });
        return;
    }
    // The model is refreshed first, because the attachment row, the name field and the titles all
    // read from it.
    model_.viewWillAppear();
    configureAttachmentButtons();
    if (nameField_) {
        nameField_->setText(QString::fromStdString(model_.nameChosen));
        // For a new preset, the field starts empty when model_.textFieldDidBeginEditing() returns
        // true.
        if (model_.isNew() && model_.textFieldDidBeginEditing()) nameField_->clear();
    }
    setTableFooter();
    updateLayout();
}

void EditPresetTableViewController::setTableFooter() {
    // The warning is shown as the footer of the second-to-last designed section.
    setFooterTitle(numberOfDesignedSections() - 2, model_.warningText());
}

void EditPresetTableViewController::viewWillDisappear(bool animated) {
    StaticTableViewController::viewWillDisappear(animated);
    // No cancel: leaving in any way keeps the edits.
    model_.saveChangesToPreset();
}

void EditPresetTableViewController::updateLayout() {
    // The visibility of every optional row follows the model, and the titles are refreshed before
    // the table reloads without animation.
    setCellHidden(nameRow_.cell, !model_.showsNameRow());
    setCellHidden(renameRow_.cell, !model_.showsRenameRow());
    setCellHidden(copiesRow_.cell, !model_.showsUpdateCopiesRow());
    setCellHidden(siblingsRow_.cell, !model_.showsViewSiblingsRow());
    setCellHidden(moreInfoRow_.cell, !model_.showsMoreInfoRow());
    updateButtonTitles();
    reloadDataAnimated(false);
}

void EditPresetTableViewController::updateButtonTitles() {
    const auto preset = model_.localPreset();
    // With no local preset the caption is left empty.
    renameRow_.caption->setText(QString::fromStdString(preset ? preset->name() : std::string()));
    tempoRow_.button->setTitle(model_.tempoTitle());
    rangeRow_.button->setTitle("Min " + std::to_string(model_.mMinBPM));
    maxButton_->setTitle("Max " + std::to_string(model_.mMaxBPM));
    lengthRow_.button->setTitle(model_.songLengthTitle());
    keyRow_.button->setTitle(model_.songKeyTitle());
    tagsRow_.button->setTitle(CatalystThings::replaceTapWithClickIfNeededFor(model_.tagsText()));
    copiesRow_.caption->setText(QString::fromStdString(model_.linkedCopiesText()));
    linkRow_.button->setTitle(model_.videoWebsiteTitle());
}

void EditPresetTableViewController::configureAttachmentButtons() {
    editorrows::configureAttachmentRow(attachmentRow_, self(), model_.localPreset());
}

void EditPresetTableViewController::done() {
    // When the model refuses to finish, the screen stays open and focus moves back to the name
    // field.
    if (!model_.done()) {
        if (nameField_) nameField_->setFocus();
        return;
    }
    close();
}

void EditPresetTableViewController::close() {
    // Pop when there is a screen beneath this one on the navigation stack; otherwise dismiss it as
    // a presented screen.
    if (auto* navigation = navigationController(); navigation && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
    else
        dismiss(true);
}

void EditPresetTableViewController::editTempo() {
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->tempoValue = model_.mTempo;
    keypad->title = "Tempo";
    std::weak_ptr<ViewController> weak = self();
    keypad->completionBlock = [this, weak](const TempoEntryResult& result) {
        // Cancelling, or the screen being gone, leaves the tempo unchanged.
        if (!weak.lock() || result.cancelled) return;
        model_.numberPickerFinishedWithNumber(result.tempo);
        updateButtonTitles();
    };
    TempoEntryViewController::presentFrom(*this, tempoRow_.button, keypad, false);
}

void EditPresetTableViewController::editPreferredTempo(std::int64_t caller) {
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->calledBy = caller;
    // The caller value picks the starting bound and the title, and result.calledBy echoes it back
    // so that one completion can serve both bounds.
    keypad->tempoValue = caller == kMinTempoCaller ? model_.mMinBPM : model_.mMaxBPM;
    keypad->title = caller == kMinTempoCaller ? "Lower Tempo" : "Upper Tempo";
    std::weak_ptr<ViewController> weak = self();
    keypad->completionBlock = [this, weak](const TempoEntryResult& result) {
        if (!weak.lock() || result.cancelled) return;
        model_.setPreferredTempo(result.calledBy == kMinTempoCaller, result.tempo);
        updateButtonTitles();
    };
    TempoEntryViewController::presentFrom(
        *this, caller == kMinTempoCaller ? rangeRow_.button : maxButton_.data(), keypad, false);
}

void EditPresetTableViewController::toggleLengthPicker() {
    editorrows::presentDurationPicker(*this, lengthRow_.button, model_.mSongLength,
                                      [this](std::int64_t seconds) {
                                          model_.setSongLength(seconds);
                                          updateButtonTitles();
                                      });
}

void EditPresetTableViewController::showKeyPicker() {
    const auto preset = model_.localPreset();
    std::weak_ptr<ViewController> weak = self();
    // The picker starts from the preset's current key, or from an empty key when there is no
    // preset.
    MusicalKeyPickerInterface::showPickerWithStartKey(*this, keyRow_.button, preset ? preset->songKey() : "",
                                                      [this, weak](const std::string& key) {
                                                          if (!weak.lock()) return;
                                                          model_.setSongKey(key);
                                                          updateButtonTitles();
                                                      });
}

void EditPresetTableViewController::tagButtonTouched() {
    editorrows::showLabelScreen(*this, model_.localPreset());
}

void EditPresetTableViewController::renamePreset() {
    std::weak_ptr<ViewController> weak = self();
    PresetHelpers::renamePreset(model_.localPreset(), ScreenPromptPresenter::over(self()),
                                [this, weak](const std::string& message) {
                                    if (!weak.lock()) return;
                                    if (const auto preset = model_.localPreset()) {
                                        model_.nameChosen = preset->name();
                                        setTitle(preset->name());
                                    }
                                    updateButtonTitles();
                                    if (!message.empty())
                                        InfoAlert::alertFromVC(self(), std::nullopt, message, "OK");
                                });
}

void EditPresetTableViewController::updateAllPlaylistCopies() {
    std::weak_ptr<ViewController> weak = self();
    // Shared by both alert choices: true also overwrites tempo, and a confirmation alert follows
    // the overwrite.
    const auto overwrite = [this, weak](bool includingTempo) {
        if (!weak.lock()) return;
        model_.overwriteDecendantPresetSettingsIncludingTempo(includingTempo);
        InfoAlert::alertFromVC(self(), std::nullopt, std::string(PresetDetailsModel::kCopiesUpdated), "OK");
    };
    InfoAlert::alertFromVC(
        self(), std::string(PresetDetailsModel::kOverwriteTitle),
        std::string(PresetDetailsModel::kOverwriteMessage),
        {AlertAction::actionWithTitle(PresetDetailsModel::kOverwritePattern, AlertAction::Style::Default,
                                      [overwrite](AlertAction&) { overwrite(false); }),
         AlertAction::actionWithTitle(PresetDetailsModel::kOverwritePatternAndTempo,
                                      AlertAction::Style::Default,
                                      [overwrite](AlertAction&) { overwrite(true); })},
        true);
}

void EditPresetTableViewController::viewSiblingsButtonTouched() {
    editorrows::presentSiblings(*this, siblingsRow_.button, model_.localPreset(),
                                std::dynamic_pointer_cast<SiblingsViewControllerDelegate>(self()));
}

void EditPresetTableViewController::siblingsViewControllerDidSetSuppliedToStandAlone(bool) {
    // A copy was made stand-alone, so the model is reloaded to bring the copy count and the
    // visible rows up to date.
    model_.viewWillAppear();
    updateLayout();
}

void EditPresetTableViewController::addVideoOrWebsite() {
    // The layout is redone afterwards, because the Remove Link row and the link title depend on
    // the stored link.
    editorrows::presentLinkPrompt(*this, model_.localPreset(), [this] { updateLayout(); });
}

void EditPresetTableViewController::removeMoreInfo() {
    editorrows::presentRemoveLinks(*this, model_.removeLinkActions(), [this] { updateLayout(); });
}

void EditPresetTableViewController::buttonAction(PushButton* sender) {
    // A null sender is looked up with tag -1.
    editorrows::toggleInfoBubble(popTip_, *this, sender,
                                 PresetDetailsModel::infoTextForTag(sender ? sender->tag() : -1), this);
}

void EditPresetTableViewController::popTipViewWasDismissedByUser(MyPopTipView*) {
    // The dismissed bubble is forgotten, so popTip_ no longer refers to it.
    popTip_ = nullptr;
}

}  // namespace tickora
