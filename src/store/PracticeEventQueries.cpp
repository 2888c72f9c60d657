// Finding practice events: by exact start time, by range (nearest first in either
// direction, for or excluding presets), and the totals and tempo extremes that the
// statistics read. Sums and extremes are one aggregate query each over what is
// saved, so a year of events is never loaded to add it up.
#include "platform/DevLog.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {

namespace {

// The platform's distant past and future: year 1 and year 4001.
constexpr Date kDistantPast(-63114076800.0);
// Serves as the open end of a range when no end date is given, and as the far end of the "next to
// date" searches below.
constexpr Date kDistantFuture(63113904000.0);

// Null presets are skipped, so the IN predicate lists only the IDs of real presets.
std::vector<ObjectID> idsOf(const std::vector<std::shared_ptr<Preset>>& presets) {
    std::vector<ObjectID> ids;
    ids.reserve(presets.size());
    for (const auto& p : presets)
        if (p) ids.push_back(p->objectID());
    return ids;
}

// Null for a failed fetch or an empty list. The callers below fetch sorted with a limit of 1, so
// the first element is the event nearest the date.
PracticeEvent::Ptr firstOf(const std::optional<PracticeEvent::List>& events) {
    return events && !events->empty() ? events->front() : nullptr;
}

// One aggregate over the saved events; 0 when none match or the fetch fails.
std::int64_t aggregate(PropertyToFetch::Function function, const char* keyPath, const Predicate& predicate,
                       ManagedObjectContext& context) {
    // The store computes the sum, minimum or maximum itself, as one expression column named
    // "result", and returns a single dictionary row instead of loading the events.
    FetchRequest request = PracticeEvent::fetchRequest();
    request.predicate = predicate;
    request.propertiesToFetch = {PropertyToFetch::expression("result", function, keyPath)};
    auto rows = context.executeDictionaryFetch(request);
    if (!rows) {
        devlog("Error loading %s: %s", predicate.description().c_str(),
               rows.error().localizedDescription.c_str());
        return 0;
    }
    if (rows->empty()) return 0;
    // The value is read back under the same "result" name given to the expression above.
    return rows->front()["result"].toInt();
}

// Both ends are inclusive here, while the range queries use strict bounds. An event exactly at
// start or end counts toward a total but is not listed by getPracticeEventsBetweenStartDate.
Predicate timeStampWithin(Date start, Date end) {
    return Predicate::greaterOrEqual("timeStamp", Value(start)) &&
           Predicate::lessOrEqual("timeStamp", Value(end));
}

}  // namespace

// A missing timestamp, a failed fetch and no match all give nullopt rather than an empty list, so
// callers test only one thing.
std::optional<PracticeEvent::List> PracticeEvent::getAllPracticeEventsWithTimeStamp(
    std::optional<Date> timeStamp, ManagedObjectContext& context) {
    if (!timeStamp) return std::nullopt;
    auto events = allInstancesWithPredicate(Predicate::equals("timeStamp", Value(*timeStamp)), context);
    if (!events || events->empty()) return std::nullopt;
    return events;
}

// When several events share one start time, a message is logged and the first one fetched is
// returned. No sort is given, so which one comes first is not fixed.
PracticeEvent::Ptr PracticeEvent::getPracticeEventWithTimeStamp(Date timeStamp,
                                                                ManagedObjectContext& context) {
    auto events = getAllPracticeEventsWithTimeStamp(timeStamp, context);
    if (events && events->size() > 1)
        devlog("!!!!!! WE have more than one practice event for timestamp %s",
               Value(timeStamp).debugDescription().c_str());
    return firstOf(events);
}

// A newly created event gets only its start time and is not saved here. The caller sets the other
// values and saves.
PracticeEvent::Ptr PracticeEvent::getOrCreatePracticeEventWithTimeStamp(Date timeStamp,
                                                                        ManagedObjectContext& context) {
    if (Ptr found = getPracticeEventWithTimeStamp(timeStamp, context)) return found;
    Ptr event = createPracticeEventInManagedObjectContext(context);
    event->setTimeStamp(timeStamp);
    return event;
}

// A null context, a failed fetch or no match gives nullopt. Results are sorted by start time in
// the requested direction and capped by fetchLimit.
std::optional<PracticeEvent::List> PracticeEvent::getPracticeEventsInManagedObjectContext(
    ManagedObjectContext* context, const std::optional<Predicate>& predicate, bool ascending,
    std::int64_t fetchLimit) {
    if (!context) return std::nullopt;
    auto events = allInstancesWithPredicate(
        predicate, std::vector{SortDescriptor::by("timeStamp", ascending)}, fetchLimit, *context);
    if (!events || events->empty()) return std::nullopt;
    return events;
}

std::optional<PracticeEvent::List> PracticeEvent::getPracticeEventsInManagedObjectContext(
    ManagedObjectContext* context, const std::optional<Predicate>& predicate) {
    return getPracticeEventsInManagedObjectContext(context, predicate, true, 0);
}

std::optional<PracticeEvent::List> PracticeEvent::getPracticeEventsBetweenStartDate(
    std::optional<Date> start, std::optional<Date> end,
    const std::optional<std::vector<std::shared_ptr<Preset>>>& presets, bool shouldExclude,
    std::int64_t fetchLimit, ManagedObjectContext& context) {
    bool ascending = true;
    // A reversed range means searching backwards. For example, start 10:00 and end 09:00 become
    // 09:00 to 10:00 sorted newest first, so a limit of 1 returns the latest event before 10:00.
    if (start && end && *end < *start) {
        std::swap(start, end);
        ascending = false;
    }
    // Both bounds are strict, so a search from a date never returns an event that starts exactly
    // at that date.
    Predicate predicate = Predicate::greater("timeStamp", Value(start.value_or(kDistantPast))) &&
                          Predicate::less("timeStamp", Value(end.value_or(kDistantFuture)));
    // With no preset list there is no preset filter. With a list, events are kept on those
    // presets, or kept off them when shouldExclude is set.
    if (presets) {
        const Predicate onPresets = Predicate::in("preset", idsOf(*presets));
        predicate = predicate && (shouldExclude ? !onPresets : onPresets);
    }
    return getPracticeEventsInManagedObjectContext(&context, predicate, ascending, fetchLimit);
}

std::optional<PracticeEvent::List> PracticeEvent::getPracticeEventsNextToDate(
    Date date, bool inFuture, const std::optional<std::vector<std::shared_ptr<Preset>>>& presets,
    bool shouldExclude, std::int64_t fetchLimit, ManagedObjectContext& context) {
    // Looking into the past passes distant past as the end, which lies before the date. That
    // triggers the swap above and gives newest-first order.
    return getPracticeEventsBetweenStartDate(date, inFuture ? kDistantFuture : kDistantPast, presets,
                                             shouldExclude, fetchLimit, context);
}

PracticeEvent::Ptr PracticeEvent::getEarliestPracticeEventInManagedObjectContext(
    ManagedObjectContext& context) {
    // Starting from distant past and going forward with a limit of 1 gives the oldest event.
    return firstOf(getPracticeEventsNextToDate(kDistantPast, true, std::nullopt, false, 1, context));
}

PracticeEvent::Ptr PracticeEvent::getEarliestPracticeEventForPresets(
    const std::vector<std::shared_ptr<Preset>>& presets, ManagedObjectContext& context) {
    return firstOf(getPracticeEventsNextToDate(kDistantPast, true, presets, false, 1, context));
}

PracticeEvent::Ptr PracticeEvent::getLatestPracticeEventForPresets(
    const std::vector<std::shared_ptr<Preset>>& presets, ManagedObjectContext& context) {
    // Starting from distant future and going backward with a limit of 1 gives the newest event on
    // these presets.
    return firstOf(getPracticeEventsNextToDate(kDistantFuture, false, presets, false, 1, context));
}

PracticeEvent::Ptr PracticeEvent::getLastPracticeEventBeforeDate(Date date, ManagedObjectContext& context) {
    return firstOf(getPracticeEventsNextToDate(date, false, std::nullopt, false, 1, context));
}

PracticeEvent::Ptr PracticeEvent::getLastPracticeEventBeforeDate(
    Date date, const std::vector<std::shared_ptr<Preset>>& forPresets, ManagedObjectContext& context) {
    return firstOf(getPracticeEventsNextToDate(date, false, forPresets, false, 1, context));
}

// The same backward search as above, but it keeps only events whose preset is not in the list.
PracticeEvent::Ptr PracticeEvent::getLastPracticeEventBeforeDateExcludingPresets(
    Date date, const std::vector<std::shared_ptr<Preset>>& excludingPresets, ManagedObjectContext& context) {
    return firstOf(getPracticeEventsNextToDate(date, false, excludingPresets, true, 1, context));
}

PracticeEvent::Ptr PracticeEvent::getNextPracticeEventAfterDate(Date date, ManagedObjectContext& context) {
    return firstOf(getPracticeEventsNextToDate(date, true, std::nullopt, false, 1, context));
}

// Every event, unfiltered and unsorted. A failed fetch gives nullopt, but no events gives an empty
// list, unlike the other list queries here.
std::optional<PracticeEvent::List> PracticeEvent::getAllPracticeEventsInManagedObjectContext(
    ManagedObjectContext& context) {
    auto events = context.fetch<PracticeEvent>(fetchRequest());
    if (!events) return std::nullopt;
    return std::move(*events);
}

std::optional<PracticeEvent::List> PracticeEvent::getPracticeEventsInManagedObjectContext(
    ManagedObjectContext& context, Date start, Date end) {
    // Strict bounds, ascending order, no limit and no preset filter.
    const Predicate predicate =
        Predicate::greater("timeStamp", Value(start)) && Predicate::less("timeStamp", Value(end));
    return getPracticeEventsInManagedObjectContext(&context, predicate, true, 0);
}

std::int64_t PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(Date start, Date end,
                                                                    ManagedObjectContext& context) {
    // Both ends are inclusive. The result is 0 when nothing matches or the fetch fails.
    return aggregate(PropertyToFetch::Function::Sum, "seconds", timeStampWithin(start, end), context);
}

std::int64_t PracticeEvent::getTotalTimeLoggedForPresets(
    const std::optional<std::vector<std::shared_ptr<Preset>>>& presets, std::optional<Date> start,
    std::optional<Date> end, std::int64_t minTempo, std::int64_t maxTempo, ManagedObjectContext& context) {
    // A missing start or end gives 0 without running a query.
    if (!start || !end) return 0;
    // The tempo bounds are inclusive. For example, minTempo 60 and maxTempo 120 include events at
    // exactly 60 and at exactly 120 bpm.
    Predicate predicate =
        Predicate::greaterOrEqual("bpm", Value(minTempo)) && Predicate::lessOrEqual("bpm", Value(maxTempo));
    // With no preset list, every preset's events are summed.
    if (presets) predicate = predicate && Predicate::in("preset", idsOf(*presets));
    predicate = predicate && timeStampWithin(*start, *end);
    return aggregate(PropertyToFetch::Function::Sum, "seconds", predicate, context);
}

std::int64_t PracticeEvent::getMaxTempoLoggedInManagedObjectContext(ManagedObjectContext& context) {
    // Only events with a bpm above 0 take part, so an event without a tempo never becomes the
    // minimum. The result is 0 when no such events exist.
    return aggregate(PropertyToFetch::Function::Max, "bpm", Predicate::greater("bpm", Value(0)), context);
}

std::int64_t PracticeEvent::getMinTempoLoggedInManagedObjectContext(ManagedObjectContext& context) {
    return aggregate(PropertyToFetch::Function::Min, "bpm", Predicate::greater("bpm", Value(0)), context);
}

}  // namespace tickora
