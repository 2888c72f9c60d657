// The two per-day records of the practice log (the daily-journal event, whose note
// is the day's journal text, and the daily archive event) and the summary of one
// day's practice that the practice-log document and day archiving read.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Every day record is given this tempo, whether it is new or found again.
constexpr std::int16_t kDayRecordTempo = 100;

// The given date's day at hour:00:01 in the Gregorian calendar; hour 0 gives 00:00:01 for the
// daily log and hour 4 gives 04:00:01 for the archive.
Date dayRecordTime(Date date, int hour) {
    return CalendarMath::settingFields(date, {.hour = hour, .minute = 0, .second = 1}, CalendarKind::Gregorian);
}

// Found by its name as well as its time: an ordinary event that happened to
// start at that second is practice, not the day's record, and must stay so.
PracticeEvent::Ptr existingDayRecord(Date date, int hour, const char* name, ManagedObjectContext& context) {
    // At most one event is fetched; a failed fetch and an empty result both give null.
    auto found = PracticeEvent::allInstancesWithPredicate(
        Predicate::equals("timeStamp", Value(dayRecordTime(date, hour))) &&
            Predicate::equals("presetName", std::string(name)),
        std::nullopt, 1, context);
    return found && !found->empty() ? found->front() : nullptr;
}

// Finds the day's record or inserts one at that second, then on every call overwrites the name,
// tempo, zero duration and an end equal to the start, so a found record is reset to these values
// too; nothing is saved here.
PracticeEvent::Ptr dayRecord(Date date, int hour, const char* name, ManagedObjectContext& context) {
    const Date at = dayRecordTime(date, hour);
    PracticeEvent::Ptr event = existingDayRecord(date, hour, name, context);
    if (!event) {
        event = PracticeEvent::createPracticeEventInManagedObjectContext(context);
        event->setTimeStamp(at);
    }
    event->setPresetName(name);
    event->setBpmValue(kDayRecordTempo);
    event->setSecondsValue(0);
    event->setTimeStampEnd(at);
    return event;
}

// Keeps the entry's setOfTempos ascending without duplicates: with [90, 120], adding 100 lands
// before 120 and gives [90, 100, 120], while adding 120 again is skipped. The entry must already
// hold that array.
void addTempo(Dictionary& entry, std::int64_t bpm) {
    Array* tempi = entry["setOfTempos"].asArray();
    const Value tempo(bpm);
    auto at = std::lower_bound(tempi->begin(), tempi->end(), tempo,
                               [](const Value& a, const Value& b) { return a.toInt() < b.toInt(); });
    if (at == tempi->end() || at->toInt() != bpm) tempi->insert(at, tempo);
}

}  // namespace

PracticeEvent::Ptr PracticeEvent::getDailyPracticeLogEventForDate(Date date, ManagedObjectContext& context) {
    return dayRecord(date, 0, kDailyLogEventName, context);
}

PracticeEvent::Ptr PracticeEvent::getArchivePracticeLogEventForDate(Date date,
                                                                    ManagedObjectContext& context) {
    return dayRecord(date, 4, kDailyArchiveEventName, context);
}

// Unlike the getter above, this only looks and never inserts, so it can return null.
PracticeEvent::Ptr PracticeEvent::findArchivePracticeLogEventForDate(Date date, ManagedObjectContext& context) {
    return existingDayRecord(date, 4, kDailyArchiveEventName, context);
}

// Applies the same tests as practiceSummaryFromPracticeEvents: an owning preset, not the daily-log
// record, a time inside the day with both bounds inclusive, and a creation date on the playlist,
// or on the preset when it is in no playlist.
bool PracticeEvent::countsInPracticeSummaryForDate(Date forDate) const {
    const std::shared_ptr<Preset> owner = preset();
    if (!owner || presetName() == kDailyLogEventName) return false;
    const std::optional<Date> at = timeStamp();
    if (!at || *at > timeHelperFunctions::dateAtEndOfDayForDate(forDate) ||
        *at < timeHelperFunctions::dateAtStartOfDayForDate(forDate))
        return false;
    if (auto item = owner->songInSetlists())
        if (auto playlist = item->setlist()) return playlist->dateCreated().has_value();
    return owner->dateCreated().has_value();
}

std::map<Date, Dictionary> PracticeEvent::practiceSummaryFromPracticeEvents(const List& events,
                                                                            Date forDate) {
    const Date start = timeHelperFunctions::dateAtStartOfDayForDate(forDate);
    const Date end = timeHelperFunctions::dateAtEndOfDayForDate(forDate);
    std::map<Date, Dictionary> summary;
    for (const auto& event : events) {
        const std::shared_ptr<Preset> preset = event->preset();
        if (!preset) {
            DevLog::write("Stray practice event");
            continue;
        }
        if (event->presetName() == kDailyLogEventName) continue;
        const std::optional<Date> at = event->timeStamp();
        // Events without a time or outside [start, end] are dropped without a log line, unlike
        // stray events.
        if (!at || *at > end || *at < start) continue;
        const std::int64_t seconds = event->secondsValue();

        // A playlist item's own copy counts toward its playlist, with the tempi
        // played; any other preset toward itself.
        std::shared_ptr<Setlist> playlist;
        if (auto item = preset->songInSetlists()) playlist = item->setlist();
        // The key is the playlist's creation date for a playlist item, else the preset's own, so
        // all items of one playlist merge into one entry.
        const std::optional<Date> key = playlist ? playlist->dateCreated() : preset->dateCreated();
        if (!key) {
            devlog(playlist ? "Skipping event due to nil key: %s"
                            : "Skipping event due to nil key - investigate this: %s",
                   event->description().c_str());
            continue;
        }
        auto [entry, isNew] = summary.try_emplace(*key);
        Dictionary& line = entry->second;
        if (isNew) {
            // The prefix makes a playlist's name non-empty, so the Unknown fallback can only apply
            // to a preset.
            const std::string name = playlist ? "\U0001F4C2" + playlist->name() : preset->name();
            line = {{"name", name.empty() ? std::string("Unknown") : name}, {"totalTime", 0}};
            if (playlist) line["setOfTempos"] = Array{};
        }
        // Example: events of 300 s at 100 bpm and 120 s at 90 bpm in one playlist give totalTime
        // 420 and setOfTempos [90, 100].
        line["totalTime"] = line["totalTime"].toInt() + seconds;
        if (playlist) addTempo(line, event->bpmValue());
    }
    return summary;
}

}  // namespace tickora
