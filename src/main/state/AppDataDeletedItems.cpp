// Practice events outlive the presets and playlists they were logged against:
// before the library deletes, they move to the deleted-events preset under a
// label naming where they came from. Also the store repairs of the global state.
#include "main/state/AppData.h"
#include "platform/DevLog.h"
#include "store/PracticeEvent.h"

namespace tickora {

// Copies each event of the preset into the deleted-events preset under a label. The label is the
// preset name, followed by the name of the playlist of the preset's playlist item in parentheses
// when there is one. For example, "Warmup" in playlist "Gig" gives "Warmup (Gig)". Returns true on
// every path, including when nothing is copied.
bool AppData::savePracticeEventsFromPresetToBeDeleted(Preset& preset) {
    // The trash and archive presets are never copied from.
    if (preset.isTrashPreset() || preset.isArchivePreset()) return true;
    saveMoc();
    auto trash = deletedPracticeEventsPreset();
    // With no deleted-events preset the events are not kept, but the deletion is still allowed to
    // go ahead.
    if (!trash) return true;
    std::string label = preset.name();
    if (auto item = preset.songInSetlists())
        if (auto setlist = item->setlist()) label = preset.name() + " (" + setlist->name() + ")";
    for (const auto& event : preset.practiceEvents()) {
        if (!event) continue;
        // An event with no start time is filed under the current time.
        const Date start = event->timeStamp().value_or(Date::now());
        PracticeEvent::savePracticeEventWithPreset(*trash, label, event->bpmValue(), event->secondsValue(),
                                                   start, event->starValue());
    }
    return true;
}

// Each item's preset goes through the same copy, so every event of the playlist is labelled with
// its preset and playlist names. Items without a preset are skipped, and the result is always
// true.
bool AppData::savePracticeEventsFromSetlistToBeDeleted(Setlist& setlist) {
    for (const auto& item : setlist.setlistSongs())
        if (auto preset = item ? item->preset() : nullptr) savePracticeEventsFromPresetToBeDeleted(*preset);
    return true;
}

// Repairs the stored events. Events no longer attached to a preset are deleted, and a missing end
// time is set to the start time, making the stretch zero-length. Everything is saved once after
// the loop.
void AppData::fixPracticeEventsWithNullTimeStampEnd() {
    auto context = managedObjectContext();
    if (!context) return;
    for (const auto& event :
         PracticeEvent::allInstancesInManagedObjectContext(*context).value_or(PracticeEvent::List{})) {
        if (!event->preset()) {
            context->deleteObject(event);
            continue;
        }
        if (!event->timeStampEnd()) event->setTimeStampEnd(event->timeStamp());
        if (event->setlistName().empty()) event->setSetlistName("");
    }
    saveMoc();
}

void AppData::wipeGoalIfAppropriate() {
    DevLog::write("£££ Wiping goal if appropriate");
    auto preset = currentlyLoadedPreset();
    // The goal is wiped only from a loaded preset that was created by a playlist and has a goal.
    if (preset && preset->createdBySetlistValue() && preset->hasGoal()) preset->wipeGoal();
}

// Deletes every preset whose creation date equals the end-of-demo date. The deletion and the save
// run inside the context's perform block, with the bulk-operation flag raised around them.
void AppData::cleanUpAccidentalDefaultPresets() {
    auto context = managedObjectContext();
    if (!context) return;
    const auto accidental = Preset::allInstancesWithPredicate(
        Predicate::equals("dateCreated", Value(Preset::dateForEndOfDemoPresets())),
        std::vector<SortDescriptor>{SortDescriptor::by("dateCreated", false)}, 0, *context);
    // A failed fetch or no matches leaves the store untouched.
    if (!accidental || accidental->empty()) return;
    // The block holds its own copy of the list and the context pointer, so both stay valid
    // whenever perform runs it.
    context->perform([this, presets = *accidental, context] {
        setBulkOperationInProgress(true);
        for (const auto& preset : presets) context->deleteObject(preset);
        saveMoc();
        setBulkOperationInProgress(false);
    });
}

}  // namespace tickora
