// The practice log's event list: fetching, texts, detail view, edit mode,
// deletions and the day-key repair.
#include "practice/log/LogViewModel.h"

#include "app/shell/HelpPages.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "practice/goals/archive/PracticeEventTitleUpdater.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

// Segment labels are indexed by the sort type, so kSortDate, kSortTempo and kSortTime must stay 0,
// 1 and 2; segmentTitles prefixes the selected one with an arrow.
const char* const kSortSegmentTitles[] = {"Date", "Tempo", "Time"};

// Maps the grouping to the attribute the fetch sorts on; any value other than tempo or time falls
// back to the time stamp.
std::string sortKeyFor(std::int64_t grouping) {
    switch (grouping) {
        case LogViewModel::kSortTempo:
            return "bpm";
        case LogViewModel::kSortTime:
            return "seconds";
        default:
            return "timeStamp";
    }
}

// Maps the grouping to the attribute the fetched-results controller splits sections on; time
// grouping and any unknown value give an empty key.
std::string sectionKeyFor(std::int64_t grouping) {
    switch (grouping) {
        case LogViewModel::kSortDate:
            return "dateCreatedSectionTitle";
        case LogViewModel::kSortTempo:
            return "bpm";
        default:
            return {};
    }
}

std::string bpmText(const PracticeEvent& event) {
    return std::to_string(event.bpmValue());
}

std::string durationText(const PracticeEvent& event) {
    return timeHelperFunctions::timeFormatted(event.secondsValue());
}

// Yields an empty string for an event without a time stamp instead of formatting a missing date.
std::string startText(const PracticeEvent& event, const DateFormatter& formatter) {
    const auto stamp = event.timeStamp();
    return stamp ? formatter.stringFromDate(*stamp) : std::string();
}

}  // namespace

// The default repair job forwards to PracticeEventTitleUpdater; tests may assign another function
// to resetSectionTitles after construction.
LogViewModel::LogViewModel(DatabaseManager& engine, PracticeLogHost* host) : engine_(engine), host_(host) {
    resetSectionTitles = [](std::function<void(bool)> completion) {
        PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(
            std::move(completion));
    };
}

LogViewModel::~LogViewModel() {
    // Detaches the page before the owned controller is destroyed with the members, so no change
    // callback reaches a page being torn down.
    if (fetchedResultsController_) fetchedResultsController_->setDelegate(nullptr);
}

std::string LogViewModel::supportAddress() {
    return HelpPages::urlString(HelpPages::kSupportEmail);
}

void LogViewModel::viewDidLoad() {
    auto& center = NotificationCenter::defaultCenter();
    // Weak copy of alive_: the observer's block runs resumeUpdates only while this page still
    // exists.
    const std::weak_ptr<int> alive = alive_;
    observers_.emplace_back(
        center, center.addObserver(kNC_refreshFetchedResultsControllers, [this, alive](const Notification&) {
            if (!alive.expired()) resumeUpdates();
        }));
    editState_ = false;
    deleteButtonTitle_ = kDeleteEverythingInView;
    // setInDetailMode(false) restores the saved sort and already queues a refresh, so the
    // refreshView below returns early and loading costs one fetch.
    setInDetailMode(false);
    managedObjectContext_ = AppData::data().managedObjectContext();
    // Falls back to the store's shared view context when the app data has none.
    if (!managedObjectContext_) managedObjectContext_ = CoreDataManager::sharedManager().viewContext();
    tableGrouping_ = kSortDate;
    sortDirectionAscending_ = false;
    refreshView();
}

// ---------------------------------------------------------------- the screen's calls

void LogViewModel::exitEditMode() {
    // Guard so that leaving edit mode when not in it neither refreshes the buttons nor tells the
    // host the filter changed.
    if (editState_) editMode(false);
}

void LogViewModel::mainFilterChanged() {
    // The flag is consumed once: after an edit or deletion, the next filter change keeps the
    // detail view and only the following one leaves it.
    if (editOrDeleteMade_) {
        editOrDeleteMade_ = false;
        return;
    }
    setInDetailMode(false);
}

void LogViewModel::backToCallingPage() {
    setInDetailMode(false);
    // Leaving the detail filter first restores the user's sort, then the host scrolls back to the
    // page that opened the detail view.
    if (host_) host_->scrollToPage(callingPageIndex_);
}

void LogViewModel::setSortType(std::int64_t sortType) {
    // Out-of-range values leave the grouping unchanged, but the view still refreshes.
    if (sortType >= kSortDate && sortType <= kSortTime) tableGrouping_ = sortType;
    refreshView();
}

void LogViewModel::showDetailViewCalledByPageIndex(std::int64_t page) {
    callingPageIndex_ = page;
    setInDetailMode(true);
    refreshView();
}

void LogViewModel::setInDetailMode(bool detail) {
    if (detail) {
        detailFilterActive_ = true;
        return;
    }
    detailFilterActive_ = false;
    // undoSortType_ and undoSortDirectionAscending_ are written only by the user's sort taps,
    // while setSortType and setSortDirectionAscending change only the current sort, so this puts
    // back the user's choice; setSortType also queues a refresh.
    setSortType(undoSortType_);
    sortDirectionAscending_ = undoSortDirectionAscending_ != 0;
    engine_.fetchLimit = -1;
    showNotesOnly_ = false;
}

void LogViewModel::refreshView() {
    // The refresh reads the page's state when it runs, so calls made before it
    // has run (loading sets the sort and then refreshes) need one fetch only.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        if (alive.expired()) return;
        // Cleared before the work, so a refresh asked for during this fetch queues a new one.
        refreshQueued_ = false;
        // Segment titles are refreshed even when no fetch follows, so the arrow matches the
        // current sort.
        if (port_) port_->segmentTitlesChanged();
        auto context = CoreDataManager::sharedManager().viewContext();
        if (!context) return;
        const auto predicate =
            engine_.predicateBasedOnFilterSettingsUsingDetailView(detailFilterActive_, false, context.get());
        if (!predicate) return;
        fetchEntitiesWithPredicate(*predicate);
    });
}

void LogViewModel::fetchEntitiesWithPredicate(const Predicate& predicate) {
    // Nothing is fetched while the page has no context or a day-key repair runs; the repair's
    // completion refreshes again once it succeeds.
    if (!managedObjectContext_ || mWorkingOnFix_) return;
    if (port_) port_->showProgress(kFetchingEvents);
    const std::weak_ptr<int> alive = alive_;
    // Deferred so that the progress display is drawn before a long fetch.
    DispatchQueue::main().asyncAfter(kDeferral, [this, alive, predicate] {
        if (alive.expired()) return;
        // The progress display is hidden after the fetch whether it succeeded or went on to
        // fetchFailed.
        performFetch(predicate);
        if (port_) port_->hideProgress();
    });
}

void LogViewModel::performFetch(const Predicate& predicate) {
    FetchRequest request(PracticeEvent::kEntityName);
    // One sort descriptor: tempo grouping ascending sorts on "bpm" from slowest up, and sections
    // are keyed by sectionKeyFor for the same grouping.
    request.sortDescriptors = {SortDescriptor::by(sortKeyFor(tableGrouping_), sortDirectionAscending_)};
    request.predicate =
        showNotesOnly_ ? predicate && Predicate::greater("note.length", Value(std::int64_t(0))) : predicate;
    // The old controller is detached before it is replaced, so its destruction sends no callbacks
    // here.
    if (fetchedResultsController_) fetchedResultsController_->setDelegate(nullptr);
    fetchedResultsController_ = std::make_unique<FetchedResultsController>(
        std::move(request), managedObjectContext_, sectionKeyFor(tableGrouping_));
    fetchedResultsController_->setDelegate(this);
    // A day key out of step with its time stamp brings a day back after
    // another one: the fetch then fails and the keys are repaired.
    fetchedResultsController_->setRequiresOrderedSections(true);
    const Status fetched = fetchedResultsController_->performFetch();
    if (fetched) {
        if (port_) port_->reloadTable();
    } else {
        // A failed fetch leaves the new controller in place; fetchFailed chooses between repairing
        // and advising the user.
        fetchFailed();
    }
}

void LogViewModel::fetchFailed() {
    const Date now = CurrentDate::now();
    // A failure within kRepairInterval seconds of the last repair attempt only shows advice; e.g.
    // a failure 4 seconds after a repair alerts instead of repairing again.
    if (timeLastTriedToAutoFix_ && now.timeIntervalSince(*timeLastTriedToAutoFix_) <= kRepairInterval) {
        if (port_)
            port_->showInfoAlert(
                kUpdatingTitle,
                "Updating Practice Events. Please close the Practice Log, wait 10 seconds, then "
                "return. If you see this message again, " +
                    (supportAddress().empty()
                         ? std::string("take a screenshot of this message.")
                         : "please contact " + supportAddress() + " and include a screenshot of this message"));
        return;
    }
    // Set before the job starts so fetchEntitiesWithPredicate makes no fetch meanwhile; only a
    // successful repair clears it.
    mWorkingOnFix_ = true;
    timeLastTriedToAutoFix_ = now;
    devlog("%s", kSectionTitleErrorLog);
    const std::weak_ptr<int> alive = alive_;
    resetSectionTitles([this, alive](bool success) {
        if (alive.expired()) return;
        // The controller built on the broken keys is dropped so the next refresh builds a fresh
        // one.
        if (fetchedResultsController_) fetchedResultsController_->setDelegate(nullptr);
        fetchedResultsController_.reset();
        if (port_) port_->hideProgress();
        // Otherwise the flag stays set and an alert asks for a screenshot, naming the support
        // address only when there is one.
        if (success) {
            mWorkingOnFix_ = false;
            refreshView();
        } else if (port_) {
            port_->showInfoAlert(
                kWhoopsTitle,
                "There was an error with your Practice Events. Please screenshot this" +
                    (supportAddress().empty() ? std::string(".") : " and send it to " + supportAddress()));
        }
    });
}

// ---------------------------------------------------------------- user actions

void LogViewModel::sortTypeButtonTouched(std::int64_t selectedIndex) {
    if (selectedIndex >= kSortDate && selectedIndex <= kSortTime) {
        // The chosen grouping is stored as the undo value too, so leaving a detail view brings it
        // back.
        tableGrouping_ = selectedIndex;
        undoSortType_ = selectedIndex;
    }
    refreshView();
}

void LogViewModel::sameSegmentTouched() {
    // Tapping the selected segment again flips the direction, kept as 0 or 1 for setInDetailMode
    // to restore.
    sortDirectionAscending_ = !sortDirectionAscending_;
    undoSortDirectionAscending_ = sortDirectionAscending_ ? 1 : 0;
    refreshView();
}

void LogViewModel::addTouched() {
    std::shared_ptr<Preset> preset = AppData::data().currentlyLoadedPreset();
    // With the engine's preset filter type 6 and exactly one preset in the filter, the new event
    // starts from that preset; otherwise the loaded preset stays.
    if (engine_.presetFilterType == 6 && managedObjectContext_) {
        const auto ids = engine_.presetsToFilterOnUsingContext(*managedObjectContext_);
        if (ids.size() == 1)
            if (auto chosen =
                    std::dynamic_pointer_cast<Preset>(managedObjectContext_->objectWithID(ids.front())))
                preset = chosen;
    } else if (engine_.presetFilterType == 7) {
        // A handed-over playlist without items leaves the loaded preset as the choice.
        if (const auto& playlist = GoalManager::shared().submittedPlaylistToFilterOn) {
            // A negative answer from nextNonEmptyPresetForIndex is clamped to index 0.
            const std::int64_t index =
                std::max<std::int64_t>(0, playlist->nextNonEmptyPresetForIndex(0, true));
            if (auto item = playlist->setlistSongAtIndexPath(index))
                if (auto itemPreset = item->preset()) preset = itemPreset;
        }
    }
    // A null event asks the host for a new event with the chosen preset.
    if (host_) host_->addOrEditPracticeEvent(nullptr, preset);
}

void LogViewModel::editMode(bool on) {
    // The button title is updated before editState_ changes, from the rows selected at that
    // moment.
    updateDeleteButtonTitle();
    editState_ = on;
    if (port_) port_->editStateChanged();
    // Leaving edit mode tells the host the filter changed, except while deleteObjects has paused
    // that; its deferred step then tells the host itself.
    if (!on && !pauseUpdatingFilter_ && host_) host_->filterSettingsChanged();
    // The editing hint appears on entering edit mode while the stored count for kEditHintKey is
    // below 4.
    if (on && AppDataServices::timesShown(kEditHintKey, true) < 4 && port_)
        port_->showInfoAlert(kEditingTitle, kEditingMessage);
}

void LogViewModel::updateDeleteButtonTitle() {
    const bool selected = port_ && !port_->selectedRows().empty();
    // Without a port no rows count as selected, so the title is "Delete All Events".
    deleteButtonTitle_ = selected ? kDeleteSelected : kDeleteAllEvents;
    if (port_) port_->deleteButtonTitleChanged();
}

void LogViewModel::rowSelectionChanged() {
    if (editState_) updateDeleteButtonTitle();
}

std::string LogViewModel::deletionMessage(std::size_t count, bool selection) const {
    char buffer[512];
    if (selection) {
        // These messages go into a 512-byte buffer, and snprintf cuts anything longer.
        std::snprintf(buffer, sizeof buffer, "Do you want to delete %zu selected Practice Events?", count);
    } else if (detailFilterActive_) {
        std::snprintf(
            buffer, sizeof buffer,
            "Do you want to delete all practice events in view (%zu of them)?\nThis cannot be undone", count);
    } else if (engine_.presetFilterType != 0) {
        // The filtered message lists the BPM range, preset names and dates, so it is built as a
        // std::string, not limited by the buffer; e.g. "BPM between 60 and 120".
        const auto& dates = DateFormatter::dateFormatterFacade();
        return "Do you want to delete all practice events with:\n BPM between " +
               std::to_string(engine_.minBPM) + " and " + std::to_string(engine_.maxBPM) +
               " \nPreset names (" + engine_.filteredPresetString.value_or("") + ")\n Between " +
               dates.stringFromDate(engine_.filterStartDate) + " and " +
               dates.stringFromDate(engine_.filterEndDate) + "?\nThere are " + std::to_string(count) +
               " of them.";
    } else {
        std::snprintf(buffer, sizeof buffer,
                      "Do you want to delete ALL practice events (%zu of them)?\nThis cannot be undone",
                      count);
    }
    return buffer;
}

void LogViewModel::deleteVisibleObjects() {
    if (!fetchedResultsController_) return;
    std::vector<std::shared_ptr<ManagedObject>> victims;
    // Rows whose object cannot be found are skipped.
    const std::vector<IndexPath> selected = port_ ? port_->selectedRows() : std::vector<IndexPath>{};
    for (const IndexPath& row : selected)
        if (auto object = fetchedResultsController_->objectAtIndexPath(row)) victims.push_back(object);
    const bool selection = !selected.empty();
    // With no selection every fetched object is a victim, which is the count the "all events"
    // messages give.
    if (!selection) victims = fetchedResultsController_->fetchedObjects();
    // Without a port nobody can confirm, so nothing is deleted.
    if (!port_) return;
    const std::weak_ptr<int> alive = alive_;
    port_->confirmDeletion(
        kAreYouSure, deletionMessage(victims.size(), selection),
        [this, alive] {
            if (!alive.expired()) exitEditMode();
        },
        [this, alive, victims] {
            if (!alive.expired()) deleteObjects(victims);
        });
}

void LogViewModel::deleteObjects(const std::vector<std::shared_ptr<ManagedObject>>& victims) {
    GoalManager::shared().setUpdateWithForceAll(true);
    pauseUpdatingFilter_ = true;
    if (port_) port_->showProgress(kDeletingEvents);
    const std::weak_ptr<int> alive = alive_;
    // Deferred by kDeferral so the progress display is drawn before the deletion runs.
    DispatchQueue::main().asyncAfter(kDeferral, [this, alive, victims] {
        if (alive.expired()) return;
        // Every victim is deleted in the page's context before a single save.
        for (const auto& victim : victims) managedObjectContext_->deleteObject(victim);
        (void)managedObjectContext_->save();  // the list shows what the store holds either way
        editOrDeleteMade_ = true;
        pauseUpdatingFilter_ = false;
        if (host_) host_->filterSettingsChanged();
        if (port_) port_->hideProgress();
    });
    // These run at once, before the deferred deletion; editMode(false) sees pauseUpdatingFilter_
    // set and leaves the host's filter update to the deferred step.
    if (port_) port_->reloadTable();
    NotificationCenter::defaultCenter().post(kNC_UpdatePracticeLogPages);
    if (editState_) editMode(false);
}

void LogViewModel::editEvent(const IndexPath& row) {
    // Opens the host's editor on an existing event; a row without an event is ignored.
    if (auto event = eventAt(row); event && host_) host_->addOrEditPracticeEvent(event, nullptr);
}

void LogViewModel::selectFromMenu(const IndexPath& row) {
    // Edit mode comes first so the row is selected in the editing table, then the selection is
    // recounted for the button.
    editMode(true);
    if (port_) port_->selectRow(row);
    updateDeleteButtonTitle();
}

void LogViewModel::deleteFromMenu(const IndexPath& row) {
    auto event = eventAt(row);
    if (!event) return;
    // Deleted and saved at once, without the confirmation deleteVisibleObjects asks for.
    managedObjectContext_->deleteObject(event);
    (void)managedObjectContext_->save();
    afterSingleDeletion();
}

void LogViewModel::afterSingleDeletion() {
    // Marking the edit keeps the next mainFilterChanged from leaving the detail view.
    editOrDeleteMade_ = true;
    if (host_) host_->filterSettingsChanged();
    if (port_) port_->reloadTable();
    NotificationCenter::defaultCenter().post(kNC_UpdatePracticeLogPages);
}

void LogViewModel::commitSwipeDelete(const IndexPath& row) {
    auto event = eventAt(row);
    if (!event) return;
    managedObjectContext_->deleteObject(event);
    // Unlike the menu path, this neither reloads the table nor tells the host; it forces the goal
    // update and saves.
    GoalManager::shared().setUpdateWithForceAll(true);
    (void)managedObjectContext_->save();
}

void LogViewModel::saveNote(const IndexPath& row, const std::string& note) {
    auto event = eventAt(row);
    if (!event) return;
    event->setNote(note);
    // The note is saved through the app data rather than the page's own context.
    AppData::data().saveMoc();
}

void LogViewModel::resumeUpdates() {
    devlog(">>>>>Resume updates in Log");
    const std::weak_ptr<int> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        if (alive.expired()) return;
        devlog("!>>>>>Recalc table data");
        // Dropping the controller makes the following refresh rebuild it with a fresh fetch.
        if (fetchedResultsController_) fetchedResultsController_->setDelegate(nullptr);
        fetchedResultsController_.reset();
        refreshView();
    });
}

// ---------------------------------------------------------------- what the widget shows

std::vector<std::string> LogViewModel::segmentTitles() const {
    std::vector<std::string> titles(std::begin(kSortSegmentTitles), std::end(kSortSegmentTitles));
    // Only a valid grouping gets the arrow; e.g. tempo descending gives "Date", "↓Tempo", "Time".
    if (tableGrouping_ >= kSortDate && tableGrouping_ <= kSortTime) {
        std::string& selected = titles[std::size_t(tableGrouping_)];
        selected = std::string(sortDirectionAscending_ ? "\u2191" : "\u2193") + selected;
    }
    return titles;
}

int LogViewModel::numberOfSections() {
    // Counts all fetched objects, not sections: 1 gives "1 Event", 3 give "3 Events", and 0 shows
    // the no-results text instead.
    const std::size_t n = fetchedResultsController_ ? fetchedResultsController_->fetchedObjects().size() : 0;
    if (n > 0) {
        noResults_.clear();
        recordCount_ = std::to_string(n) + " Event" + (n > 1 ? "s" : "");
    } else {
        noResults_ = kNoResults;
        recordCount_.clear();
    }
    if (port_) port_->countLabelsChanged();
    return fetchedResultsController_ ? int(fetchedResultsController_->sections().size()) : 0;
}

int LogViewModel::numberOfRowsInSection(int section) const {
    if (!fetchedResultsController_ || section < 0) return 0;
    const auto& sections = fetchedResultsController_->sections();
    // Out-of-range sections report no rows, which eventAt relies on for its bounds check.
    return std::size_t(section) < sections.size() ? int(sections[std::size_t(section)].numberOfObjects()) : 0;
}

std::string LogViewModel::titleForHeaderInSection(int section) const {
    if (!fetchedResultsController_) return {};
    const auto& sections = fetchedResultsController_->sections();
    if (section < 0 || std::size_t(section) >= sections.size()) return {};
    const std::string& name = sections[std::size_t(section)].name;
    switch (tableGrouping_) {
        case kSortDate: {
            // Day keys are parsed with the raw formatter and shown with day and year; a key that
            // does not parse is shown as stored.
            const auto day = DateFormatter::dateFormatterRawFacade().dateFromString(name);
            return day ? DateFormatter::dateFormatterWithDayAndYearFacade().stringFromDate(*day) : name;
        }
        case kSortTempo:
            // A tempo section named "120" reads "120 BPM".
            return name + " BPM";
        default:
            return name;
    }
}

std::shared_ptr<PracticeEvent> LogViewModel::eventAt(const IndexPath& row) const {
    if (!fetchedResultsController_ || row.section < 0 || row.row < 0) return nullptr;
    // The row is checked against its section's count before asking the controller; an object that
    // is not a PracticeEvent also gives null.
    if (row.row >= numberOfRowsInSection(row.section)) return nullptr;
    return std::dynamic_pointer_cast<PracticeEvent>(fetchedResultsController_->objectAtIndexPath(row));
}

std::string LogViewModel::nameOf(const PracticeEvent& event) const {
    const std::string playlist = event.setlistName();
    // Preset "Warmup" in playlist "Set A" gives "Warmup / Set A"; without a playlist only the
    // preset name shows.
    return playlist.empty() ? event.presetName() : event.presetName() + " / " + playlist;
}

std::string LogViewModel::mainLine(const IndexPath& row) const {
    const auto event = eventAt(row);
    if (!event) return {};
    switch (tableGrouping_) {
        case kSortDate:
            // Each grouping leads with the value it sorts on, giving e.g. "time ► 120bpm,
            // duration" for the date grouping.
            return startText(*event, DateFormatter::dateFormatterWithTimeFacade()) + " \u25BA " +
                   bpmText(*event) + "bpm, " + durationText(*event);
        case kSortTempo:
            return bpmText(*event) + "bpm, " + durationText(*event);
        case kSortTime:
            return durationText(*event) + " : " + bpmText(*event) + "bpm";
        default:
            return "???";
    }
}

std::string LogViewModel::detailLine(const IndexPath& row) const {
    const auto event = eventAt(row);
    if (!event) return {};
    switch (tableGrouping_) {
        // Date rows already show the time on the main line, so only the name appears; the other
        // groupings add the full date and time.
        case kSortDate:
            return nameOf(*event);
        case kSortTempo:
        case kSortTime:
            return nameOf(*event) + " : " +
                   startText(*event, DateFormatter::dateFormatterWithDateAndTimeFacade());
        default:
            return "???";
    }
}

bool LogViewModel::hasNote(const IndexPath& row) const {
    const auto event = eventAt(row);
    return event && !event->note().empty();
}

// ---------------------------------------------------------------- store changes

bool LogViewModel::ignoresStoreChanges() const {
    // During a bulk store job every delegate callback below is dropped, begin and end included.
    return AppData::data().bulkOperationInProgress();
}

void LogViewModel::controllerWillChangeContent(FetchedResultsController&) {
    if (!ignoresStoreChanges() && port_) port_->beginUpdates();
}

void LogViewModel::didChangeSection(FetchedResultsController&, const FetchedResultsController::SectionInfo&,
                                    std::size_t index, FetchedResultsController::ChangeType type) {
    if (ignoresStoreChanges() || !port_) return;
    // Only section inserts and deletes reach the widget; other section changes are ignored.
    if (type == FetchedResultsController::ChangeType::Insert) port_->insertSection(int(index));
    if (type == FetchedResultsController::ChangeType::Delete) port_->deleteSection(int(index));
}

void LogViewModel::didChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>&,
                                   std::optional<IndexPath> indexPath,
                                   FetchedResultsController::ChangeType type,
                                   std::optional<IndexPath> newIndexPath) {
    if (ignoresStoreChanges() || !port_) return;
    using Change = FetchedResultsController::ChangeType;
    switch (type) {
        case Change::Insert:
            if (newIndexPath) port_->insertRows({*newIndexPath});
            break;
        case Change::Delete:
            if (indexPath) port_->deleteRows({*indexPath});
            // A store deletion also counts as an edit for mainFilterChanged.
            editOrDeleteMade_ = true;
            break;
        case Change::Move:
            // A move is shown as a delete at the old path and an insert at the new one.
            if (indexPath) port_->deleteRows({*indexPath});
            if (newIndexPath) port_->insertRows({*newIndexPath});
            break;
        case Change::Update:
            if (indexPath) port_->reloadRows({*indexPath});
            break;
    }
}

void LogViewModel::controllerDidChangeContent(FetchedResultsController&) {
    if (ignoresStoreChanges() || !port_) return;
    port_->endUpdates();
    // The other practice log pages are told after each batch of row changes.
    NotificationCenter::defaultCenter().post(kNC_UpdatePracticeLogPages);
}

}  // namespace tickora
