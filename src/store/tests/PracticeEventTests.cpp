/*
 * Tests practice events in the fixture's view: logging against a preset, and how that preset's
 * total follows edits, deletes and removal of the preset. It also covers day keys that do not
 * depend on the user's calendar, per-day summaries grouped by preset or playlist, range and
 * neighbour queries with their bound rules, the fixed daily log and archive records, export and
 * import of archive records, and copying an event onto another preset. Several checks expect the
 * writing call to save the view itself, so an unchanged view after such a call is part of what is
 * pinned.
 */
#include "EntitiesFixture.h"
#include "platform/data/KeyedUnarchiver.h"

namespace tickora::testing {
namespace {

class PracticeEventTest : public EntitiesFixture {
  protected:
    // Parses in UTC with the POSIX locale, so each case's instant stays the same whatever locale
    // and zone the test sets; a text that fails to parse throws from value() and fails the test.
    static Date utc(const std::string& text) {
        return DateFormatter("yyyy-MM-dd HH:mm", DateFormatter::kPosixLocale, "UTC")
            .dateFromString(text)
            .value();
    }
};

TEST_F(PracticeEventTest, LoggingEditingAndDeletingKeepThePresetTotal) {
    auto groove = preset("Groove");
    groove->setStatsTotalTimeValue(10);
    ASSERT_TRUE(view->save());

    // The start is the end minus the seconds: 10:01:30 minus 90 s gives 10:00:00, and the preset
    // total goes from 10 to 100.
    auto e =
        PracticeEvent::savePracticeEventWithPreset(*groove, std::nullopt, 96, 90, at("2024-03-05 10:01:30"));
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(view->hasChanges());  // the writer saves
    EXPECT_EQ(e->timeStamp(), at("2024-03-05 10:00:00"));
    EXPECT_EQ(e->timeStampEnd(), at("2024-03-05 10:01:30"));
    EXPECT_EQ(e->dateCreatedSectionTitle(), "20240305");
    EXPECT_EQ(e->secondsValue(), 90);
    EXPECT_EQ(e->bpmValue(), 96);
    EXPECT_EQ(e->presetName(), "Groove");
    EXPECT_EQ(e->setlistName(), "");
    EXPECT_EQ(e->note(), "");
    EXPECT_EQ(groove->statsTotalTimeValue(), 100);

    // Editing from 90 to 120 s adds the difference of 30 (100 to 130); deleting the event then
    // takes off all 120 (back to 10).
    e->setSecondsValue(120);  // an edited length moves the total by the difference
    EXPECT_EQ(groove->statsTotalTimeValue(), 130);
    view->deleteObject(e);
    EXPECT_EQ(groove->statsTotalTimeValue(), 10);
    ASSERT_TRUE(view->save());

    // A reps value of -1 leaves star null, while 0 and 7 are stored as given; the three 30 s logs
    // bring the total back to 10 + 90 = 100.
    struct Case {
        std::int64_t reps;
        Value star;
    } cases[] = {{-1, Value()}, {0, Value(0)}, {7, Value(7)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reps);
        auto logged = PracticeEvent::savePracticeEventWithPreset(*groove, std::string("Gig"), 100, 30,
                                                                 at("2024-03-05 12:00:00"), c.reps);
        EXPECT_EQ(logged->star(), c.star);
        EXPECT_EQ(logged->setlistName(), "Gig");
    }
    EXPECT_EQ(groove->statsTotalTimeValue(), 100);
    // Removing the preset removes its events too, so after the save none are left.
    view->deleteObject(groove);  // its events go with it
    ASSERT_TRUE(view->save());
    EXPECT_TRUE(PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view)->empty());
}

// The day key is the day in the user's zone, written with Gregorian years and
// ASCII digits whatever calendar the user's locale names.
TEST_F(PracticeEventTest, DayKeysAreGregorianDaysInTheUsersZone) {
    // With 2024 offsets: London is +1 in July, so 23:30 UTC is already 2 July, and +0 in January,
    // so the day stays the same. Bangkok (+7) moves 18:00 UTC past midnight, as does Tehran
    // (+3:30) at 21:00. Riyadh (+3) stays on the 5th, and New York (-5) pulls 03:00 UTC on the 6th
    // back to the 5th.
    struct Case {
        const char* locale;
        const char* zone;
        const char* utcTime;
        const char* key;
    } cases[] = {
        {"en_GB", "Europe/London", "2024-07-01 23:30", "20240702"},  // summer time
        {"en_GB", "Europe/London", "2024-01-01 23:30", "20240101"},
        {"th_TH", "Asia/Bangkok", "2024-03-05 18:00", "20240306"},  // Buddhist calendar
        {"ar_SA", "Asia/Riyadh", "2024-03-05 12:00", "20240305"},   // Islamic calendar, Arabic digits
        {"fa_IR", "Asia/Tehran", "2024-03-05 21:00", "20240306"},   // Persian calendar
        {"ja_JP@calendar=japanese", "America/New_York", "2024-03-06 03:00", "20240305"},
    };
    auto p = preset("Keys");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.utcTime);
        Locale::setCurrentIdentifier(c.locale);
        Locale::setCurrentTimeZone(c.zone);
        EXPECT_EQ(PracticeEvent::getSectionTitleForDate(utc(c.utcTime)), c.key);
        // The event ends 60 s after the instant and lasts 60 s, so its start is exactly the
        // instant whose key was checked just before.
        auto e = PracticeEvent::savePracticeEventWithPreset(*p, std::nullopt, 100, 60,
                                                            utc(c.utcTime).addingTimeInterval(60));
        EXPECT_EQ(e->dateCreatedSectionTitle(), c.key);
        // After the title is blanked, reading it computes it again from the timestamp and stores
        // it, so the raw attribute holds the key as well.
        e->setDateCreatedSectionTitle("");
        EXPECT_EQ(e->dateCreatedSectionTitle(), c.key);  // computed again and kept
        EXPECT_EQ(e->stringForKey("dateCreatedSectionTitle"), c.key);
    }
}

TEST_F(PracticeEventTest, ADaysSummaryCountsItsOwnEventsByPresetAndPlaylist) {
    auto solo = preset("Solo");
    auto gig = playlist("Gig");
    auto first = playlistCopy(gig, "First");
    auto second = playlistCopy(gig, "Second");
    auto dailyLog = Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view);

    // Solo sums to 60 + 30 = 90: the 00:00:00 event and the next day's midnight event fall outside
    // the day.
    log(solo, at("2024-03-05 00:00:00"), 5);  // the day starts at 00:00:01
    log(solo, at("2024-03-05 00:00:01"), 60);
    log(solo, at("2024-03-05 23:59:59"), 30);
    log(solo, at("2024-03-06 00:00:00"), 7);
    // The last argument here is the tempo. Both copies of the playlist fold into one entry keyed
    // by the playlist's creation date: 100 + 50 + 10 = 160 s, with the set of distinct tempos {90,
    // 120}.
    log(first, at("2024-03-05 09:00:00"), 100, 90);
    log(second, at("2024-03-05 10:00:00"), 50, 120);
    log(first, at("2024-03-05 11:00:00"), 10, 90);
    // The daily log event and the event with no preset are both left out of the summary; the
    // preset-less one only produces the logged warning.
    auto journal = PracticeEvent::getDailyPracticeLogEventForDate(at("2024-03-05 15:00:00"), *view);
    journal->setPreset(dailyLog);
    journal->setNote("Long tones");
    auto stray = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    stray->setTimeStamp(at("2024-03-05 12:00:00"));
    ASSERT_TRUE(view->save());

    auto all = *PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view);
    const auto summary = PracticeEvent::practiceSummaryFromPracticeEvents(all, at("2024-03-05 18:00:00"));
    ASSERT_EQ(summary.size(), 2u);
    const Dictionary& soloEntry = summary.at(*solo->dateCreated());
    EXPECT_EQ(soloEntry.at("name"), Value("Solo"));
    EXPECT_EQ(soloEntry.at("totalTime"), Value(90));
    EXPECT_FALSE(soloEntry.contains("setOfTempos"));
    const Dictionary& gigEntry = summary.at(*gig->dateCreated());
    EXPECT_EQ(gigEntry.at("name"), Value("\U0001F4C2Gig"));
    EXPECT_EQ(gigEntry.at("totalTime"), Value(160));
    EXPECT_EQ(gigEntry.at("setOfTempos"), Value(Array{90, 120}));
    EXPECT_TRUE(logged("Stray practice event"));

    // A list that holds only the daily log event gives an empty summary.
    const PracticeEvent::List journalOnly{journal};
    EXPECT_TRUE(
        PracticeEvent::practiceSummaryFromPracticeEvents(journalOnly, at("2024-03-05 18:00:00")).empty());
}

TEST_F(PracticeEventTest, RangesExcludeTheirBoundsAndRunNearestFirst) {
    auto a = preset("A");
    auto b = preset("B");
    log(a, at("2024-03-05 10:00:00"), 60, 100);
    log(a, at("2024-03-05 11:00:00"), 120, 140);
    log(a, at("2024-03-05 12:00:00"), 180, 120);
    log(b, at("2024-03-05 11:30:00"), 240, 60);
    const Date ten = at("2024-03-05 10:00:00"), eleven = at("2024-03-05 11:00:00"),
               noon = at("2024-03-05 12:00:00");
    using Presets = std::optional<std::vector<Preset::Ptr>>;
    // Hours are measured from ten o'clock: A sits at 0, 1 and 2 and B at 1.5; a nullopt result
    // reads as no events.
    auto hours = [&](const std::optional<PracticeEvent::List>& events) {
        std::vector<double> out;
        for (const auto& e : events.value_or(PracticeEvent::List{}))
            out.push_back(e->timeStamp()->timeIntervalSince(ten) / 3600);
        return out;
    };

    // Start and end are both excluded. Swapping them reverses the order, so results run outward
    // from the first date. With no start, a limit of 1 gives the earliest event. Excluding A
    // leaves only B. An empty preset list matches nothing instead of everything. Events next to
    // noon run backwards and leave out noon itself.
    struct Case {
        const char* what;
        std::optional<PracticeEvent::List> events;
        std::vector<double> hours;
    } cases[] = {
        {"between",
         PracticeEvent::getPracticeEventsBetweenStartDate(ten, noon, std::nullopt, false, 0, *view),
         {1, 1.5}},
        {"swapped",
         PracticeEvent::getPracticeEventsBetweenStartDate(noon, ten, std::nullopt, false, 0, *view),
         {1.5, 1}},
        {"limit",
         PracticeEvent::getPracticeEventsBetweenStartDate(std::nullopt, noon, std::nullopt, false, 1, *view),
         {0}},
        {"for A",
         PracticeEvent::getPracticeEventsBetweenStartDate(ten, std::nullopt, Presets{{a}}, false, 0, *view),
         {1, 2}},
        {"not A",
         PracticeEvent::getPracticeEventsBetweenStartDate(std::nullopt, std::nullopt, Presets{{a}}, true, 0,
                                                          *view),
         {1.5}},
        {"no presets",
         PracticeEvent::getPracticeEventsBetweenStartDate(ten, noon, Presets{std::vector<Preset::Ptr>{}},
                                                          false, 0, *view),
         {}},
        {"before noon",
         PracticeEvent::getPracticeEventsNextToDate(noon, false, std::nullopt, false, 0, *view),
         {1.5, 1, 0}},
        {"open range", PracticeEvent::getPracticeEventsInManagedObjectContext(*view, ten, noon), {1, 1.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hours(c.events), c.hours);
    }

    // A missing event maps to -1 so it can be compared like an hour.
    auto single = [&](const PracticeEvent::Ptr& e) {
        return e ? hours(PracticeEvent::List{e}).front() : -1.0;
    };
    EXPECT_EQ(single(PracticeEvent::getLastPracticeEventBeforeDate(noon, *view)), 1.5);
    EXPECT_EQ(single(PracticeEvent::getLastPracticeEventBeforeDate(noon, {a}, *view)), 1);
    EXPECT_EQ(single(PracticeEvent::getLastPracticeEventBeforeDateExcludingPresets(noon, {b}, *view)), 1);
    EXPECT_EQ(single(PracticeEvent::getNextPracticeEventAfterDate(eleven, *view)), 1.5);
    EXPECT_EQ(single(PracticeEvent::getEarliestPracticeEventInManagedObjectContext(*view)), 0);
    EXPECT_EQ(single(PracticeEvent::getEarliestPracticeEventForPresets({b}, *view)), 1.5);
    EXPECT_EQ(single(PracticeEvent::getLatestPracticeEventForPresets({a}, *view)), 2);
    // Nothing is strictly before ten, because the 10:00 event sits exactly on the bound.
    EXPECT_EQ(PracticeEvent::getLastPracticeEventBeforeDate(ten, *view), nullptr);

    // Sums include both bounds and read what is saved.
    EXPECT_EQ(PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(ten, noon, *view), 600);
    // From 11:00 to 11:59:59 only A's 120 s and B's 240 s count, which gives 360.
    EXPECT_EQ(
        PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(eleven, noon.addingTimeInterval(-1), *view),
        360);
    // The tempo bounds are inclusive: A's events at 100 and 120 BPM count (60 + 180 = 240) and the
    // one at 140 does not. A missing start date gives 0 rather than an open range.
    EXPECT_EQ(PracticeEvent::getTotalTimeLoggedForPresets(Presets{{a}}, ten, noon, 100, 130, *view), 240);
    EXPECT_EQ(PracticeEvent::getTotalTimeLoggedForPresets(std::nullopt, ten, noon, 50, 200, *view), 600);
    EXPECT_EQ(PracticeEvent::getTotalTimeLoggedForPresets(std::nullopt, std::nullopt, noon, 50, 200, *view),
              0);
    EXPECT_EQ(PracticeEvent::getMaxTempoLoggedInManagedObjectContext(*view), 140);
    EXPECT_EQ(PracticeEvent::getMinTempoLoggedInManagedObjectContext(*view), 60);
}

// With an empty store the sums and tempo extremes are 0 and the earliest event is nullptr; a null
// context gives nullopt.
TEST_F(PracticeEventTest, EmptyLogsSumToZero) {
    EXPECT_EQ(PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(at("2024-01-01 00:00:00"),
                                                                     at("2025-01-01 00:00:00"), *view),
              0);
    EXPECT_EQ(PracticeEvent::getMaxTempoLoggedInManagedObjectContext(*view), 0);
    EXPECT_EQ(PracticeEvent::getMinTempoLoggedInManagedObjectContext(*view), 0);
    EXPECT_EQ(PracticeEvent::getEarliestPracticeEventInManagedObjectContext(*view), nullptr);
    EXPECT_EQ(PracticeEvent::getPracticeEventsInManagedObjectContext(nullptr, std::nullopt), std::nullopt);
}

TEST_F(PracticeEventTest, DayRecordsAndTimeStampLookups) {
    // There is one journal event per day, returned again for any time that day and pinned to
    // 00:00:01 with zero length and 100 BPM.
    auto journal = PracticeEvent::getDailyPracticeLogEventForDate(at("2024-03-05 10:15:00"), *view);
    EXPECT_EQ(PracticeEvent::getDailyPracticeLogEventForDate(at("2024-03-05 23:00:00"), *view), journal);
    EXPECT_EQ(journal->timeStamp(), at("2024-03-05 00:00:01"));
    EXPECT_EQ(journal->timeStampEnd(), journal->timeStamp());
    EXPECT_EQ(journal->presetName(), "Daily Log");
    EXPECT_EQ(journal->bpmValue(), 100);
    EXPECT_EQ(journal->secondsValue(), 0);
    // The archive event for the same day is a separate record, fixed at 04:00:01.
    auto archive = PracticeEvent::getArchivePracticeLogEventForDate(at("2024-03-05 01:00:00"), *view);
    EXPECT_NE(archive, journal);
    EXPECT_EQ(archive->timeStamp(), at("2024-03-05 04:00:01"));
    EXPECT_EQ(archive->presetName(), "\U0001F4C2Daily Archive");
    EXPECT_EQ(archive->dateCreatedSectionTitle(), "20240305");

    auto p = preset("Twice");
    log(p, at("2024-03-05 09:00:00"), 30);
    log(p, at("2024-03-05 09:00:00"), 40);
    // Two events share one timestamp: the lookup still returns one of them and prints the warning
    // line once. getOrCreate then finds an existing event and adds none, so the count stays at 2.
    auto found = PracticeEvent::getPracticeEventWithTimeStamp(at("2024-03-05 09:00:00"), *view);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(linesStartingWith("!!!!!! WE have more than one practice event for timestamp ").size(), 1u);
    PracticeEvent::getOrCreatePracticeEventWithTimeStamp(at("2024-03-05 09:00:00"), *view);
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsWithTimeStamp(at("2024-03-05 09:00:00"), *view)->size(), 2u);
    // A missing timestamp, or one with no match, gives nullopt instead of an empty list.
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsWithTimeStamp(std::nullopt, *view), std::nullopt);
    EXPECT_EQ(PracticeEvent::getAllPracticeEventsWithTimeStamp(at("2024-03-05 09:00:01"), *view),
              std::nullopt);
}

TEST_F(PracticeEventTest, ArchiveRecordsRoundTripAndImportsAreChecked) {
    auto source = preset("Source");
    auto e = log(source, at("2024-03-05 09:00:00"), 45, 88);
    // The export holds the preset's creation date next to a dictionary with one entry per entity
    // attribute; a null star is kept as a null value.
    const Dictionary record = e->getArchiveDictForExport();
    EXPECT_EQ(record.at(kArchivePracticeEventPresetDate), Value(*source->dateCreated()));
    const Dictionary& values = *record.at(kArchivePracticeEvent).asDictionary();
    EXPECT_EQ(values.at("bpm"), Value(88));
    EXPECT_EQ(values.at("timeStamp"), Value(at("2024-03-05 09:00:00")));
    EXPECT_TRUE(values.at("star").isNull());
    EXPECT_EQ(values.size(), e->entity().attributes().size());

    // An empty list gives no data; otherwise the archive root names its type and holds the records
    // in order.
    EXPECT_EQ(PracticeEvent::zipPracticeEvents({}), std::nullopt);
    auto data = PracticeEvent::zipPracticeEvents({e});
    ASSERT_TRUE(data.has_value());
    auto root = KeyedUnarchiver::unarchivedObjectFromData(*data);
    ASSERT_TRUE(root) << root.error().localizedDescription;
    EXPECT_EQ((*root)["kArchiveTypeKey"], Value("ArchivePracticeEvents"));
    EXPECT_EQ((*root)["ArchivePracticeEvents"].at(0), Value(record));

    // A record from a file: wrong kinds, values that do not fit and unknown keys are passed over.
    auto target = preset("Target");
    target->setStatsTotalTimeValue(500);
    // On import, a value of the wrong kind (a string for bpm) and a value that does not fit (70000
    // for star) are both left null. An unknown key is ignored, and the seconds are copied as they
    // are.
    Dictionary imported = values;
    imported["bpm"] = Value("fast");
    imported["star"] = Value(70000);
    imported["note"] = Value();
    imported["evil"] = Value("ignored");
    imported["dateCreatedSectionTitle"] = Value("19991231");
    PracticeEvent::createNewPracticeEventAndSetValuesFromDict(imported, target, *view);
    auto both = *PracticeEvent::getAllPracticeEventsWithTimeStamp(at("2024-03-05 09:00:00"), *view);
    ASSERT_EQ(both.size(), 2u);
    auto made = both[0] == e ? both[1] : both[0];
    EXPECT_EQ(made->preset(), target);
    EXPECT_EQ(made->secondsValue(), 45);
    EXPECT_TRUE(made->bpm().isNull());
    EXPECT_TRUE(made->star().isNull());
    EXPECT_EQ(made->stringForKey("dateCreatedSectionTitle"), "19991231");  // taken as stored
    // Importing does not add the event's seconds to the target preset's total, which stays at 500.
    EXPECT_EQ(target->statsTotalTimeValue(), 500);
}

TEST_F(PracticeEventTest, CopyingOntoAnotherPresetKeepsWhereItWasPlayed) {
    auto gig = playlist("Gig");
    auto played = playlistCopy(gig, "Ballad");
    // The end at 20:00:40 with 40 s gives a start of 20:00:00; the reps of 3 become the original's
    // star.
    auto e = PracticeEvent::savePracticeEventWithPreset(*played, std::string("Gig"), 72, 40,
                                                        at("2024-03-05 20:00:40"), 3);
    e->setNote("slow");
    auto archive = Preset::getOrCreateArchivePresetInMoc(*view);
    archive->setStatsTotalTimeValue(0);

    // The copy is saved, names the new preset, and joins the source preset's name before the
    // original playlist name. It drops the star and adds 40 s to the archive's total. The original
    // stays on its preset and that preset keeps its 40 s.
    auto copy = PracticeEvent::archivePracticeEvent(*e, *archive);
    EXPECT_FALSE(view->hasChanges());
    EXPECT_EQ(copy->preset(), archive);
    EXPECT_EQ(copy->presetName(), archive->name());
    EXPECT_EQ(copy->setlistName(), "Ballad / Gig");
    EXPECT_EQ(copy->note(), "slow");
    EXPECT_EQ(copy->secondsValue(), 40);
    EXPECT_EQ(copy->bpmValue(), 72);
    EXPECT_EQ(copy->timeStamp(), e->timeStamp());
    EXPECT_EQ(copy->timeStampEnd(), e->timeStampEnd());
    EXPECT_TRUE(copy->star().isNull());
    EXPECT_EQ(archive->statsTotalTimeValue(), 40);
    EXPECT_EQ(played->statsTotalTimeValue(), 40);
    EXPECT_EQ(e->preset(), played);

    // The formatted name puts the playlist first, then " / ", then the preset; with an empty
    // playlist only the preset name is shown.
    struct Case {
        const char* playlist;
        const char* preset;
        const char* shown;
    } cases[] = {{"Gig", "Ballad", "Gig / Ballad"}, {"", "Ballad", "Ballad"}};
    for (const auto& c : cases) {
        e->setSetlistName(c.playlist);
        e->setPresetName(c.preset);
        EXPECT_EQ(e->formattedPlaylistPresetName(), c.shown);
    }
}

}  // namespace
}  // namespace tickora::testing
