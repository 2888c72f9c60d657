// The daily journal's entries, strip position, calendar marks and changes.
#include "practice/log/DailyJournalModel.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "practice/log/DatabaseManager.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

// Holds references only. The host and port may be null, and every use checks them first.
DailyJournalModel::DailyJournalModel(DatabaseManager& database, PracticeLogHost* host, Port* port)
    : database_(database), host_(host), port_(port) {}

// Two dates count as the same journal day exactly when this raw formatter gives them the same
// text. Entries, the calendar and date ranges are all matched by this key.
std::string DailyJournalModel::dayKey(Date date) { return DateFormatter::dateFormatterRawFacade().stringFromDate(date); }

bool DailyJournalModel::journalMode() const { return database_.presetFilterType == kFilterDailyJournal; }

// Rebuilds the entries from the daily-log preset and drops any that are null or deleted. The
// stable sort orders them by time, and entries without a timestamp sort first as the epoch.
// datesWithEvent_ is then rebuilt parallel to events_, so an index means the same entry in both
// vectors.
void DailyJournalModel::reloadCollectionView() {
    const auto preset = AppData::data().dailyLogPreset();
    events_ = preset ? preset->practiceEvents() : std::vector<PracticeEvent::Ptr>{};
    std::erase_if(events_, [](const PracticeEvent::Ptr& event) { return !event || event->isDeleted(); });
    std::stable_sort(events_.begin(), events_.end(), [](const PracticeEvent::Ptr& a, const PracticeEvent::Ptr& b) {
        return a->timeStamp().value_or(Date(0)) < b->timeStamp().value_or(Date(0));
    });
    datesWithEvent_.clear();
    for (const auto& event : events_) datesWithEvent_.push_back(dayKey(event->timeStamp().value_or(Date(0))));
    // With no entries left the strip and the calendar are still rebuilt, so a
    // deleted entry never stays on screen.
    if (port_) port_->reloadStrip();
    if (!events_.empty()) {
        if (mIndexToScrollTo >= 0) {
            // A pending index is clamped to the last entry. Deleting the last of 5 entries leaves
            // index 4 pending, which becomes min(4, 3) = 3.
            const int index = std::min(mIndexToScrollTo, int(events_.size()) - 1);
            mIndexToScrollTo = -1;
            scrollCollectionToIndex(index);
        } else {
            // With no pending index, the strip moves to today's entry if there is one.
            scrollToDate(CurrentDate::now());
        }
    }
    // The pending index is cleared on every path, including when no entries are left, so it never
    // carries over into a later reload.
    mIndexToScrollTo = -1;
    if (port_) port_->reloadCalendar();
}

void DailyJournalModel::scrollCollectionToIndex(int index) {
    if (index < 0 || index >= int(events_.size())) return;
    showIndex(index);
}

// The strip scrolls immediately, but the calendar selection is queued on the main queue. The
// alive_ weak pointer expires when the model is destroyed, so the queued block does nothing if it
// runs afterwards.
void DailyJournalModel::showIndex(int index) {
    collectionItemIndexBeingViewed = index;
    if (port_) port_->scrollStripToIndex(index);
    const std::weak_ptr<int> alive = alive_;
    // The date is captured now, so the queued block never indexes events_ after it may have
    // changed.
    const Date date = events_[std::size_t(index)]->timeStamp().value_or(Date(0));
    DispatchQueue::main().async([this, alive, date] {
        if (!alive.expired() && port_) port_->selectCalendarDate(date);
    });
}

void DailyJournalModel::scrollToDate(Date date) {
    const std::weak_ptr<int> alive = alive_;
    const std::string key = dayKey(date);
    // The lookup runs on a later main-queue turn, so it sees datesWithEvent_ as it is then, for
    // example after a reload queued in between. The first matching key wins.
    DispatchQueue::main().async([this, alive, key] {
        if (alive.expired()) return;
        const auto found = std::find(datesWithEvent_.begin(), datesWithEvent_.end(), key);
        if (found != datesWithEvent_.end()) scrollCollectionToIndex(int(found - datesWithEvent_.begin()));
    });
}

// Only records which entry is shown; the port is not called.
void DailyJournalModel::entryWillBeShown(int index) {
    if (index < 0 || index >= int(events_.size())) return;
    collectionItemIndexBeingViewed = index;
}

// The delete button is hidden for today's entry (0 days between it and now) and for any index out
// of range.
bool DailyJournalModel::deleteButtonHidden(int index) const {
    if (index < 0 || index >= int(events_.size())) return true;
    return timeHelperFunctions::daysBetweenDate(events_[std::size_t(index)]->timeStamp().value_or(Date(0)),
                                                CurrentDate::now()) == 0;
}

std::string DailyJournalModel::dateText(int index) const {
    if (index < 0 || index >= int(events_.size())) return {};
    return timeHelperFunctions::prettyDateNicer(events_[std::size_t(index)]->timeStamp());
}

int DailyJournalModel::numberOfEventsForDate(Date date) const {
    if (!journalMode()) return 0;
    // Returns 0 outside journal mode. Otherwise it is 1 when the day has an entry and never more
    // than 1.
    return std::find(datesWithEvent_.begin(), datesWithEvent_.end(), dayKey(date)) != datesWithEvent_.end() ? 1 : 0;
}

Date DailyJournalModel::minimumDate() const { return database_.earliestDate(); }

// kCalendarDaysAhead is in seconds, so this is now plus 30 days.
Date DailyJournalModel::maximumDate() const { return CurrentDate::now().addingTimeInterval(kCalendarDaysAhead); }

bool DailyJournalModel::canSelectDate(Date date) const {
    // The lower bound is the start of the earliest event's day, so that whole first day can be
    // picked.
    return date >= timeHelperFunctions::dateAtStartOfDayForDate(minimumDate()) && date <= maximumDate();
}

bool DailyJournalModel::didSelectDate(Date date) {
    // An unselectable date, or any date outside journal mode, returns false without doing
    // anything.
    if (!journalMode() || !canSelectDate(date)) return false;
    // A day that already has an entry scrolls to that entry and returns false, so only selectable
    // empty days lead to the add prompt.
    if (numberOfEventsForDate(date) > 0) {
        scrollToDate(date);
        return false;
    }
    return true;
}

std::string DailyJournalModel::addEntryMessage(Date date) {
    return "Would you like to add a Journal Entry for " + timeHelperFunctions::prettyDateNicer(date);
}

void DailyJournalModel::addDailyLogEventForDate(Date date) {
    auto context = database_.managedObjectContext();
    const auto preset = AppData::data().dailyLogPreset();
    // Does nothing without a store context or a daily-log preset.
    if (!context || !preset) return;
    auto entry = PracticeEvent::getDailyPracticeLogEventForDate(date, *context);
    entry->setPreset(preset);
    AppData::data().saveMoc();
    // The reload runs before the scroll, so the queued lookup in scrollToDate finds the new
    // entry's day key.
    reloadCollectionView();
    scrollToDate(date);
}

std::string DailyJournalModel::deleteEntryMessage(int index) const {
    return "Would you like to delete Journal Entry for " + dateText(index);
}

void DailyJournalModel::deleteEvent(int index) {
    if (index < 0 || index >= int(events_.size())) return;
    // The shared pointer keeps the entry alive for the store job, even if events_ is rebuilt
    // before the job runs.
    const PracticeEvent::Ptr entry = events_[std::size_t(index)];
    const std::weak_ptr<int> alive = alive_;
    CoreDataManager::sharedManager().enqueueOnMainContextWithOperationName(
        kDeleteJobName, [entry](ManagedObjectContext& context) { context.deleteObject(entry); },
        [this, alive, index](const Status&) {
            if (alive.expired()) return;
            // The completion ignores the status. It sets the pending index so the reload shows
            // whichever entry now sits at the deleted position, clamped to the last entry.
            mIndexToScrollTo = index;
            reloadCollectionView();
        });
}

void DailyJournalModel::noteDidEndEditing(int index, const std::string& text) {
    if (index < 0 || index >= int(events_.size())) return;
    // Saving right after setting the note stores each finished edit on its own.
    events_[std::size_t(index)]->setNote(text);
    AppData::data().saveMoc();
}

void DailyJournalModel::viewEventsForDay(int index) {
    if (index < 0 || index >= int(events_.size())) return;
    const Date day = events_[std::size_t(index)]->timeStamp().value_or(Date(0));
    // The start and end are the same day, so the range covers just that one day.
    viewEventsForDateRange(day, day);
}

void DailyJournalModel::viewEventsForDateRange(Date start, Date end) {
    DatabaseManager& db = database_;
    // The range runs from the start of the first day to the end of the last, so events at any time
    // on either day are included.
    db.detailFilterStartDate = timeHelperFunctions::dateAtStartOfDayForDate(start);
    db.detailFilterEndDate = timeHelperFunctions::dateAtEndOfDayForDate(end);
    // The detail view takes the main filter's tempo range as it stands.
    db.detailMinBpm = db.minBPM;
    db.detailMaxBpm = db.maxBPM;
    // Days are compared by day key, so two times on the same day give the single-date heading.
    const bool sameDay = dayKey(start) == dayKey(end);
    db.detailFilterText = sameDay ? "Events For " + timeHelperFunctions::prettyDateNicer(start)
                                  : "Events For " + timeHelperFunctions::prettyDateNicer(start) + " - " +
                                        timeHelperFunctions::prettyDateNicer(end);
    if (host_) host_->scrollToLogViewAndDetailEvents(0, true, 0, false);
}

}  // namespace tickora
