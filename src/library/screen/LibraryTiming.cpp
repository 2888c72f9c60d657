/*
 * Builds the timing-options sheet for the loaded playlist and applies the times that are picked.
 * itemsPlaylistWillModify chooses a scope from select mode and the loaded item.
 * actionBlockSetlistSongsForType turns that scope into items, which are kept in
 * state.setlistSongsToPerformActionOn while the sheet is up. callTimePicker passes the chosen
 * seconds, tagged with a caller code, to timePickerMinsAndSecondsIsDoneforCaller, which changes
 * the playlist, reloads the loaded item and shows the playlist pane. The file also opens the
 * tempo-automation page and reacts to size changes with a delayed quick-access reload guarded by a
 * weak pointer.
 */
#include "library/screen/LibraryTiming.h"

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistItemLoading.h"
#include "main/state/TKState.h"

namespace tickora {

// Selection takes priority over the loaded item. In select mode with rows chosen, the scope is
// kSelectedSections when every chosen row is a section header, else kSelectedItems. Otherwise a
// loaded section header gives kLoadedSection, and anything else gives the whole playlist.
LibraryTiming::Scope LibraryTiming::itemsPlaylistWillModify() {
    const auto& selected = c_.state.selectedSetlistSongs;
    if (TKState::isInLibrarySelectMode() && !selected.empty())
        return LibraryItemLists::selectedAreAllSectionHeaders(selected) ? kSelectedSections : kSelectedItems;
    const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
    if (loaded && loaded->isSectionHeader()) return kLoadedSection;
    return kWholePlaylist;
}

std::vector<SetlistSong::Ptr> LibraryTiming::actionBlockSetlistSongsForType(Scope scope) {
    switch (scope) {
        case kLoadedSection: {
            const auto& loaded = c_.appData.currentlyLoadedSetlistSong;
            // With no loaded item, or when it reports no section, the result is an empty list.
            auto section = loaded ? loaded->setlistSongsInSection() : std::nullopt;
            return section ? *section : std::vector<SetlistSong::Ptr>{};
        }
        case kSelectedSections:
            // Selected section headers are widened to include the items under them.
            return LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(c_.state.selectedSetlistSongs);
        case kSelectedItems: return c_.state.selectedSetlistSongs;
        case kWholePlaylist:
        default: {
            // With no loaded playlist this yields an empty list rather than failing.
            auto playlist = c_.loadedPlaylist();
            return playlist ? playlist->setlistSongs() : std::vector<SetlistSong::Ptr>{};
        }
    }
}

void LibraryTiming::playlistTimingOptions() {
    const Scope scope = itemsPlaylistWillModify();
    // The list is stored before the sheet appears so that whichever action runs later acts on it;
    // Cancel clears it.
    c_.state.setlistSongsToPerformActionOn = actionBlockSetlistSongsForType(scope);
    struct Titles {
        const char* reps;
        const char* timer;
        const char* tempo;
    };
    // The loaded-section and selected-sections scopes share the section titles.
    const Titles titles = scope == kWholePlaylist  ? Titles{kSetAllReps, kSetAllTimers, kSetAllTempos}
                          : scope == kSelectedItems ? Titles{kSetRepsForSelected, kSetTimerForSelected, kSetTempoForSelected}
                                                    : Titles{kSetRepsForSection, kSetTimersForSection, kSetTempoForSection};
    using Style = LibraryAlertAction::Style;
    std::vector<LibraryAlertAction> actions = {
        {titles.reps, Style::normal, [this] { c_.tempoEntry->showNumberSelectorFor(kTempoCallerChosenReps); }},
        {titles.timer, Style::normal, [this] { callTimePicker(kTimerOfChosenItems, kTimerForEveryItemDescription); }},
        {titles.tempo, Style::normal, [this] { c_.tempoEntry->showNumberSelectorFor(kTempoCallerChosenTempo); }},
    };
    // The fit-to-time entries appear only for the whole playlist. Set Total Time also needs a
    // positive loop count, the same condition the done handler checks.
    if (scope == kWholePlaylist) {
        actions.push_back({kSetFirstLoopTimeRelative, Style::normal,
                           [this] { callTimePicker(kOneLoopRelatively, kFirstLoopRelativeDescription); }});
        actions.push_back({kSetFirstLoopTimeEven, Style::normal,
                           [this] { callTimePicker(kOneLoopEvenly, kFirstLoopEvenDescription); }});
        if (c_.state.mNumberOfLoopsInTotal > 0)
            actions.push_back(
                {kSetTotalTime, Style::normal, [this] { callTimePicker(kAllLoopsEvenly, kTotalTimeDescription); }});
    }
    actions.push_back({"Cancel", Style::cancel, [this] { c_.state.setlistSongsToPerformActionOn.clear(); }});
    c_.view->presentStyledAlert("", std::nullopt, std::move(actions));
}

void LibraryTiming::callTimePicker(std::int64_t caller, const std::string& description) {
    std::int64_t initial = 0;
    // The one-loop pickers start at the current run-through time and the all-loops picker at the
    // time for all loops; any other caller starts at 0.
    if (caller == kOneLoopEvenly || caller == kOneLoopRelatively) initial = c_.state.mTimeForCurrentRunThrough;
    if (caller == kAllLoopsEvenly) initial = c_.state.mTimeForAllLoopsToPlay;
    auto services = LibraryScreenServices::current();
    // With no picker installed, nothing is shown and the chosen list stays set.
    if (!services->presentTimePicker) return;
    services->presentTimePicker(initial, description, [this, caller](std::int64_t seconds) {
        timePickerMinsAndSecondsIsDoneforCaller(caller, seconds);
    });
}

void LibraryTiming::timePickerMinsAndSecondsIsDoneforCaller(std::int64_t caller, std::int64_t seconds) {
    // A zero or negative time changes nothing; in that case the chosen items are not cleared
    // either.
    if (seconds <= 0) return;
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    AppData& app = c_.appData;
    switch (caller) {
        case kAllTimers: playlist->updateAllTimersToTime(seconds); break;
        case kTimerOfChosenItems:
            // System rows are skipped. The list is then emptied and select mode ends.
            for (const auto& item : LibraryItemLists::withoutSystemRows(c_.state.setlistSongsToPerformActionOn))
                item->useOverriddenTimerWithValue(seconds);
            c_.state.setlistSongsToPerformActionOn.clear();
            c_.modes->exitSelectMode();
            break;
        case kOneLoopEvenly: playlist->updateTimersEvenlyToAchieveTotalTime(seconds); break;
        case kOneLoopRelatively:
            // Relative fitting takes the locked tempo into account only while the lock is on;
            // otherwise it is passed 0.
            playlist->updateTimersRelativelyToAchieveTotalTime(seconds, app.tempoLockIsOn ? app.tempoBeingUsed : 0);
            break;
        case kAllLoopsEvenly:
            // Whole seconds per loop; without a fixed loop count there is nothing to share out.
            if (c_.state.mNumberOfLoopsInTotal <= 0) return;
            // Integer division: 600 seconds over 4 loops gives 150 each, and 100 over 3 gives 33.
            playlist->updateTimersEvenlyToAchieveTotalTime(seconds / c_.state.mNumberOfLoopsInTotal);
            break;
        // An unknown caller returns before the reload below.
        default: return;
    }
    // Reloads the loaded item so that it picks up its new timer.
    if (app.currentlyLoadedSetlistSong) c_.loading->loadSetlistSong(app.currentlyLoadedSetlistSong);
    c_.view->showPlaylistPane();
}

void LibraryTiming::playlistTempoAutomation() {
    c_.view->dismissToolTip();
    auto services = LibraryScreenServices::current();
    if (services->presentTempoAutomation)
        services->presentTempoAutomation([this] { tempoAutomationTableViewControllerDelegateDidCancel(); });
}

void LibraryTiming::tempoAutomationTableViewControllerDelegateDidCancel() {
    // Runs the page-did-appear operation only when it is installed, then leaves select mode.
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
}

void LibraryTiming::libraryDimensionsChanged(double width, double height) {
    // A repeated size is ignored. The first call with 0 × 0 is ignored too, because that is the
    // starting value.
    if (std::pair{width, height} == previousLibraryDimensions_) return;
    previousLibraryDimensions_ = {width, height};
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer expires when alive_ is destroyed with this object, so a delayed reload
    // after that point does nothing.
    c_.onMainAfter(kQuickAccessResizeDelay, [this, alive] {
        if (!alive.expired()) c_.view->reloadQuickAccessStrip();
    });
    // A width under 15 ends search, preferring the operations' exitSearch when it is installed.
    if (width < kNarrowestSearchWidth) {
        if (c_.operations && c_.operations->exitSearch)
            c_.operations->exitSearch();
        else
            c_.view->exitSearch();
    }
}

}  // namespace tickora
