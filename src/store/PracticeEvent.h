// One logged stretch of playing on a preset, with the names it had at the time, and
// the two per-day records of the log (the daily journal and the daily archive).
// This file holds the stored attributes and relationships and declares the
// behaviour, which lives beside it one concern per file: PracticeEventLogging.cpp
// (writing and copying events, keeping the preset's total), PracticeEventRecords.cpp
// (archive records), PracticeEventQueries.cpp (look-ups, ranges and sums) and
// DailyLog.cpp (the day records and a day's summary).
//
// Invariants: dateCreatedSectionTitle is the Gregorian "yyyyMMdd" key of timeStamp
// in the user's time zone; the preset's statsTotalTime grows by an event's seconds
// when the event is logged or copied onto it and shrinks by them when it is deleted.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/LibraryArchiveKeys.h"
#include "store/TickoraManagedObject.h"

namespace tickora {

class Preset;

// presetName of the daily-journal event (and the name of the daily-log preset).
inline constexpr const char* kDailyLogEventName = "Daily Log";
// presetName of the daily archive event.
inline constexpr const char* kDailyArchiveEventName = "\U0001F4C2Daily Archive";  // 📂Daily Archive

// Keys of the practice-event archive record and of the archive data of a list.
inline constexpr const char* kArchivePracticeEvent = "kArchivePracticeEvent";
inline constexpr const char* kArchivePracticeEventPresetDate = "kArchivePracticeEventPresetDate";

class PracticeEvent : public TickoraEntity<PracticeEvent> {
  public:
    static constexpr const char* kEntityName = "PracticeEvent";

    std::optional<Date> timeStamp() const { return dateForKey("timeStamp"); }
    // Stores the time and its day key together.
    void setTimeStamp(std::optional<Date> value);
    std::optional<Date> timeStampEnd() const { return dateForKey("timeStampEnd"); }
    void setTimeStampEnd(std::optional<Date> value) { setOptionalDate("timeStampEnd", value); }
    const Value& seconds() const { return valueForKey("seconds"); }
    // Editing the length of an event that belongs to a preset moves the preset's
    // statsTotalTime by the difference.
    void setSeconds(Value value);
    std::int32_t secondsValue() const { return static_cast<std::int32_t>(integerForKey("seconds")); }
    void setSecondsValue(std::int32_t value) { setSeconds(value); }
    const Value& bpm() const { return valueForKey("bpm"); }
    void setBpm(Value value) { setValueForKey("bpm", std::move(value)); }
    std::int16_t bpmValue() const { return static_cast<std::int16_t>(integerForKey("bpm")); }
    void setBpmValue(std::int16_t value) { setValueForKey("bpm", value); }
    const Value& star() const { return valueForKey("star"); }
    void setStar(Value value) { setValueForKey("star", std::move(value)); }
    std::int16_t starValue() const { return static_cast<std::int16_t>(integerForKey("star")); }
    void setStarValue(std::int16_t value) { setValueForKey("star", value); }
    std::string note() const { return stringForKey("note"); }
    void setNote(std::string value) { setValueForKey("note", std::move(value)); }
    std::string presetName() const { return stringForKey("presetName"); }
    void setPresetName(std::string value) { setValueForKey("presetName", std::move(value)); }
    std::string setlistName() const { return stringForKey("setlistName"); }
    void setSetlistName(std::string value) { setValueForKey("setlistName", std::move(value)); }
    // The stored day key; computed from timeStamp and stored when missing.
    std::string dateCreatedSectionTitle();
    void setDateCreatedSectionTitle(std::string value) {
        setValueForKey("dateCreatedSectionTitle", std::move(value));
    }
    std::shared_ptr<Preset> preset() const;
    void setPreset(const std::shared_ptr<Preset>& value);

    // ---------------------------------------------------------------- day key
    void forceUpdateDateCreatedSectionTitle();
    // The Gregorian "yyyyMMdd" key of a date in the user's time zone, with ASCII
    // digits whatever the user's calendar and locale.
    static std::string getSectionTitleForDate(Date date);
    // "<playlist> / <preset>", or the preset name alone without a playlist name.
    std::string formattedPlaylistPresetName() const;

    // ---------------------------------------------------------------- logging (the preset's total follows)
    static Ptr savePracticeEventWithPreset(Preset& preset, const std::optional<std::string>& setlistName,
                                           std::int64_t tempo, std::int64_t seconds, Date timeStampEnd);
    // As above; `star` holds the repetitions when they are 0 or more.
    static Ptr savePracticeEventWithPreset(Preset& preset, const std::optional<std::string>& setlistName,
                                           std::int64_t tempo, std::int64_t seconds, Date timeStampEnd,
                                           std::int64_t reps);
    // A copy on the target preset (saved); the source is left as it is.
    static Ptr archivePracticeEvent(const PracticeEvent& event, Preset& toPreset);
    // The same copy left unsaved, for moves of many events that save once at the end.
    static Ptr copyPracticeEventToPreset(const PracticeEvent& event, Preset& toPreset);
    static Ptr createPracticeEventInManagedObjectContext(ManagedObjectContext& context);
    // Subtracts the event's seconds from its preset's statsTotalTime.
    void prepareForDeletion() override;

    // ---------------------------------------------------------------- archive records
    // Every attribute by name; one without a value maps to null.
    Dictionary getNSDictionaryOfValues() const;
    // {kArchivePracticeEvent: attributes, kArchivePracticeEventPresetDate: the preset's dateCreated}.
    Dictionary getArchiveDictForExport() const;
    // Sets each named attribute whose value is of the attribute's kind; unknown keys,
    // nulls and values of the wrong kind are passed over. The preset's total is not touched.
    void setValuesFromImportedDictionary(const Dictionary& values);
    static void createNewPracticeEventAndSetValuesFromDict(const Dictionary& values,
                                                           const std::shared_ptr<Preset>& preset,
                                                           ManagedObjectContext& context);
    // Keyed-archive data of the events' records; nothing for an empty list.
    static std::optional<Data> zipPracticeEvents(const List& events);

    // ---------------------------------------------------------------- look-ups
    static Ptr getOrCreatePracticeEventWithTimeStamp(Date timeStamp, ManagedObjectContext& context);
    static Ptr getPracticeEventWithTimeStamp(Date timeStamp, ManagedObjectContext& context);
    static std::optional<List> getAllPracticeEventsWithTimeStamp(std::optional<Date> timeStamp,
                                                                 ManagedObjectContext& context);
    static std::optional<List> getPracticeEventsInManagedObjectContext(
        ManagedObjectContext* context, const std::optional<Predicate>& predicate, bool ascending,
        std::int64_t fetchLimit);
    static std::optional<List> getPracticeEventsInManagedObjectContext(
        ManagedObjectContext* context, const std::optional<Predicate>& predicate);
    // Both ends excluded; an end before the start swaps them and sorts newest first.
    // A preset list (even an empty one) filters on it, or on every other preset when excluding.
    static std::optional<List> getPracticeEventsBetweenStartDate(
        std::optional<Date> start, std::optional<Date> end,
        const std::optional<std::vector<std::shared_ptr<Preset>>>& presets, bool shouldExclude,
        std::int64_t fetchLimit, ManagedObjectContext& context);
    // Nearest first: after the date (inFuture) or before it.
    static std::optional<List> getPracticeEventsNextToDate(
        Date date, bool inFuture, const std::optional<std::vector<std::shared_ptr<Preset>>>& presets,
        bool shouldExclude, std::int64_t fetchLimit, ManagedObjectContext& context);
    static Ptr getEarliestPracticeEventInManagedObjectContext(ManagedObjectContext& context);
    static Ptr getEarliestPracticeEventForPresets(const std::vector<std::shared_ptr<Preset>>& presets,
                                                  ManagedObjectContext& context);
    static Ptr getLatestPracticeEventForPresets(const std::vector<std::shared_ptr<Preset>>& presets,
                                                ManagedObjectContext& context);
    static Ptr getLastPracticeEventBeforeDate(Date date, ManagedObjectContext& context);
    static Ptr getLastPracticeEventBeforeDate(Date date,
                                              const std::vector<std::shared_ptr<Preset>>& forPresets,
                                              ManagedObjectContext& context);
    static Ptr getLastPracticeEventBeforeDateExcludingPresets(
        Date date, const std::vector<std::shared_ptr<Preset>>& excludingPresets,
        ManagedObjectContext& context);
    static Ptr getNextPracticeEventAfterDate(Date date, ManagedObjectContext& context);
    static std::optional<List> getAllPracticeEventsInManagedObjectContext(ManagedObjectContext& context);
    // start < timeStamp < end, oldest first; nothing when none.
    static std::optional<List> getPracticeEventsInManagedObjectContext(ManagedObjectContext& context,
                                                                       Date start, Date end);

    // ---------------------------------------------------------------- sums (what is saved)
    // Whole seconds over start <= timeStamp <= end.
    static std::int64_t totalLoggedPracticeTimeBetweenStartDate(Date start, Date end,
                                                                ManagedObjectContext& context);
    // Whole seconds over both ranges (bounds included); 0 unless both dates are given.
    static std::int64_t getTotalTimeLoggedForPresets(
        const std::optional<std::vector<std::shared_ptr<Preset>>>& presets, std::optional<Date> start,
        std::optional<Date> end, std::int64_t minTempo, std::int64_t maxTempo, ManagedObjectContext& context);
    // Among events with a tempo above 0; 0 when there is none.
    static std::int64_t getMaxTempoLoggedInManagedObjectContext(ManagedObjectContext& context);
    static std::int64_t getMinTempoLoggedInManagedObjectContext(ManagedObjectContext& context);

    // ---------------------------------------------------------------- the day records and a day's summary
    // The day's journal event at 00:00:01 (presetName "Daily Log"), created when missing.
    static Ptr getDailyPracticeLogEventForDate(Date date, ManagedObjectContext& context);
    // The day's archive event at 04:00:01 (presetName "📂Daily Archive"), created when missing.
    static Ptr getArchivePracticeLogEventForDate(Date date, ManagedObjectContext& context);
    // The same record only when it exists, with what it holds untouched.
    static Ptr findArchivePracticeLogEventForDate(Date date, ManagedObjectContext& context);
    // Whether practiceSummaryFromPracticeEvents counts this event in the date's summary.
    bool countsInPracticeSummaryForDate(Date forDate) const;
    // Creation date of a preset or playlist -> {"name", "totalTime"[, "setOfTempos"]} over the
    // events of the date's day, leaving out journal events and events without a preset.
    // "setOfTempos" (playlist entries only) is an ascending array of distinct tempi.
    static std::map<Date, Dictionary> practiceSummaryFromPracticeEvents(const List& events, Date forDate);
};

}  // namespace tickora
