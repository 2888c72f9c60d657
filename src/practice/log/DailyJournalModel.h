// The daily journal without widgets: the journal's entries (one practice event of
// the daily-log preset per day, its note the day's text) in day order with their
// day keys, which entry the strip shows, what the calendar marks and lets the
// user pick, adding and deleting entries, and the list of a day's events. The
// widget (views/DailyJournalView) draws the strip and the calendar through the port.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "practice/log/PracticeLogPages.h"
#include "store/PracticeEvent.h"

namespace tickora {

class DatabaseManager;

class DailyJournalModel {
  public:
    static constexpr double kCalendarDaysAhead = 2592000;  // 30 days
    static constexpr const char* kFontSizeKey = "kDefault_dailyJournalFontSize";
    static constexpr const char* kDeleteJobName = "DeleteJournalEntry";

    class Port {
      public:
        virtual ~Port() = default;
        virtual void reloadStrip() = 0;
        // Brings the entry at `index` into the middle of the strip.
        virtual void scrollStripToIndex(int index) = 0;
        virtual void selectCalendarDate(Date date) = 0;
        virtual void reloadCalendar() = 0;
    };

    DailyJournalModel(DatabaseManager& database, PracticeLogHost* host, Port* port);

    void reloadCollectionView();
    const std::vector<PracticeEvent::Ptr>& dailyLogPracticeEvents() const { return events_; }
    const std::vector<std::string>& datesWithEvent() const { return datesWithEvent_; }
    static std::string dayKey(Date date);

    int mIndexToScrollTo = -1;
    int collectionItemIndexBeingViewed = 0;

    // --- Showing an entry ---
    void scrollCollectionToIndex(int index);
    // On the next main-queue turn: the day's entry, when it has one.
    void scrollToDate(Date date);
    void previousDailyLogItem() { scrollCollectionToIndex(collectionItemIndexBeingViewed - 1); }
    void nextDailyLogItem() { scrollCollectionToIndex(collectionItemIndexBeingViewed + 1); }
    void entryWillBeShown(int index);
    bool deleteButtonHidden(int index) const;
    bool previousButtonHidden(int index) const { return index <= 0; }
    bool nextButtonHidden(int index) const { return index + 1 >= int(events_.size()); }
    std::string dateText(int index) const;

    // --- Calendar ---
    int numberOfEventsForDate(Date date) const;
    Date minimumDate() const;
    Date maximumDate() const;
    bool canSelectDate(Date date) const;
    // True when the date has no entry and the user should be asked to add one.
    bool didSelectDate(Date date);

    // --- Changing entries ---
    static std::string addEntryMessage(Date date);
    void addDailyLogEventForDate(Date date);
    std::string deleteEntryMessage(int index) const;
    // Deletes the entry in a store job; the page then shows the entry now at that index.
    void deleteEvent(int index);
    void noteDidEndEditing(int index, const std::string& text);
    void viewEventsForDay(int index);
    void viewEventsForDateRange(Date start, Date end);

  private:
    bool journalMode() const;
    void showIndex(int index);

    DatabaseManager& database_;
    PracticeLogHost* host_;
    Port* port_;
    std::vector<PracticeEvent::Ptr> events_;
    std::vector<std::string> datesWithEvent_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
