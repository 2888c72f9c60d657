/*
 * Runs label maintenance as plain background tasks of the container, outside the store manager's
 * counted jobs, so list updates are not paused while they run. Each task works on its own private
 * context, saves it and logs a failed save; cleanEmptyTags also writes the failure to the crash
 * log and posts its notice only after a successful save.
 */
#include "store/CoreDataTagOperations.h"

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/CrashReportLog.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// Goes to the container directly, so there is no jobStarting or jobEnding and no refresh notice
// afterwards.
void performBackgroundTask(std::function<void(ManagedObjectContext&)> task) {
    CoreDataManager::sharedManager().persistentContainer()->performBackgroundTask(std::move(task));
}

// Removes the name from both the preset labels and the playlist labels; a label that is not found
// is skipped.
void deleteLabelsNamed(const char* name, ManagedObjectContext& context) {
    if (auto tag = Tag::getUserTagWithName(std::string(name), context)) context.deleteObject(tag);
    if (auto tag = TagForPlaylists::getUserTagWithName(std::string(name), context)) context.deleteObject(tag);
}

}  // namespace

void CoreDataTagOperations::ensureDefaultTagsAreCreated() {
    performBackgroundTask([](ManagedObjectContext& context) {
        Tag::getOrCreateTagWithName(std::string(kTag_Favourites), context);
        Tag::getOrCreateTagWithName(std::string(kTag_Desktop), context);
        context.processPendingChanges();
        if (Status saved = context.save(); !saved)
            DevLog::write("!!!Error creating default tags: " + saved.error().localizedDescription);
    });
}

void CoreDataTagOperations::cleanEmptyTags() {
    performBackgroundTask([](ManagedObjectContext& context) {
        // Three spellings of the leftover import label, each deleted when present.
        for (const char* leftover : {"!LAST IMPORT", "!LastImport", "!Last Import"})
            deleteLabelsNamed(leftover, context);
        deleteLabelsNamed(kTag_Statistics, context);
        Setlist::updateUserFacingGoalTagsInMOC(context);
        Preset::updateUserFacingGoalTagsInMOC(context);
        for (const auto& tag : Tag::tagsWithNoPresetsInMOC(context)) context.deleteObject(tag);
        context.processPendingChanges();
        // A failed save stops here, so listeners hear of the cleanup only once it is saved.
        if (Status saved = context.save(); !saved) {
            const std::string line = "!!!Error cleaning empty tags: " + saved.error().localizedDescription;
            DevLog::write(line);
            CrashReportLog::write(line);
            return;
        }
        DispatchQueue::main().async(
            [] { NotificationCenter::defaultCenter().post(kNC_tagsCleanedGoalsUpdated, nullptr, Value()); });
    });
}

void CoreDataTagOperations::TESTdeleteGoalTag() {
    auto view = CoreDataManager::sharedManager().viewContext();
    if (!view) return;
    // Runs on the view context's queue; capturing the shared pointer keeps the context alive until
    // then. Nothing is saved, so the deletion stays pending in the view context until something
    // saves it.
    view->perform([view] {
        DevLog::write("Trying to delete systemGoalTag");
        if (auto tag = Tag::getSystemTagWithName(std::string(kTag_GoalIsSet), *view)) view->deleteObject(tag);
    });
}

}  // namespace tickora
