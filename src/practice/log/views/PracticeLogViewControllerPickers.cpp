// The practice-log screen's hand-offs that open another screen from the header
// or a page: the filter, label, tempo, date and duration pickers, and the PDF
// report with its viewer.
#include <QSize>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "main/state/TempoEntryModel.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogReport.h"
#include "practice/log/views/DateRangePicker.h"
#include "practice/log/views/PracticeDurationFilterPickerView.h"
#include "practice/log/views/PracticeLogReportViewer.h"
#include "practice/log/views/PracticeLogViewController.h"
#include "store/Tag.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

// Builds the shared presentation request for the header pickers: a fixed 320 by 480 popover
// anchored at the given widget, always wrapped in a navigation controller and presented from the
// given controller, with an empty title unless one is passed.
Coordinator::AppropriateWay popoverAt(QWidget* anchor, ViewController* from, std::string title = {}) {
    Coordinator::AppropriateWay way;
    way.title = std::move(title);
    way.size = QSize(320, 480);
    way.preferPopover = true;
    way.sourceView = anchor;
    way.forceEmbedInNavController = true;
    way.fromViewController = from;
    return way;
}

}  // namespace

// Asks the model first and returns without showing anything if it refuses; selected starts at -1
// and is filled in through the pointer by filterPickerRows.
void PracticeLogViewController::pickPresets() {
    if (!model_->canOpenFilterPicker()) return;
    std::int64_t selected = -1;
    const auto rows = model_->filterPickerRows(&selected);
    auto sheet = std::make_shared<PickerSheetViewController>();
    sheet->headerTitle = PracticeLogModel::kFilterPickerTitle;
    sheet->headerDescription = PracticeLogModel::kFilterPickerDescription;
    for (const PracticeLogFilterRow& row : rows) {
        // A row with detail text becomes a two-string choice (text, detail); a row without it
        // becomes a single string.
        if (row.detail)
            sheet->choices.emplace_back(std::vector<std::string>{row.text, *row.detail});
        else
            sheet->choices.emplace_back(row.text);
    }
    // With both flags set, a click passes the row to the callback at once and the sheet closes
    // itself, which in turn triggers pickerSheetDidFinish.
    sheet->shouldAutoCloseWhenRowClicked = true;
    sheet->shouldCallBackWhenRowClicked = true;
    sheet->setSelection(selected);
    sheet->callback = [this, alive = std::weak_ptr<int>(alive_)](std::int64_t row) {
        if (!alive.expired()) model_->filterPickerChoseRow(row);
    };
    // Casts down to this class and then up to the delegate base; sharedFromThis requires the
    // controller to be owned by a shared_ptr when this runs.
    sheet->delegate = std::static_pointer_cast<PickerSheetViewControllerDelegate>(
        std::static_pointer_cast<PracticeLogViewController>(sharedFromThis()));
    Coordinator::shared().pushViewControllerInAppropriateWay(sheet, popoverAt(presetFilterLabel_, this));
}

// The sheet argument is unused, so every sheet this screen delegates is handled the same way.
void PracticeLogViewController::pickerSheetDidFinish(PickerSheetViewController&) {
    dismissPresentedSoon();
}

void PracticeLogViewController::dismissPresentedSoon() {
    // As the coordinator's appropriate way does, a moment later; but only what
    // this screen presents. A picker the user already closed (a click outside)
    // leaves nothing to dismiss, and the log itself must not go instead.
    DispatchQueue::main().asyncAfter(kDismissPresentedDelay, [this, alive = std::weak_ptr<int>(alive_)] {
        // presentedViewController is checked when the timer fires, not when it was scheduled, so
        // nothing is dismissed if the picker has already gone.
        if (!alive.expired() && presentedViewController()) presentedViewController()->dismiss(true);
    });
}

// The tag screen receives the selection callback as its subject; it is pushed onto the navigation
// stack when there is one, and presented modally otherwise.
void PracticeLogViewController::changeTagTouched() {
    ScreenRequest request;
    request.subject = std::function<void(std::shared_ptr<Tag>)>(
        [this, alive = std::weak_ptr<int>(alive_)](std::shared_ptr<Tag> tag) {
            if (!alive.expired()) model_->tagsToFilterOnDidSelectSingleTag(tag);
        });
    auto picker = ScreenRegistry::makeScreen(screens::kTagsToFilterOn, request);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(picker, true);
    else
        present(picker, true);
}

// The tag picks which bound is edited: kMaxBpmTag anchors the popover at the max button, and any
// other value anchors it at the min button.
void PracticeLogViewController::editTempo(std::int64_t tag) {
    auto keypad = std::make_shared<TempoEntryModel>();
    keypad->hideTapTempoButton = true;
    keypad->calledBy = tag;
    keypad->tempoValue = model_->tempoKeypadValue(tag);
    keypad->title = PracticeLogModel::tempoKeypadTitle(tag);
    keypad->completionBlock = [this, alive = std::weak_ptr<int>(alive_)](const TempoEntryResult& result) {
        if (alive.expired()) return;
        // A cancelled entry skips the model but still reaches the dismissal below, so the keypad
        // closes either way.
        if (!result.cancelled) model_->numberPickerFinishedWithNumber(result.tempo, result.calledBy);
        dismissPresentedSoon();
    };
    QWidget* anchor = tag == PracticeLogModel::kMaxBpmTag ? maxBpmButton_.data() : minBpmButton_.data();
    ScreenRequest request;
    request.subject = keypad;
    auto page = ScreenRegistry::makeScreen(screens::kTempoKeypad, request);
    Coordinator::shared().pushViewControllerInAppropriateWay(page, popoverAt(anchor, this, keypad->title));
}

void PracticeLogViewController::dateRangeButtonTouched() {
    const Date now = CurrentDate::now();  // read once, when the menu opens
    auto sheet = AlertController::alertControllerWithTitle(std::string(PracticeLogModel::kDateRangeMenuTitle),
                                                           std::nullopt, AlertController::Style::ActionSheet);
    const std::weak_ptr<int> alive = alive_;
    // range is copied into its own capture because a structured binding cannot be captured
    // directly before C++20; every entry shares the same captured now.
    for (const auto& [title, range] : PracticeLogModel::dateRangeMenuEntries()) {
        sheet->addAction(AlertAction::actionWithTitle(title, AlertAction::Style::Default,
                                                      [this, alive, range = range, now](AlertAction&) {
                                                          if (!alive.expired())
                                                              model_->dateRangeChosen(range, now);
                                                      }));
    }
    // Custom opens the date-range popover instead of applying a preset; Cancel below has no
    // handler and only closes the sheet.
    sheet->addAction(
        AlertAction::actionWithTitle("Custom", AlertAction::Style::Default, [this, alive](AlertAction&) {
            if (!alive.expired()) pickCustomDates();
        }));
    sheet->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Default));
    // The source view is set only when the sheet has a popover controller; otherwise it is
    // presented without an anchor.
    if (auto* popover = sheet->popoverPresentationController()) popover->setSourceView(dateRangeButton_);
    present(sheet, true);
}

void PracticeLogViewController::pickCustomDates() {
    // The picker opens on the database's current filter start and end dates.
    DatabaseManager& db = model_->databaseManager();
    const std::weak_ptr<int> alive = alive_;
    auto picker = DateRangePickerInterface().makeDateRangePickerWithStartDate(
        db.filterStartDate, db.filterEndDate,
        [this, alive] {
            if (!alive.expired() && presentedViewController()) dismiss(true);
        },
        [this, alive](Date start, Date end) {
            if (!alive.expired()) model_->customDatesChosen(start, end);
        });
    picker->setModalPresentationStyle(ModalPresentationStyle::Popover);
    picker->setPreferredContentSize(QSize(400, 250));
    if (auto* popover = picker->popoverPresentationController()) {
        popover->setSourceView(dateRangeButton_);
        popover->setPermittedArrowDirections(PopoverPresentationController::Any);
    }
    present(picker, true);
}

void PracticeLogViewController::callTimePicker() {
    DatabaseManager& db = model_->databaseManager();
    const std::weak_ptr<int> alive = alive_;
    // Starts from the stored minimum seconds and the model's current length filter; the chosen
    // seconds and kind go to updateFilterDuration.
    auto picker = PracticeDurationFilterPickerViewInterface::makeViewWithInitialDuration(
        db.filterMinSeconds, model_->currentLengthFilter(), "",
        [this, alive] {
            if (!alive.expired() && presentedViewController()) dismiss(true);
        },
        [this, alive](std::int64_t seconds, std::int64_t kind) {
            if (!alive.expired()) model_->updateFilterDuration(seconds, kind);
        });
    Coordinator::shared().presentModallyWrappedInNavController(picker, std::nullopt, true, this);
}

void PracticeLogViewController::showPDFofPracticeEventsShowingDetail(bool showDetails, bool showNotesOnly) {
    QWidget* over = view();
    // The HUD is added to the view before the report starts; it is hidden right away if make
    // reports that nothing started, and otherwise when the completion runs.
    HUD* hud = HUD::showHUDAddedTo(over, true);
    hud->setLabelText(PracticeLogReport::kGenerating);
    const std::weak_ptr<int> alive = alive_;
    const bool started = PracticeLogReport::make(
        model_->databaseManager(), model_->updateLengthLabelString(), showDetails, showNotesOnly,
        [this, alive](std::optional<std::filesystem::path> path, std::optional<Error>) {
            if (alive.expired()) return;
            // Looks the HUD up again on the current view instead of reusing the pointer taken
            // above.
            if (HUD* shown = HUD::HUDForView(view())) shown->hideAnimated(true);
            if (!path) return;  // logged by the report; the screen stays as it was
            auto viewer = std::make_shared<PracticeLogReportViewer>(*path, [this, alive] {
                if (!alive.expired()) dismissReaderViewController();
            });
            viewer->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
            // Retained so that dismissReaderViewController can close this viewer later.
            readerViewController_ = viewer;
            present(viewer, true);
        });
    if (!started) hud->hideAnimated(false);
}

// Safe to call with no viewer: the dismiss call is skipped and the reset does nothing.
void PracticeLogViewController::dismissReaderViewController() {
    if (readerViewController_) readerViewController_->dismiss(true);
    readerViewController_.reset();
}

}  // namespace tickora
