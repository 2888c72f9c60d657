// The practice log's repairs and reports, and the diagnostics texts: day keys
// worked out again from the time stamps, the duplicate report of the
// deleted-events preset, the installed fonts and the saved rhythm buttons.
#include <set>

#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataManager.h"
#include "store/DayKey.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/StoreServices.h"

namespace tickora {

namespace {

// Every report line of this file goes through here to the developer log; the "PEU:" and "DUPE:"
// prefixes tell which job wrote a line.
void logReport(const std::string& line) {
    DevLog::write(line);
}

// Saves the context itself and logs steps 3 to 5 under the given prefix. A failure is only logged,
// not returned, and both jobs use the always-saving overload, so the store manager then saves the
// same context once more.
void saveReportingFailure(ManagedObjectContext& context, const std::string& prefix) {
    logReport(prefix + "3. Trying to save updated events");
    if (auto saved = context.save(); !saved)
        logReport("!!!Error saving changes in practice event dates: " + saved.error().localizedDescription);
    else
        logReport(prefix + "4. after try context.save()");
    logReport(prefix + "5. work done");
}

// For each usable event of the deleted-events preset, fetches every event in the store with the
// same time stamp. Example: a trash event at stamp 1000 and another under preset "A" at 1000 give
// two matches, so duplicates becomes 1 and both presets are collected; the trash preset is dropped
// later, leaving "A" reported.
void reportDuplicateEventsIn(ManagedObjectContext& context) {
    logReport("DUPE: perfblock 1. Inside perform block");
    const auto trash = Preset::getTrashPresetInMoc(context);
    // No deleted-events preset, or one with no events, ends here without the count lines or this
    // function's save; the job's own save still follows.
    if (!trash || trash->practiceEventsCount() == 0) return;
    std::int64_t duplicates = 0;
    // A set, so a preset that shares stamps with several trash events is reported only once.
    std::set<Preset::Ptr> presets;
    for (const auto& event : trash->practiceEvents()) {
        const auto stamp = event->timeStamp();
        // An event missing its stamp or either name is skipped and not counted.
        if (!stamp || event->isNil("presetName") || event->isNil("setlistName")) {
            logReport("Error- can't get details");
            continue;
        }
        logReport("DUPE: event name = " + event->presetName() + " / " + event->setlistName() +
                  ", ts: " + std::to_string(stamp->timeIntervalSince1970()));
        // A failed fetch counts as no matches, so the event is logged as "only 1 result" instead
        // of stopping the report.
        const auto same =
            PracticeEvent::getAllPracticeEventsWithTimeStamp(stamp, context).value_or(PracticeEvent::List{});
        // Each trash event adds at most one to the count, however many matches it has.
        if (same.size() > 1) {
            logReport("DUPE: more than one result " + std::to_string(same.size()));
            ++duplicates;
            for (const auto& other : same)
                if (auto preset = other->preset()) presets.insert(preset);
        } else {
            logReport("DUPE: only 1 result");
        }
    }
    // The deleted-events preset can be among the collected presets, so it is removed to leave only
    // the others.
    presets.erase(trash);
    logReport("DUPE: Found " + std::to_string(duplicates) + " duplicate practice events");
    logReport("DUPE: perfblock 2. Potentially " + std::to_string(presets.size()) +
              " presets that were deleted on another device");
    for (const auto& preset : presets)
        logReport((preset->isNil("name") ? std::string("NONAME") : preset->name()) +
                  " has been deleted on another device");
    saveReportingFailure(context, "DUPE: perfblock ");
}

}  // namespace

// Sets each event's day key from its own time stamp, or clears it when there is none. Every
// fetched event counts as updated, so the logged number is the fetched total; a failed fetch
// updates nothing and logs 0.
void CoreDataCleanUp::recalculatePracticeEventDateSectionTitlesIn(ManagedObjectContext& context) {
    logReport("PEU: perfblock 1. Inside perform block");
    std::int64_t updated = 0;
    for (const auto& event :
         PracticeEvent::allInstancesInManagedObjectContext(context).value_or(PracticeEvent::List{})) {
        const auto stamp = event->timeStamp();
        event->setValueForKey("dateCreatedSectionTitle", stamp ? Value(dayKeyForDate(*stamp)) : Value());
        ++updated;
    }
    logReport("PEU: perfblock 2. Updated " + std::to_string(updated) + " events");
    saveReportingFailure(context, "PEU: perfblock ");
}

void CoreDataCleanUp::recalculatePracticeEventDateSectionTitlesWithCompletionHandler(
    CompletionHandler handler) {
    CoreDataManager::sharedManager().enqueueWithOperationName(
        "recalculatePracticeEventDateSectionTitles",
        [](ManagedObjectContext& context) { recalculatePracticeEventDateSectionTitlesIn(context); },
        [handler = std::move(handler)] {
            // The store manager calls this after its own save of the job, so step 5 is logged
            // before this line. The handler always gets true, whatever either save did.
            logReport("PEU: completionBlock (should be at least after 5)");
            if (handler) handler(true);
        });
}

void CoreDataCleanUp::findPracticeEventDuplicatesWithCompletionHandler(CompletionHandler handler) {
    CoreDataManager::sharedManager().enqueueWithOperationName(
        "findPracticeEventDuplicates",
        [](ManagedObjectContext& context) { reportDuplicateEventsIn(context); },
        [handler = std::move(handler)] {
            logReport("DUPE: completionBlock (should be at least after 5)");
            if (handler) handler(true);
        });
}

// Builds the text and logs each line as it goes; families and fonts keep the order StoreServices
// gives them.
std::string CoreDataCleanUp::listFonts() {
    std::string text = "Installed Fonts:\n";
    for (const auto& [family, fonts] : StoreServices::fontFamilies()) {
        const std::string familyLine = "Family: " + family + "\n";
        logReport(familyLine);
        text += familyLine;
        for (const auto& font : fonts) {
            const std::string fontLine = "name: " + font + "\n";
            logReport(fontLine);
            text += fontLine;
        }
    }
    return text;
}

std::string CoreDataCleanUp::listSavedRhythms() {
    const Value saved = UserDefaults::standardUserDefaults().objectForKey(kUsersCustomButtons);
    if (saved.isNull()) return "There are no saved rhythms.";
    // An array or dictionary counts its entries, and any other single value counts as one. For
    // example, an array of 3 buttons gives "Saved rhythms (3):" followed by its debug description.
    const std::size_t count = saved.isArray() || saved.isDictionary() ? saved.size() : 1;
    return "Saved rhythms (" + std::to_string(count) + "):\n" + saved.debugDescription();
}

}  // namespace tickora
