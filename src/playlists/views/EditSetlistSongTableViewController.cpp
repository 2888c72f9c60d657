/*
 * A table page for editing one playlist item, built row by row in the constructor, with sections
 * for name, linked copies, tempo, play length, taps, cue, notes, labels, attachment and link. The
 * model holds the item's state. Each button handler calls into the model and then refreshes button
 * titles, or the whole layout, from what the model reports. `viewWillAppear` first embeds the
 * repeat and time pickers, then loads the model's values into the controls with signals blocked,
 * then lays out. `viewWillDisappear` commits the model. Callbacks from alerts and child pages hold
 * a weak pointer to the page and do nothing once it is gone.
 */
#include "playlists/views/EditSetlistSongTableViewController.h"

#include <QLabel>
#include <QLineEdit>

#include "app/navigation/CatalystThings.h"
#include "library/manage/views/MusicalKeyPicker.h"
#include "main/screen/TempoEntryViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Theme.h"
#include "sounds/TKSound.h"
#include "sounds/views/SingleSoundPickerView.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/PushButton.h"

namespace tickora {

namespace {
using M = PlaylistItemEditorModel;

using editorrows::addControlRow;
}  // namespace

// Sections whose rows are all hidden are hidden too, which is how a section header item loses
// whole sections in `updateLayout`.
EditSetlistSongTableViewController::EditSetlistSongTableViewController() : StaticTableViewController() {
    setHidesSectionsWithHiddenRows(true);
    // Adds an info button carrying a tag; `buttonAction` later turns the tag into the bubble's
    // text through the model's table.
    const auto info = [this](TableViewCell* cell, int tag) {
        editorrows::addInfoButton(*cell, tag, [this](PushButton* b) { buttonAction(b); });
    };

    const int rename = addSection("Name");
    // The row's title comes from the model in `updateButtonTitles`, not here.
    renameRow_ = editorrows::addButtonRow(*this, rename, "renameButton", [this] { renamePreset(); });

    const int relations = addSection("Linked Copies");
    standAloneRow_ =
        editorrows::addButtonRow(*this, relations, "standAloneButton", [this] { toggleStandAlone(); });
    info(standAloneRow_.cell, 8);
    siblingsRow_ = editorrows::addButtonRow(*this, relations, "viewSiblingsButton",
                                            [this] { viewSiblingsButtonTouched(); });
    siblingsRow_.button->setTitle("View Linked Copies");
    masterRow_ = editorrows::addButtonRow(*this, relations, "updateFromMasterPresetButton",
                                          [this] { resetAllFromOriginalPreset(); });
    masterRow_.button->setTitle("Update Settings From Master");
    info(masterRow_.cell, 4);
    practiceLogRow_ = editorrows::addButtonRow(*this, relations, "updatePracticeLogButton",
                                               [this] { copyPracticeLogFromOriginal(); });
    practiceLogRow_.button->setTitle("Copy Practice Events");
    info(practiceLogRow_.cell, 7);

    const int tempo = addSection("Tempo");
    tempoRow_ = editorrows::addButtonRow(*this, tempo, "tempoButton", [this] { editTempo(M::kTempoTag); });
    tempoRow_.button->setTag(int(M::kTempoTag));
    resetTempoRow_ = editorrows::addButtonRow(*this, tempo, "resetTempoButton", [this] { usePresetTempo(); });
    resetTempoRow_.button->setTitle("Reset Tempo");
    info(resetTempoRow_.cell, 0);

    const int playFor = addSection("Play For");
    // Index 0 is repeats and 1 is timer; `enableDisableFields` relies on these two indexes to
    // choose which picker row to show.
    repeatsOrTimerSelector_ = new SegmentedControl({"Repeats", "Timer"});
    repeatsOrTimerSelector_->setObjectName("repeatsOrTimerSelector");
    // The selector itself is the connection's context, so the connection ends when the selector is
    // destroyed.
    QObject::connect(repeatsOrTimerSelector_, &SegmentedControl::valueChanged, repeatsOrTimerSelector_,
                     [this](int) { repeatsOrTimerChanged(); });
    repeatOrTimeCell_ = addControlRow(*this, playFor, repeatsOrTimerSelector_);
    repeatRow_ =
        editorrows::addButtonRow(*this, playFor, "repeatButton", [this] { editTempo(M::kRepeatsTag); });
    repeatRow_.button->setTag(int(M::kRepeatsTag));
    // Left empty at a height of 160; `embedPickers` puts the repeat picker's view in it once the
    // page is owned.
    repPickerCell_ = addControlRow(*this, playFor, nullptr, 160);
    timerRow_ = editorrows::addButtonRow(*this, playFor, "timerButton", [this] { callCountDownTimer(); });
    timePickerCell_ = addControlRow(*this, playFor, nullptr, 160);

    const int taps = addSection("Taps Before Playback");
    tapTempoSwitch_ = new Switch();
    tapTempoSwitch_->setObjectName("tapTempoSwitch");
    QObject::connect(tapTempoSwitch_, &QAbstractButton::toggled, tapTempoSwitch_,
                     [this](bool) { tapTempoSwitched(); });
    auto* tapsCaption = new QLabel("Tap in before playing");
    tapsCaption->setObjectName("tapTempoStartLabel");
    editorrows::captionStyle(*tapsCaption);
    auto* tapsHolder = new QWidget();
    auto* tapsLayout = new QHBoxLayout(tapsHolder);
    tapsLayout->setContentsMargins(0, 0, 0, 0);
    // The caption takes the spare width (stretch 1) and the switch keeps its own size at the end
    // of the row.
    tapsLayout->addWidget(tapsCaption, 1);
    tapsLayout->addWidget(tapTempoSwitch_, 0);
    tapsCaption->setParent(tapsHolder);
    tapTempoSwitch_->setParent(tapsHolder);
    tapTempoEnabledCell_ = addControlRow(*this, taps, tapsHolder);
    tapsRow_ =
        editorrows::addButtonRow(*this, taps, "tapTempoTapsButton", [this] { editTempo(M::kTapsTag); });
    tapsRow_.button->setTag(int(M::kTapsTag));

    const int reached = addSection("When Reached");
    actionRow_ = editorrows::addButtonRow(*this, reached, "actionWhenReachedButton",
                                          [this] { actionWhenReachedTouched(); });
    // The title's leading symbol, in the title's colour, as a button of its own:
    // a title and an image in one button would be drawn over each other.
    actionSymbol_ = new PushButton(actionRow_.cell->contentView());
    // Tapping the symbol does the same as tapping the row's title button.
    actionSymbol_->setObjectName("actionWhenReachedSymbol");
    actionSymbol_->setFixedSize(32, 32);
    QObject::connect(actionSymbol_, &QAbstractButton::clicked, actionSymbol_,
                     [this] { actionWhenReachedTouched(); });
    // Inserted at position 0 so the symbol sits before the title in the cell.
    actionRow_.cell->contentLayout()->insertWidget(0, actionSymbol_, 0);

    const int cue = addSection("Cue");
    // `cueTypeSelectorChanged` matches the segment against the model's cue constants, and
    // `updateCueSoundName` sets it back from the model's segment.
    cueTypeSelector_ = new SegmentedControl({"Name", "Text", "Sound", "Silent"});
    cueTypeSelector_->setObjectName("cueTypeSelector");
    QObject::connect(cueTypeSelector_, &SegmentedControl::valueChanged, cueTypeSelector_,
                     [this](int) { cueTypeSelectorChanged(); });
    cueTypeCell_ = addControlRow(*this, cue, cueTypeSelector_);
    cueTextRow_ = editorrows::addButtonRow(*this, cue, "cueTextButton", [this] { cueTextButtonTouched(); });
    cueOnRow_ =
        editorrows::addButtonRow(*this, cue, "turnOnCuesButton", [this] { model_.turnOnCuesForPlaylist(); });
    cueOnRow_.button->setTitle("Announce Items in This Playlist");

    const int notes = addSection("Note and Song");
    notesRow_ = editorrows::addButtonRow(*this, notes, "notesButton", [this] { notesButtonTouched(); });
    notesRow_.button->setTitle("Note");
    info(notesRow_.cell, 6);
    lengthRow_ = editorrows::addButtonRow(*this, notes, "songLengthButton", [this] { toggleLengthPicker(); });
    keyRow_ = editorrows::addButtonRow(*this, notes, "songKeyButton", [this] { showKeyPicker(); });
    pdfRow_ =
        editorrows::addButtonRow(*this, notes, "pdfVisibilityButton", [this] { pdfVisibilityTouched(); });

    const int labels = addSection("Labels");
    labelsRow_ = editorrows::addButtonRow(*this, labels, "tagsButton", [this] { tagButtonTouched(); });

    // The item's preset's attached file, over the file picker (wired on appearing).
    const int file = addSection("Attached File");
    // Filled in again by `updateLayout` with the current preset each time.
    attachmentRow_ = editorrows::addAttachmentRow(*this, file);

    const int links = addSection("Website or Video");
    linkRow_ = editorrows::addButtonRow(*this, links, "videoWebsiteButton", [this] { addVideoOrWebsite(); });
    info(linkRow_.cell, 9);
    removeLinkRow_ =
        editorrows::addButtonRow(*this, links, "removeMoreInfoButton", [this] { removeMoreInfo(); });
    removeLinkRow_.button->setTitle("Remove Link");
    info(removeLinkRow_.cell, 5);

    // Set up here, not in viewDidLoad: adding the first row loads the view
    // while the rows are still being built.
    auto doneItem = BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { done(); });
    doneItem->setIdentifier("doneButton");
    navigationItem().setRightBarButtonItem(doneItem);

    // The labels title is drawn in an icon font at 13 points, while the other buttons keep their
    // own font.
    QFont icons = labelsRow_.button->font();
    icons.setFamily("FontAwesome");
    icons.setPointSizeF(13);
    labelsRow_.button->setTitleFont(icons);
}

EditSetlistSongTableViewController::~EditSetlistSongTableViewController() = default;

// Returns a page owned by a shared pointer, which `embedPickers` needs when it hands `self()` to
// the pickers as their delegate.
std::shared_ptr<EditSetlistSongTableViewController>
EditSetlistSongTableViewController::instantiateFromStoryboard() {
    return std::make_shared<EditSetlistSongTableViewController>();
}

// The embedded pickers take this page as their delegate, which needs the page
// owned: its view can load while it is still being built.
void EditSetlistSongTableViewController::embedPickers() {
    // The picker's presence makes this run once; `viewWillAppear` calls it on every appearance.
    if (repPicker_) return;
    repPicker_ = RepPickerViewController::instantiateFromStoryboard();
    repPicker_->delegate = std::dynamic_pointer_cast<RepPickerViewControllerDelegate>(self());
    addChildViewController(repPicker_);
    repPickerCell_->contentLayout()->addWidget(repPicker_->view(), 1);

    timePicker_ = TimePickerMinsAndSeconds::instantiateFromStoryboard();
    timePicker_->setDelegate(std::dynamic_pointer_cast<TimePickerMinsAndSecondsDelegate>(self()));
    timePicker_->setShouldHideToolbar(true);
    addChildViewController(timePicker_);
    timePickerCell_->contentLayout()->addWidget(timePicker_->view(), 1);
    // The picker takes whole seconds: 2 minutes and 5 seconds give 125.
    timePicker_->setCountDownDuration(model_.mCountDownMins * 60 + model_.mCountDownSecs);
}

void EditSetlistSongTableViewController::viewWillAppear(bool animated) {
    StaticTableViewController::viewWillAppear(animated);
    embedPickers();
    // Set before the model's own `viewWillAppear`, from the model's current repeat count.
    repPicker_->setReps(model_.mRepeat);
    model_.viewWillAppear();
    {
        // Signals are blocked so that loading the value does not run `tapTempoSwitched` and write
        // the same value back into the model.
        const QSignalBlocker block(tapTempoSwitch_);
        tapTempoSwitch_->setOn(model_.mTapTempoEnabled);
    }
    {
        // Blocked for the same reason: setting the index must not reach `repeatsOrTimerChanged`.
        const QSignalBlocker block(repeatsOrTimerSelector_);
        repeatsOrTimerSelector_->setSelectedSegmentIndex(model_.repeatsOrTimerSegment());
    }
    updateLayout();
}

void EditSetlistSongTableViewController::viewWillDisappear(bool animated) {
    StaticTableViewController::viewWillDisappear(animated);
    // No cancel: leaving in any way keeps the edits.
    model_.commitChanges();
}

void EditSetlistSongTableViewController::done() {
    // Pops when this page sits over another page in a navigation stack, and dismisses it in every
    // other case.
    if (auto* navigation = navigationController(); navigation && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
    else
        dismiss(true);
}

void EditSetlistSongTableViewController::updateLayout() {
    // Row visibility is asked of the model each time, so any handler that changes the model's
    // relations or link state calls this to show the result.
    const bool relations = model_.showsRelationsRows();
    setCellHidden(standAloneRow_.cell, !relations);
    setCellHidden(siblingsRow_.cell, !model_.showsViewSiblingsButton());
    setCellHidden(masterRow_.cell, !model_.showsMasterRows());
    setCellHidden(practiceLogRow_.cell, !model_.showsMasterRows());
    setCellHidden(actionRow_.cell, !model_.showsActionWhenReachedRow());
    setCellHidden(removeLinkRow_.cell, !model_.hasLink());
    // Done on every layout pass so the row follows the current preset, including after a link or
    // attachment change.
    editorrows::configureAttachmentRow(attachmentRow_, sharedFromThis(), model_.preset());
    // Runs before the header block, which then hides these rows again for a header whatever this
    // set.
    enableDisableFields();
    if (model_.isSectionHeader()) {
        // A header keeps only its rename, note, attachment and link rows.
        for (TableViewCell* cell :
             {repeatOrTimeCell_, repeatRow_.cell,      repPickerCell_,       timerRow_.cell,
              timePickerCell_,   tapTempoEnabledCell_, tapsRow_.cell,        actionRow_.cell,
              cueTypeCell_,      cueTextRow_.cell,     cueOnRow_.cell,       standAloneRow_.cell,
              siblingsRow_.cell, masterRow_.cell,      practiceLogRow_.cell, labelsRow_.cell,
              tempoRow_.cell,    resetTempoRow_.cell,  lengthRow_.cell,      keyRow_.cell,
              pdfRow_.cell})
            setCellHidden(cell, true);
    }
    updateButtonTitles();
    // Without this reload the hidden flags and new titles would not show.
    reloadDataAnimated(false);
}

void EditSetlistSongTableViewController::enableDisableFields() {
    // A header's rows are all hidden by `updateLayout`, so showing some here would undo that.
    if (model_.isSectionHeader()) return;
    setCellHidden(tapsRow_.cell, !model_.showsTapsRow());
    setCellHidden(repeatRow_.cell, !model_.showsRepeatRow());
    setCellHidden(timerRow_.cell, !model_.showsTimerRow());
    // The repeat picker shows only on the repeats segment. The time picker needs both the timer
    // segment and `timePickerShown_`, which `callCountDownTimer` sets and the picker's done
    // callback clears.
    setCellHidden(repPickerCell_, repeatsOrTimerSelector_->selectedSegmentIndex() != 0);
    setCellHidden(timePickerCell_, repeatsOrTimerSelector_->selectedSegmentIndex() != 1 || !timePickerShown_);
}

void EditSetlistSongTableViewController::updateButtonTitles() {
    renameRow_.button->setTitle(model_.renameTitle());
    standAloneRow_.button->setTitle(model_.standAloneTitle());
    tempoRow_.button->setTitle(model_.tempoTitle());
    repeatRow_.button->setTitle(model_.repeatTitle());
    tapsRow_.button->setTitle(model_.tapsTitle());
    timerRow_.button->setTitle(model_.timerTitle());
    if (const auto action = model_.actionWhenReachedTitle()) {
        // The model names a colour role by string; any role other than the two matched falls back
        // to the main colour.
        const QColor colour = action->colourRole == "overridden"       ? ControlColors::overridden()
                              : action->colourRole == "labelSecondary" ? ControlColors::labelSecondary()
                                                                       : ControlColors::main();
        actionRow_.button->setTitle(action->text);
        actionRow_.button->setTitleColor(colour);
        actionSymbol_->setImageName(action->symbol);
        actionSymbol_->setTitleColor(colour);
    } else {
        // With no action from the model, both the title and the symbol are cleared so no old one
        // stays.
        actionRow_.button->setTitle("");
        actionSymbol_->setImageName({});
    }
    lengthRow_.button->setTitle(model_.songLengthTitle());
    keyRow_.button->setTitle(model_.songKeyTitle());
    labelsRow_.button->setTitle(CatalystThings::replaceTapWithClickIfNeededFor(model_.tagsText()));
    linkRow_.button->setTitle(model_.videoWebsiteTitle());
    // Reflects the flag that `pdfVisibilityTouched` flips.
    pdfRow_.button->setTitle(model_.hideInPDF ? "Hidden in PDF" : "Shown in PDF");
    notesRow_.button->setSelected(model_.notesButtonSelected());
    updateCueSoundName();
}

void EditSetlistSongTableViewController::updateCueSoundName() {
    // Without the blocker, setting the index would run `cueTypeSelectorChanged`, which calls back
    // here and could reopen the text prompt or the sound picker.
    const QSignalBlocker block(cueTypeSelector_);
    cueTypeSelector_->setSelectedSegmentIndex(model_.cueSegment());
    cueTextRow_.button->setTitle(model_.cueTextButtonTitle());
}

void EditSetlistSongTableViewController::renamePreset() {
    auto alert = AlertController::alertControllerWithTitle(
        std::string(M::kRenameTitle), model_.renameMessage(), AlertController::Style::Alert);
    const QString current = QString::fromStdString(model_.renameTitle());
    // Shared between the field's text-changed connection and the Rename button, since the button's
    // handler is not given the field. It starts as the current name, so renaming without typing
    // passes the current name.
    auto typed = std::make_shared<QString>(current);
    alert->addTextFieldWithConfigurationHandler([current, typed](QLineEdit* field) {
        field->setPlaceholderText(M::kRenamePlaceholder);
        field->setText(current);
        field->setClearButtonEnabled(true);
        field->setFocus();
        QObject::connect(field, &QLineEdit::textChanged, field, [typed](const QString& t) { *typed = t; });
    });
    // The alert can outlive the page; the handler checks this pointer before touching the model
    // through the raw `this`.
    std::weak_ptr<ViewController> weak = self();
    alert->addAction(AlertAction::actionWithTitle("Rename", AlertAction::Style::Default,
                                                  [this, weak, typed](AlertAction&) {
                                                      if (!weak.lock()) return;
                                                      // The page title changes only when the model accepts
                                                      // the new name; the layout is refreshed either way.
                                                      if (model_.renameTo(typed->toStdString()))
                                                          setTitle(model_.renameTitle());
                                                      updateLayout();
                                                  }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    present(alert, true);
}

void EditSetlistSongTableViewController::toggleStandAlone() {
    model_.toggleStandAlone();
    updateLayout();
}

void EditSetlistSongTableViewController::viewSiblingsButtonTouched() {
    editorrows::presentSiblings(*this, siblingsRow_.button, model_.preset(),
                                std::dynamic_pointer_cast<SiblingsViewControllerDelegate>(self()));
}

void EditSetlistSongTableViewController::siblingsViewControllerDidSetSuppliedToStandAlone(bool) {
    model_.viewWillAppear();
    updateLayout();
}

void EditSetlistSongTableViewController::resetAllFromOriginalPreset() {
    std::weak_ptr<ViewController> weak = self();
    // Shared by both buttons: false overwrites the pattern only and true includes the tempo. Then
    // the message returned by the model is shown with no title.
    const auto overwrite = [this, weak](bool includingTempo) {
        if (!weak.lock()) return;
        const std::string message = model_.overwriteFromOriginalPresetSettingsIncludingTempo(includingTempo);
        updateButtonTitles();
        InfoAlert::alertFromVC(self(), std::nullopt, message, "OK");
    };
    InfoAlert::alertFromVC(
        self(), std::string("Are you sure?"), std::string(M::kOverwriteMessage),
        {AlertAction::actionWithTitle("Overwrite Pattern", AlertAction::Style::Default,
                                      [overwrite](AlertAction&) { overwrite(false); }),
         AlertAction::actionWithTitle("Overwrite Pattern and Tempo", AlertAction::Style::Default,
                                      [overwrite](AlertAction&) { overwrite(true); })},
        true);
}

void EditSetlistSongTableViewController::copyPracticeLogFromOriginal() {
    std::weak_ptr<ViewController> weak = self();
    InfoAlert::alertFromVC(self(), std::string("Are you sure?"), model_.copyPracticeLogMessage(),
                           {AlertAction::actionWithTitle("Copy Practice Events", AlertAction::Style::Default,
                                                         [this, weak](AlertAction&) {
                                                             // Only the model changes; no titles are refreshed
                                                             // after copying.
                                                             if (weak.lock())
                                                                 model_.copyPracticeLogFromOriginal();
                                                         })},
                           true);
}

void EditSetlistSongTableViewController::editTempo(std::int64_t tag) {
    // Repeats anchor on the repeat button, tempo on the tempo button, and any other tag, taps
    // included, on the taps button.
    QWidget* anchor = tag == M::kTempoTag     ? tempoRow_.button
                      : tag == M::kRepeatsTag ? repeatRow_.button
                                              : tapsRow_.button;
    showNumberKeypad(tag, anchor);
}

void EditSetlistSongTableViewController::showNumberKeypad(std::int64_t tag, QWidget* anchor) {
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->calledBy = tag;
    // When the model has no setup for the tag, the keypad keeps the defaults of `TempoEntryModel`.
    if (const auto setup = model_.keypadForTag(tag)) {
        keypad->title = setup->title;
        keypad->tempoValue = setup->value;
        keypad->showLoopForeverButton = setup->showLoopForever;
        // The loop button gets a title only when it is shown.
        keypad->loopForeverButtonTitle = setup->showLoopForever ? "Loop" : "";
        keypad->hideTapTempoButton = setup->hideTapTempo;
    }
    std::weak_ptr<ViewController> weak = self();
    keypad->completionBlock = [this, weak](const TempoEntryResult& result) {
        // A cancelled entry leaves the model untouched.
        if (!weak.lock() || result.cancelled) return;
        model_.numberPickerFinishedWithNumber(result.tempo, result.calledBy);
        // A typed repeat count also moves the repeat picker so the wheel matches the new value.
        if (result.calledBy == M::kRepeatsTag) repPicker_->setReps(model_.mRepeat);
        updateButtonTitles();
    };
    TempoEntryViewController::presentFrom(*this, anchor, keypad, false);
}

void EditSetlistSongTableViewController::usePresetTempo() {
    std::weak_ptr<ViewController> weak = self();
    InfoAlert::alertFromVC(self(), std::string("Are you sure?"), std::string(M::kResetTempoMessage),
                           {AlertAction::actionWithTitle("Reset Tempo", AlertAction::Style::Default,
                                                         [this, weak](AlertAction&) {
                                                             if (!weak.lock()) return;
                                                             model_.usePresetTempo();
                                                             updateButtonTitles();
                                                         })},
                           true);
}

void EditSetlistSongTableViewController::repeatsOrTimerChanged() {
    // The model takes the new index first, because `enableDisableFields` then reads the model to
    // choose which rows to show.
    model_.repeatsOrTimerChanged(repeatsOrTimerSelector_->selectedSegmentIndex());
    enableDisableFields();
    reloadDataAnimated(false);
}

void EditSetlistSongTableViewController::callCountDownTimer() {
    // A second tap while the picker is open does nothing. The duration is reset from `mTimer` each
    // time it opens, while `embedPickers` used the countdown minutes and seconds.
    if (timePickerShown_) return;
    timePickerShown_ = true;
    timePicker_->setCountDownDuration(model_.mTimer);
    enableDisableFields();
    // Animated when the picker opens; the close in `timePickerMinsAndSecondsIsDone` reloads
    // without animation.
    reloadDataAnimated(true);
}

void EditSetlistSongTableViewController::repPickerDidSetReps(std::int64_t reps, std::int64_t) {
    // The picker's second value is ignored; only the count reaches the model.
    model_.repPickerDidSetReps(reps);
    updateButtonTitles();
}

void EditSetlistSongTableViewController::timePickerMinsAndSecondsDidSetTime(std::int64_t seconds,
                                                                            std::int64_t) {
    model_.timePickerDidSetTime(seconds);
    updateButtonTitles();
}

void EditSetlistSongTableViewController::timePickerMinsAndSecondsIsDone(std::int64_t, std::int64_t) {
    // Clearing the flag hides the time picker row on the next field pass even while the timer
    // segment stays selected.
    timePickerShown_ = false;
    enableDisableFields();
    reloadDataAnimated(false);
}

void EditSetlistSongTableViewController::tapTempoSwitched() {
    // The taps row depends on the switch, so the fields are re-hidden before the titles and the
    // reload.
    model_.tapTempoSwitched(tapTempoSwitch_->isOn());
    enableDisableFields();
    updateButtonTitles();
    reloadDataAnimated(false);
}

void EditSetlistSongTableViewController::actionWhenReachedTouched() {
    model_.actionWhenReachedTouched();
    updateButtonTitles();
}

void EditSetlistSongTableViewController::cueTypeSelectorChanged() {
    // For Text and Sound the model is not told of the segment here; only a choice made in the
    // prompt or picker reaches it. The call to `updateCueSoundName` then sets the selector back to
    // the model's segment until then.
    const int segment = cueTypeSelector_->selectedSegmentIndex();
    if (segment == M::kCueText)
        showChangeCueText();
    else if (segment == M::kCueSound)
        showCueSoundPicker();
    else
        model_.cueTypeSelectorChanged(segment);
    updateCueSoundName();
}

void EditSetlistSongTableViewController::cueTextButtonTouched() {
    // Runs the selector handler with the current segment: on Text or Sound this reopens the prompt
    // or picker, and on the other segments it sends the same segment to the model again.
    cueTypeSelectorChanged();
}

void EditSetlistSongTableViewController::showChangeCueText() {
    auto alert = AlertController::alertControllerWithTitle(
        std::string(M::kAnnounceTitle), std::string(M::kAnnounceMessage), AlertController::Style::Alert);
    // The field starts from the model's current announce text, and `typed` starts equal to it, so
    // Done with no typing keeps that text.
    const QString text = QString::fromStdString(model_.announceTextFieldText());
    auto typed = std::make_shared<QString>(text);
    alert->addTextFieldWithConfigurationHandler([text, typed](QLineEdit* field) {
        field->setPlaceholderText(M::kAnnouncePlaceholder);
        field->setText(text);
        field->setFocus();
        QObject::connect(field, &QLineEdit::textChanged, field, [typed](const QString& t) { *typed = t; });
    });
    std::weak_ptr<ViewController> weak = self();
    alert->addAction(
        AlertAction::actionWithTitle("Done", AlertAction::Style::Default, [this, weak, typed](AlertAction&) {
            if (!weak.lock()) return;
            model_.setCueText(typed->toStdString());
            updateCueSoundName();
        }));
    alert->addAction(
        AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel, [this, weak](AlertAction&) {
            // Cancel still sets the selector back to the model's segment, undoing the Text choice
            // shown on screen.
            if (weak.lock()) updateCueSoundName();
        }));
    present(alert, true);
}

void EditSetlistSongTableViewController::showCueSoundPicker() {
    std::weak_ptr<ViewController> weak = self();
    auto picker = sounds::SingleSoundPickerViewInterface::makeViewControllerWithSoundChosen(
        [this, weak](const sounds::TKSoundPtr& sound) {
            // A null sound is ignored, and the selector stays as `cueTypeSelectorChanged` left it.
            if (!weak.lock() || !sound) return;
            model_.setCueSoundIndex(sound->systemIndex);
            // The picker is popped only when the page has a navigation controller.
            if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(false);
            updateCueSoundName();
        });
    editorrows::pushOrPresent(*this, picker);
}

void EditSetlistSongTableViewController::notesButtonTouched() {
    std::weak_ptr<ViewController> weak = self();
    auto editor = TextEditViewInterface::makeViewControllerWithText(
        model_.appropriateNote(), model_.overriddenNoteText(),
        "not using at the moment, put placeholder in title",
        [this, weak](const std::string& text, std::int64_t type) {
            if (!weak.lock()) return;
            // The editor's type arrives as a 64-bit value and is narrowed to an int for the model.
            model_.applyNote(text, static_cast<int>(type));
            updateButtonTitles();
        });
    // The editor is titled with the item's name.
    editor->setTitle(model_.renameTitle());
    editorrows::pushOrPresent(*this, editor);
}

void EditSetlistSongTableViewController::toggleLengthPicker() {
    const auto own = model_.preset();
    // With no preset the picker starts at 0. This callback uses `this` without a weak check.
    editorrows::presentDurationPicker(*this, lengthRow_.button, own ? own->songLengthValue() : 0,
                                      [this](std::int64_t seconds) {
                                          model_.setSongLength(seconds);
                                          updateButtonTitles();
                                      });
}

void EditSetlistSongTableViewController::showKeyPicker() {
    const auto own = model_.preset();
    std::weak_ptr<ViewController> weak = self();
    // With no preset the picker starts from an empty key.
    MusicalKeyPickerInterface::showPickerWithStartKey(*this, keyRow_.button, own ? own->songKey() : "",
                                                      [this, weak](const std::string& key) {
                                                          if (!weak.lock()) return;
                                                          model_.setSongKey(key);
                                                          updateButtonTitles();
                                                      });
}

void EditSetlistSongTableViewController::tagButtonTouched() {
    editorrows::showLabelScreen(*this, model_.preset());
}

void EditSetlistSongTableViewController::addVideoOrWebsite() {
    // The layout is refreshed after the prompt so the remove-link row follows whether a link now
    // exists.
    editorrows::presentLinkPrompt(*this, model_.preset(), [this] { updateLayout(); });
}

void EditSetlistSongTableViewController::removeMoreInfo() {
    // The model supplies one action for each removable link; the layout is refreshed afterwards
    // for the same reason as above.
    editorrows::presentRemoveLinks(*this, model_.removeLinkActions(), [this] { updateLayout(); });
}

void EditSetlistSongTableViewController::pdfVisibilityTouched() {
    // Only the model's flag is flipped; the new title shows it at once.
    model_.hideInPDF = !model_.hideInPDF;
    updateButtonTitles();
}

void EditSetlistSongTableViewController::buttonAction(PushButton* sender) {
    // A null sender gives tag -1. The page passes itself as the bubble's delegate, so a dismissal
    // by the user reaches `popTipViewWasDismissedByUser`.
    editorrows::toggleInfoBubble(popTip_, *this, sender, M::infoTextForTag(sender ? sender->tag() : -1),
                                 this);
}

void EditSetlistSongTableViewController::popTipViewWasDismissedByUser(MyPopTipView*) {
    // Forgets the bubble after the user closes it, so the page no longer holds a pointer to it.
    popTip_ = nullptr;
}

}  // namespace tickora
