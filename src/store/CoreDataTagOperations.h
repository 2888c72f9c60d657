// The two start-up routines of the labels, run when the store is ready: create the
// built-in preset labels, and clear away leftover labels and labels without
// presets. Each runs as a plain background task on a private context of its own
// (not a counted store job) and returns at once; they may overlap.
#pragma once

namespace tickora {

class CoreDataTagOperations {
  public:
    // Gets or creates the preset labels "⭐️" and "🖥" and saves.
    static void ensureDefaultTagsAreCreated();
    // Deletes the leftover import and statistics labels and the user preset labels
    // without presets, refreshes the visible goal labels and saves; on success
    // posts kNC_tagsCleanedGoalsUpdated on the main queue.
    static void cleanEmptyTags();
    // Debug action: deletes the preset system tag kTag_GoalIsSet in the view
    // context, on its queue, without saving.
    static void TESTdeleteGoalTag();
};

}  // namespace tickora
