// The filter's ranges are read in two ways: a range over most of the log in the
// table's order, a narrow one through the time index, a single tempo through the
// tempo index. Whatever the way, the events, totals and counts must be those the
// filter's own rules give; here they are worked out by hand from a log of ten
// years with events on every edge.
#include <algorithm>
#include <set>

#include "PracticeLogFixture.h"

namespace tickora::testing {
namespace {

// One row of the hand-made log; `preset` indexes the fixture's presets vector in the order SetUp
// fills it, and a null note means setNote is never called.
struct Logged {
    int preset;  // 0 Groove, 1 Ballad, 2 the daily log
    const char* start;
    std::int64_t seconds;
    std::int64_t bpm;
    const char* note = nullptr;
};

// "Now" is 2024-03-20 15:00.
const std::vector<Logged> kLog = {
    {0, "2014-03-21 00:00:01", 600, 40},  // the first event: the edge of every whole-log range
    {1, "2014-06-01 12:00:00", 300, 39, "Below the range"},
    {0, "2016-02-29 23:59:59", 120, 240, "Leap day, end of day"},
    {1, "2019-03-20 08:00:00", 5, 100},
    {1, "2019-03-20 09:00:00", 4, 100, "x"},
    {0, "2023-03-21 00:00:01", 250, 241},
    {0, "2024-03-13 00:00:01", 60, 120, "A week ago"},
    {1, "2024-03-19 23:59:59", 90, 60},
    {2, "2024-03-20 00:00:01", 0, 100, "Journal"},
    {0, "2024-03-20 10:00:00", 30, 240},
};

// A filter as the header sets it.
struct Filter {
    // Used only in failure messages.
    const char* label;
    std::int32_t type;
    // Both tempo bounds are inclusive, as selects() compares with < and >.
    std::int64_t minBPM, maxBPM;
    const char* start;
    const char* end;
    // With lessThan false an event needs at least minSeconds; with it true, strictly fewer. The
    // defaults admit every event.
    std::int64_t minSeconds = 0;
    bool lessThan = false;
};

class PracticeLogWideRangeTest : public PracticeLogFixture {
  protected:
    // The presets' order matches the codes in Logged.preset. Groove becomes the loaded preset, so
    // kFilterLoadedPreset keeps only code-0 events. The log is saved before any test so that reads
    // from the store see it.
    void SetUp() override {
        PracticeLogFixture::SetUp();
        presets = {preset("Groove"), preset("Ballad"),
                   Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view)};
        for (const Logged& e : kLog) {
            auto event = log(presets[static_cast<std::size_t>(e.preset)], at(e.start), e.seconds, e.bpm);
            if (e.note) event->setNote(e.note);
        }
        save();
        AppData::data().setCurrentlyLoadedPreset(presets[0]);
    }

    // setUpFilter runs first so that the fields set after it override whatever it chose;
    // resetFilterPredicates comes last, once every field is set.
    void apply(const Filter& f) {
        setUpFilter(f.type);
        db().minBPM = f.minBPM;
        db().maxBPM = f.maxBPM;
        db().filterStartDate = at(f.start);
        db().filterEndDate = at(f.end);
        db().filterMinSeconds = f.minSeconds;
        db().filterLessThanMinSeconds = f.lessThan;
        db().resetFilterPredicates();
    }

    // The filter's rules, by hand.
    static bool selects(const Filter& f, const Logged& e) {
        // This also drops the "Journal" event, although its time and tempo fall inside most
        // ranges.
        if (e.preset == 2) return false;  // the daily log is never a practice-log event
        if (f.type == kFilterLoadedPreset && e.preset != 0) return false;
        const Date start = at(e.start);
        // Both ends are inclusive: "from an event's second" starts at 23:59:59 on the leap day, so
        // that event counts. A range that ends before it starts keeps nothing, since no time can
        // be on or after the start and on or before the end.
        if (start < at(f.start) || at(f.end) < start) return false;
        // The same reasoning makes a maximum of 100 under a minimum of 200 select nothing.
        if (e.bpm < f.minBPM || e.bpm > f.maxBPM) return false;
        // Example: "under 5 s" keeps only the 4-second event, because the 0-second journal event
        // was already dropped; "at least 5 s" keeps the 5-second one.
        return f.lessThan ? e.seconds < f.minSeconds : e.seconds >= f.minSeconds;
    }

    // Formats each timestamp with the same pattern as the kLog strings and the POSIX locale, so
    // the result compares directly with the start strings; a set ignores the order in which events
    // come back.
    std::set<std::string> startsOf(const std::vector<PracticeEvent::Ptr>& events) {
        std::set<std::string> out;
        for (const auto& e : events)
            out.insert(DateFormatter("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale)
                           .stringFromDate(*e->timeStamp()));
        return out;
    }

    std::vector<Preset::Ptr> presets;
};

const std::vector<Filter> kFilters = {
    {"the whole log, every tempo", kFilterEverything, 1, 999, "2014-03-21 00:00:01", "2024-03-20 15:00:00"},
    {"the whole log, inclusive tempo edges", kFilterEverything, 40, 240, "2014-03-21 00:00:01",
     "2024-03-20 15:00:00"},
    {"most of the log, from an event's second", kFilterEverything, 1, 999, "2016-02-29 23:59:59",
     "2024-03-20 15:00:00"},
    {"the last five years, from midnight", kFilterEverything, 1, 999, "2019-03-21 00:00:00",
     "2024-03-20 15:00:00"},
    {"the last five years, from an event", kFilterEverything, 1, 999, "2019-03-20 08:00:00",
     "2024-03-20 15:00:00"},
    {"the last seven days", kFilterEverything, 1, 999, "2024-03-13 00:00:01", "2024-03-20 15:00:00"},
    {"one tempo over the whole log", kFilterEverything, 240, 240, "2014-03-21 00:00:01",
     "2024-03-20 15:00:00"},
    {"whole log, at least 5 s", kFilterEverything, 1, 999, "2014-03-21 00:00:01", "2024-03-20 15:00:00", 5},
    {"whole log, under 5 s", kFilterEverything, 1, 999, "2014-03-21 00:00:01", "2024-03-20 15:00:00", 5,
     true},
    {"the loaded preset, whole log", kFilterLoadedPreset, 1, 999, "2014-03-21 00:00:01",
     "2024-03-20 15:00:00"},
    {"the loaded preset, a year", kFilterLoadedPreset, 1, 999, "2023-03-20 00:00:00", "2024-03-20 15:00:00"},
    {"a range that ends before it starts", kFilterEverything, 1, 999, "2024-03-20 00:00:00",
     "2014-03-21 00:00:01"},
    {"a maximum under the minimum", kFilterEverything, 200, 100, "2014-03-21 00:00:01",
     "2024-03-20 15:00:00"},
};

TEST_F(PracticeLogWideRangeTest, EveryRangeSelectsTheEventsOfTheFiltersRules) {
    for (const Filter& f : kFilters) {
        apply(f);
        std::set<std::string> expected;
        for (const Logged& e : kLog)
            if (selects(f, e)) expected.insert(e.start);
        // The predicate is taken after apply(), so it reflects this filter's fields.
        const Predicate predicate = db().filterPredicateUsingContext(*view);
        // (No events at all come back as none.)
        const auto saved = PracticeEvent::getPracticeEventsInManagedObjectContext(view.get(), predicate)
                               .value_or(PracticeEvent::List{});
        EXPECT_EQ(startsOf(saved), expected) << f.label << " (read from the store)";
        // In memory the same predicate ignores how the store would read it.
        auto all =
            PracticeEvent::getPracticeEventsInManagedObjectContext(view.get(), Predicate::truePredicate());
        std::vector<PracticeEvent::Ptr> evaluated;
        // Every saved event, the daily log's included, goes through evaluate(), so the in-memory
        // check also tests that the predicate itself excludes the daily log.
        for (const auto& e : *all)
            if (predicate.evaluate(*e)) evaluated.push_back(e);
        EXPECT_EQ(startsOf(evaluated), expected) << f.label << " (in memory)";
    }
}

TEST_F(PracticeLogWideRangeTest, TotalsAndCountsMatchTheLogWhateverTheRange) {
    for (const Filter& f : kFilters) {
        // Only "everything" filters with no seconds limit and a start before the end are checked:
        // the hand totals below apply only the tempo range and the records' dates.
        if (f.type != kFilterEverything || f.minSeconds || !(at(f.start) < at(f.end))) continue;
        apply(f);
        // Both chart dates are cleared before each recalculation; the totals below are checked
        // against the dates each record reports, not against any chart bounds.
        db().chartFilterStartDate.reset();
        db().chartFilterEndDate.reset();
        recalculate();

        std::int64_t notes = 0, maxTempo = 0;
        std::set<std::string> days;
        for (const Logged& e : kLog) {
            if (!selects(f, e)) continue;
            // Notes of one character do not count, matching the "x" case in the statistics tests.
            if (e.note && std::string(e.note).size() > 1) ++notes;
            maxTempo = std::max(maxTempo, e.bpm);
            // Days are keyed as "yyyyMMdd", the form the calendar's day strings take.
            days.insert(DateFormatter("yyyyMMdd", DateFormatter::kPosixLocale).stringFromDate(at(e.start)));
        }
        EXPECT_EQ(db().numberOfPracticeEventsWithNotes, notes) << f.label;
        EXPECT_EQ(db().maxLoggedTempoInEvents, maxTempo) << f.label;
        EXPECT_EQ(std::set<std::string>(db().datesWithEventsForCalendarView.begin(),
                                        db().datesWithEventsForCalendarView.end()),
                  days)
            << f.label;

        // Each record's total: the seconds of the library's events within its own dates and the tempo range.
        for (const char* key : {kStatsKey_TargetPeriod, kStatsKey_365days, kStatsKey_7days}) {
            for (int index : {0, 1}) {
                const Dictionary& record = *db().summaryTimeStatsForCurrentFilterSettings->at(key)
                                                .asArray()
                                                ->at(static_cast<std::size_t>(index))
                                                .asDictionary();
                const Date from = *record.at(kStatsKey_periodStartDate).toDate();
                const Date to = *record.at(kStatsKey_periodEndDate).toDate();
                std::int64_t total = 0;
                for (const Logged& e : kLog) {
                    const Date start = at(e.start);
                    // The filter's own dates and preset rule are not applied here, so the journal
                    // event can fall in a period, but its 0 seconds add nothing.
                    if (start < from || to < start || e.bpm < f.minBPM || e.bpm > f.maxBPM) continue;
                    total += e.seconds;
                }
                EXPECT_EQ(record.at(kStatsKey_periodTotalSeconds).toInt(), total)
                    << f.label << ", " << key << " [" << index << "]";
            }
        }
    }
}

}  // namespace
}  // namespace tickora::testing
