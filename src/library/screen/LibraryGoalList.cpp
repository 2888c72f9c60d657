// The goals dashboard opened from the library, and its answers.
#include "library/screen/LibraryGoalList.h"

#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "platform/DevLog.h"

namespace tickora {

void LibraryGoalList::showGoalList() {
    // The services are read when the call is made; with no push installed, the dashboard is not
    // shown and no answers are built.
    auto services = LibraryScreenServices::current();
    if (!services->pushGoalDashboard) return;
    // The dashboard may outlive the screen; its answers then do nothing.
    LibraryGoalListAnswers answers;
    // Each answer forwards to the member of the same name, so the dashboard's finish, preset load
    // and playlist load all come back through these methods.
    answers.goalListViewControllerDidFinish = c_.mainQueue.guarded<>([this] { goalListViewControllerDidFinish(); });
    answers.goalListViewControllerDidFinishLoadingPresetWithDateCreated =
        c_.mainQueue.guarded<Date>([this](Date date) { goalListViewControllerDidFinishLoadingPresetWithDateCreated(date); });
    answers.goalListViewControllerDidFinishLoadingSetlistWithDateCreated =
        c_.mainQueue.guarded<Date>([this](Date date) { goalListViewControllerDidFinishLoadingSetlistWithDateCreated(date); });
    services->pushGoalDashboard(std::move(answers));
}

void LibraryGoalList::goalListViewControllerDidFinish() {
    // Popping is skipped when no pop is installed; the playlist answer also comes through here
    // before it loads anything.
    if (auto services = LibraryScreenServices::current(); services->popGoalDashboard) services->popGoalDashboard();
}

// The dashboard stays open: the user may load several goals' presets in turn.
void LibraryGoalList::goalListViewControllerDidFinishLoadingPresetWithDateCreated(Date dateCreated) {
    // The goal identifies its preset only by creation date, looked up in the app's object context;
    // no match writes the log line and leaves the loaded preset as it was.
    auto preset = Preset::getPresetCreatedOnDate(dateCreated, *c_.appData.managedObjectContext());
    if (!preset) {
        DevLog::write(kCantFindPresetLog);
        return;
    }
    // The view is refreshed after loading, and only when the screen's operations are set.
    c_.loading->loadPreset(preset);
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
}

void LibraryGoalList::goalListViewControllerDidFinishLoadingSetlistWithDateCreated(Date dateCreated) {
    // The dashboard is closed before the lookup, so it closes even when no playlist has that date;
    // the missing case logs the same preset message.
    goalListViewControllerDidFinish();
    auto playlist = Setlist::getSetlistCreatedOnDate(dateCreated, *c_.appData.managedObjectContext());
    if (!playlist) {
        DevLog::write(kCantFindPresetLog);
        return;
    }
    c_.playlistLoading->didFinishLoadingSetlist(playlist);
}

}  // namespace tickora
