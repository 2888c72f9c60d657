// The archive row: the year on offer, archiving, backing up, showing and
// cleaning up archived days.
#include "practice/log/ArchiveRowModel.h"

#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "practice/goals/model/Goal.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogPages.h"
#include "practice/log/PracticeLogServices.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"

namespace tickora {

// Each touch handler first lets the archiver resolve duplicate archive presets. It uses the page's
// presenter, or an empty one when no port is set. The weak_ptr to alive_ expires when this model
// is destroyed, so a late callback does nothing instead of using a destroyed object.
void ArchiveRowModel::archiveEventsTouched() {
    const std::weak_ptr<int> alive = alive_;
    PracticeLogArchiver::fixMultipleArchivePresetsWithCallingVC(
        port_ ? port_->alertPresenter() : ArchiveAlertPresenter{}, [this, alive] {
            if (!alive.expired()) archiveEvents();
        });
}

void ArchiveRowModel::filterOnArchiveTouched() {
    const std::weak_ptr<int> alive = alive_;
    PracticeLogArchiver::fixMultipleArchivePresetsWithCallingVC(
        port_ ? port_->alertPresenter() : ArchiveAlertPresenter{}, [this, alive] {
            if (!alive.expired()) filterOnArchive();
        });
}

// Without a port there is no confirmation and nothing is deleted. The work starts only from
// "Delete", and "Cancel" carries an empty action.
void ArchiveRowModel::deleteArchivedEventsTouched() {
    if (!port_) return;
    const std::weak_ptr<int> alive = alive_;
    port_->showChoices(kCleanUpTitle, kCleanUpMessage,
                       {{"Delete", ArchiveRowPort::Choice::Style::Destructive,
                         [this, alive] {
                             if (!alive.expired()) deleteEventsOnArchivedDays();
                         }},
                        {"Cancel", ArchiveRowPort::Choice::Style::Cancel, {}}});
}

// Asks for the events next to the distant past, leaving out the daily log preset and the archive
// preset, then takes the year of the first one. A missing context, no events, or an event with no
// timestamp all give nullopt.
std::optional<std::int64_t> ArchiveRowModel::yearToArchive() const {
    auto context = engine_.managedObjectContext();
    if (!context) return std::nullopt;
    std::vector<std::shared_ptr<Preset>> excluded;
    if (auto daily = AppData::data().dailyLogPreset()) excluded.push_back(daily);
    if (auto archive = Preset::getArchivePresetInMoc(*context)) excluded.push_back(archive);
    const auto events =
        PracticeEvent::getPracticeEventsNextToDate(Goal::distantPast(), true, excluded, true, 1, *context);
    if (!events || events->empty()) return std::nullopt;
    const auto stamp = events->front()->timeStamp();
    if (!stamp) return std::nullopt;
    return PracticeLogArchiver::yearForDateWithDate(*stamp);
}

// With no year, shows "Nothing to Archive". Otherwise the choices appear in this order:
// read-first, backup (only if an exporter is installed), archive, cancel. The year is captured by
// value, so the backup and archive act on the year that was offered.
void ArchiveRowModel::archiveEvents() {
    if (!port_) return;
    const auto year = yearToArchive();
    if (!year) {
        port_->showAlert(kNothingToArchive, "");
        return;
    }
    const std::string y = std::to_string(*year);
    const std::weak_ptr<int> alive = alive_;
    const std::int64_t chosen = *year;
    std::vector<ArchiveRowPort::Choice> choices;
    choices.push_back({kReadThisFirst, ArchiveRowPort::Choice::Style::Default, [this, alive] {
                           if (!alive.expired() && port_) port_->openHelpPage(kHelpArchiveEvents);
                       }});
    // The backup is offered once the backup subsystem has installed its exporter.
    if (PracticeLogServices::installed().backupPracticeEvents)
        choices.push_back({"Backup " + y, ArchiveRowPort::Choice::Style::Default, [this, alive, chosen] {
                               if (!alive.expired()) backupPracticeEventsForYear(chosen);
                           }});
    choices.push_back({"Archive " + y, ArchiveRowPort::Choice::Style::Default, [this, alive, chosen] {
                           if (!alive.expired()) archivePracticeEventsForYear(chosen);
                       }});
    choices.push_back({"Cancel", ArchiveRowPort::Choice::Style::Cancel, {}});
    port_->showChoices("Archive Events for " + y, kArchiveMessage, std::move(choices));
}

void ArchiveRowModel::archivePracticeEventsForYear(std::int64_t year) {
    // The bulk-operation mark is set before the work starts. The progress alert goes through the
    // main queue, and the archiver's completion switches back to it before touching the page.
    AppData::data().setBulkOperationInProgress(true);
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().async([this, alive, year] {
        if (!alive.expired() && port_) port_->showProgress("Archiving " + std::to_string(year) + "...");
    });
    PracticeLogArchiver::archivePracticeEventsForYearWithYear(year, [this, alive, year](std::int64_t days) {
        DispatchQueue::main().async([this, alive, year, days] {
            // The bulk mark is ended whether or not the page is still there.
            if (!alive.expired()) {
                if (port_) port_->hideProgress();
                if (days > 0) engine_.minBPM = -1;
            }
            // The mark is cleared even when the page is gone, so the app is never left marked as
            // busy.
            AppData::data().setBulkOperationInProgress(false);
            if (!alive.expired() && port_)
                port_->showAlert(kArchiveComplete,
                                 std::to_string(days) + " days archived for " + std::to_string(year));
        });
    });
}

// The archiver's year starts at 00:00:01, so subtracting 1 second gives midnight. The end is the
// next year's start minus 1 second, then minus 0.001, which gives 23:59:59.999 on 31 December.
std::pair<Date, Date> ArchiveRowModel::backupRangeForYear(std::int64_t year) {
    // The archiver's year starts at 00:00:01; the backup takes the whole of
    // every day, from midnight to the last instant before the next year.
    const Date start = PracticeLogArchiver::dateAtStartOfYearWithYear(year).addingTimeInterval(-1);
    const Date next = PracticeLogArchiver::dateAtStartOfYearWithYear(year + 1).addingTimeInterval(-1);
    return {start, next.addingTimeInterval(-0.001)};
}

// Returns silently when no exporter is installed. A nullopt file only hides the progress, and a
// returned path is offered for sharing under the year's title.
void ArchiveRowModel::backupPracticeEventsForYear(std::int64_t year) {
    const auto backup = PracticeLogServices::installed().backupPracticeEvents;
    if (!backup) return;
    const auto [from, to] = backupRangeForYear(year);
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().async([this, alive, year] {
        if (!alive.expired() && port_)
            port_->showProgress("Creating " + std::to_string(year) + " Backup File...");
    });
    backup(from, to, [this, alive, year](std::optional<std::filesystem::path> file) {
        DispatchQueue::main().async([this, alive, year, file] {
            if (alive.expired() || !port_) return;
            port_->hideProgress();
            if (file) port_->shareFile(*file, "Practice Events for " + std::to_string(year));
        });
    });
}

// Uses CoreDataManager's view context rather than the engine's. Without an archive preset it only
// shows an alert. Otherwise it copies the current filter into the detail fields before switching
// to the archive filter, then tells the host.
void ArchiveRowModel::filterOnArchive() {
    auto context = CoreDataManager::sharedManager().viewContext();
    if (!context || !Preset::getArchivePresetInMoc(*context)) {
        if (port_) port_->showAlert(kNothingToShow, kNothingArchived);
        return;
    }
    engine_.detailFilterStartDate = engine_.filterStartDate;
    engine_.detailFilterEndDate = engine_.filterEndDate;
    engine_.detailMinBpm = engine_.minBPM;
    engine_.detailMaxBpm = engine_.maxBPM;
    engine_.detailFilterText = kArchivedEventsFilterText;
    engine_.presetFilterType = 9;
    engine_.filterOnArchiveUsingContext(*context);
    if (host_) host_->filterSettingsChanged();
}

// The progress alert is queued on the main queue before the check. On the early exit, hiding it is
// queued after that, so it runs after the show and the alert does not linger.
void ArchiveRowModel::deleteEventsOnArchivedDays() {
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        if (!alive.expired() && port_) port_->showProgress(kCleaningUp);
    });
    auto context = AppData::data().managedObjectContext();
    if (!context || !Preset::getArchivePresetInMoc(*context)) {
        DispatchQueue::main().async([this, alive] {
            if (alive.expired() || !port_) return;
            port_->hideProgress();
            port_->showAlert(kFinished, kNoEventsToCleanUp);
        });
        return;
    }
    AppData::data().setBulkOperationInProgress(true);
    PracticeLogArchiver::deleteEventsOnDatesWhereArchiveEventPresentWithCompletionHandler(
        [this, alive](const std::string& report) {
            DispatchQueue::main().async([this, alive, report] {
                if (!alive.expired() && port_) port_->hideProgress();
                // As with archiving, the bulk mark is cleared whether or not the page still
                // exists, and the archiver's report is shown as the final alert.
                AppData::data().setBulkOperationInProgress(false);
                if (!alive.expired() && port_) port_->showAlert(kFinished, report);
            });
        });
}

}  // namespace tickora
