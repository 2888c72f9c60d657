/*
 * Builds the item menu's sub-menus for the chosen playlist items and runs their actions. Choices
 * come from the state's selected items, filtered through LibraryItemLists; menus for sections
 * widen each header to its section's items. Some actions change presets at once and close with
 * finishItemAction. Others copy their items into setlistSongsToPerformActionOn and open a picker,
 * which reads that list later. Arranging writes a new order, either through the rearrange service
 * or setSetlistSongs, and then finishArranging. When the needed playlist or service is missing, a
 * builder returns nothing or an action returns without changing anything.
 */
#include "library/screen/LibraryItemMenus.h"

#include <algorithm>
#include <cstdlib>

#include "library/screen/LibraryChosenItems.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/TKState.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Only the first "%@" is replaced: "Set Timer%@" with "s" becomes "Set Timers", and with "" it
// becomes "Set Timer".
std::string filled(const char* format, const std::string& with) {
    return PlaylistLoading::replacingFirst(format, "%@", with);
}

}  // namespace

LibraryItemMenus::Items LibraryItemMenus::selectedSetlistSongsMinusSystemItems() {
    return LibraryItemLists::withoutSystemRows(c_.state.selectedSetlistSongs);
}

LibraryItemMenus::Items LibraryItemMenus::chosenForValueMenus(bool onlySections) {
    // Widening can bring in system rows from a section's children, so the widened list is filtered
    // a second time.
    auto chosen = selectedSetlistSongsMinusSystemItems();
    if (onlySections)
        chosen = LibraryItemLists::withoutSystemRows(LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(chosen));
    return chosen;
}

void LibraryItemMenus::finishItemAction() {
    // The hand-off list only serves the action that just ran, so it is cleared before the
    // page-appeared hook runs and select mode ends.
    c_.state.setlistSongsToPerformActionOn.clear();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
}

// ---------------------------------------------------------------- auto-advance

MenuItem LibraryItemMenus::autoAdvanceMenu() {
    // Wraps a preset change into a menu action. The selection is read when the action runs, not
    // when the menu is built. Items without a preset are skipped, and each changed preset is
    // passed to updateUndoIfLoadedPresetIs.
    auto forEachPreset = [this](std::function<void(Preset&)> change) {
        return [this, change] {
            for (const auto& item : selectedSetlistSongsMinusSystemItems())
                if (auto preset = item->preset()) {
                    change(*preset);
                    c_.appData.updateUndoIfLoadedPresetIs(*preset);
                }
            finishItemAction();
        };
    };
    std::vector<MenuItem> children = {
        MenuItem::action(kPlayWhenReached, "playImage",
                         forEachPreset([](Preset& p) { p.updateAutoAdvanceActionWhenReached(kPlayWhenReachedAction); })),
        MenuItem::action(kStopWhenReached, "stopImage",
                         forEachPreset([](Preset& p) { p.updateAutoAdvanceActionWhenReached(kStopWhenReachedAction); })),
        MenuItem::action(kSkipWhenReached, "skipImage",
                         forEachPreset([](Preset& p) { p.updateAutoAdvanceActionWhenReached(kSkipWhenReachedAction); })),
    };
    auto playlist = c_.loadedPlaylist();
    // Cue entries appear only for a playlist that plays a sound when auto-advancing.
    if (playlist && playlist->shouldPlaySoundWhenAutoAdvancing()) {
        // One blank: no cue; empty: the preset's name is spoken.
        children.push_back(MenuItem::action(kCueSoundOff, "", forEachPreset([](Preset& p) {
                                                p.updateCueTextTo(std::string(" "));
                                                p.updateCueSoundIndexTo(0);
                                            })));
        children.push_back(MenuItem::action(kCueSoundPresetName, "", forEachPreset([](Preset& p) {
                                                p.updateCueTextTo(std::string());
                                                p.updateCueSoundIndexTo(0);
                                            })));
        // The picker applies the sound later, so the items go into the hand-off list here instead
        // of being changed, and finishItemAction is not called.
        children.push_back(MenuItem::action(kChooseCueSound, "", [this] {
            c_.state.setlistSongsToPerformActionOn = selectedSetlistSongsMinusSystemItems();
            owner_.cueSounds().showCueSoundPicker();
        }));
    }
    return MenuItem::submenu(kAutoAdvanceOptions, "", std::move(children));
}

// ---------------------------------------------------------------- move

std::optional<MenuItem> LibraryItemMenus::moveItemMenu() {
    auto services = LibraryScreenServices::current();
    // The move menu comes entirely from the service; without it there is no menu.
    if (!services->moveItemMenu) return std::nullopt;
    return services->moveItemMenu(
        c_.state.selectedSetlistSongs, c_.loadedPlaylist(),
        [this](const Setlist::Ptr& destination) { c_.playlistLoading->loadSetlist(destination); },
        [this] {
            // After a move, looping follows the soloed items before the selection and select mode
            // are cleared.
            owner_.looping().followSoloedItems();
            finishItemAction();
        },
        // The playlists library opened for moving, so the choice moves the items there.
        [this] { runIfSet(c_.operations ? c_.operations->moveSelectedPresetsToAnotherPlaylist : nullptr); });
}

// ---------------------------------------------------------------- arrange

std::optional<MenuItem> LibraryItemMenus::arrangeMenuOnlySectionsSelected(bool onlySections) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return std::nullopt;
    const auto& selected = c_.state.selectedSetlistSongs;
    // n is the number of selected items and total the playlist's item count; the entries below
    // depend on how they compare.
    const auto n = selected.size();
    const auto all = playlist->setlistSongs();
    const auto total = all.size();
    std::vector<MenuItem> children;
    // "Drag" enters select mode, where rows are dragged by their handles; in
    // select mode already it has nothing left to do, and says so.
    if (TKState::isInLibrarySelectMode() && TKState::isShowingPlaylist())
        children.push_back(MenuItem::disabledAction(kDrag, "dragHandleImage", kDragInSelectModeReason));
    else if (!TKState::isInLibrarySelectMode())
        children.push_back(MenuItem::action(kDrag, "dragHandleImage", [this] {
            c_.selection->enterPlaylistSelectModeSelectingItemAtIndexPath(std::nullopt);
        }));
    // Offered when every item is selected but in an order that differs from the playlist's, for
    // example rows picked 2, 0, 1. The selection then goes to the rearrange service with the top
    // as its target.
    if (n == total && n > 0 && !std::equal(selected.begin(), selected.end(), all.begin()))
        children.push_back(MenuItem::action(kArrangeMenu, "", [this] { arrangeShouldBeAtTop(true); }));
    // Top and bottom moves make sense only while some items stay unselected.
    if (n < total) {
        if (onlySections) {
            // When as many items are selected as the playlist has sections, one entry arranges the
            // sections. Otherwise sections get their own top and bottom moves.
            if (static_cast<std::int64_t>(n) == playlist->numberOfSections()) {
                children.push_back(MenuItem::action(kArrangeSections, "", [this] { arrangeShouldBeAtTop(true, true); }));
            } else {
                const std::string prefix = n == 1 ? kMoveSectionTo : kArrangeSectionsAt;
                children.push_back(MenuItem::action(prefix + kTop, "", [this] { arrangeShouldBeAtTop(true, true); }));
                children.push_back(MenuItem::action(prefix + kBottom, "", [this] { arrangeShouldBeAtTop(false, true); }));
            }
        }
        // The labels use the singular for one item: "Move Item to Top" against "Arrange Items at
        // Top".
        const std::string prefix = n == 1 ? kMoveItemTo : kArrangeItemsAt;
        children.push_back(MenuItem::action(prefix + kTop, "arrow.up", [this] { arrangeShouldBeAtTop(true); }));
        children.push_back(MenuItem::action(prefix + kBottom, "arrow.down", [this] { arrangeShouldBeAtTop(false); }));
    }
    // Sorting needs at least two items; the action always sorts in place.
    if (n > 1)
        children.push_back(MenuItem::action(kSortAZ, "", [this] { arrangeAlphabeticallyAndSortInPlace(true, true); }));
    // All entries can drop out, for example with the only item selected while in select mode and
    // not showing a playlist; then there is no menu.
    if (children.empty()) return std::nullopt;
    return MenuItem::submenu(kArrangeMenu, "", std::move(children));
}

void LibraryItemMenus::finishArranging() {
    owner_.looping().followSoloedItems();
    c_.state.setlistSongsToPerformActionOn.clear();
    // Rows have moved, so their numbers are marked for recounting before select mode ends and the
    // view refreshes.
    c_.state.mSetlistNumberingNeedsUpdate = true;
    c_.modes->exitSelectMode();
    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
}

void LibraryItemMenus::arrangeShouldBeAtTop(bool top, bool arrangingSections) {
    auto playlist = c_.loadedPlaylist();
    auto services = LibraryScreenServices::current();
    if (!playlist || !services->rearrangeWithSetlist) return;
    auto items = c_.state.selectedSetlistSongs;
    // Widening makes a header's section items move with it.
    if (arrangingSections) items = LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(items);
    // Target index 0 means the top and -1 the bottom; finishArranging runs as the service's
    // completion.
    services->rearrangeWithSetlist(playlist, items, top ? 0 : -1, [this] { finishArranging(); });
}

void LibraryItemMenus::arrangeAlphabeticallyAndSortInPlace(bool inPlace, bool placeAtTopIfNotInPlace) {
    auto playlist = c_.loadedPlaylist();
    auto services = LibraryScreenServices::current();
    const auto& selected = c_.state.selectedSetlistSongs;
    // With no playlist, no sort service or no selection, nothing changes and finishArranging does
    // not run.
    if (!playlist || !services->sortAZWithSetlistSongs || selected.empty()) return;
    const auto sorted = services->sortAZWithSetlistSongs(selected);
    auto all = playlist->setlistSongs();
    if (inPlace) {
        // The i-th name goes to the row of the i-th selected item.
        for (std::size_t i = 0; i < selected.size() && i < sorted.size(); ++i) {
            const auto row = selected[i]->songIndex();
            if (row >= 0 && static_cast<std::size_t>(row) < all.size()) all[static_cast<std::size_t>(row)] = sorted[i];
        }
    } else {
        // Unselected items keep their playlist order. With 5 items, 2 of them selected and the top
        // chosen, the result is the two sorted items followed by the other three.
        Items rest;
        for (const auto& item : all)
            if (std::find(selected.begin(), selected.end(), item) == selected.end()) rest.push_back(item);
        all = placeAtTopIfNotInPlace ? sorted : rest;
        const auto& tail = placeAtTopIfNotInPlace ? rest : sorted;
        all.insert(all.end(), tail.begin(), tail.end());
    }
    playlist->setSetlistSongs(all);
    finishArranging();
}

// ---------------------------------------------------------------- timers, tempos and repetitions

std::optional<MenuItem> LibraryItemMenus::timerMenuOnlySectionsSelected(bool onlySections) {
    const auto chosen = chosenForValueMenus(onlySections);
    // Without chosen items there is no timer entry at all, unlike the tempo menu.
    if (chosen.empty()) return std::nullopt;
    auto first = MenuItem::action(onlySections ? kSetSectionTimers : filled(kSetTimerFormat, plural(chosen.size())),
                                  "timer", [this, chosen] {
                                      c_.state.setlistSongsToPerformActionOn = chosen;
                                      owner_.timing().callTimePicker(LibraryTiming::kTimerOfChosenItems,
                                                                     kTimerForChosenDescription);
                                  });
    // A plain action for sections or fewer than three items; ramping and randomising appear only
    // from three items on.
    if (chosen.size() == 1 || onlySections || chosen.size() < 3) return first;
    return MenuItem::submenu(
        kTimerMenu, "",
        {first,
         MenuItem::action(kRampTimers, "rampImage",
                          [this, chosen] { owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampTimer, chosen, SetlistSong::kRampEvenly); }),
         MenuItem::action(kRandomTimers, "randomImage", [this, chosen] {
             owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampTimer, chosen, SetlistSong::kRampRandomly);
         })});
}

std::optional<MenuItem> LibraryItemMenus::tempoMenuOnlySectionsSelected(bool onlySections) {
    const auto chosen = chosenForValueMenus(onlySections);
    auto first = MenuItem::action(onlySections ? kSetSectionTempos : filled(kSetTempoFormat, plural(chosen.size())),
                                  "metronome", [this, chosen] {
                                      c_.state.setlistSongsToPerformActionOn = chosen;
                                      c_.tempoEntry->showNumberSelectorFor(kTempoCallerChosenTempo);
                                  });
    // Without chosen items the menu still offers setting the tempo.
    if (chosen.empty()) return MenuItem::submenu(kTempoMenu, "", {first});
    // One item or sections: a single action without the sub-menu.
    if (chosen.size() == 1 || onlySections) return first;
    std::vector<MenuItem> children = {first};
    // Ramping needs three items, while randomising and metric modulation appear from two. Two
    // items give Set Tempos, Random Tempos and Apply Metric Modulation.
    if (chosen.size() >= 3)
        children.push_back(MenuItem::action(kRampTempos, "rampImage", [this, chosen] {
            owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampTempo, chosen, SetlistSong::kRampEvenly);
        }));
    children.push_back(MenuItem::action(kRandomTempos, "randomImage", [this, chosen] {
        owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampTempo, chosen, SetlistSong::kRampRandomly);
    }));
    children.push_back(MenuItem::action(kApplyMetricModulation, "",
                                        [this, chosen] { owner_.ramps().applyMetricModulationToSetlistSongs(chosen); }));
    return MenuItem::submenu(kTempoMenu, "", std::move(children));
}

std::optional<MenuItem> LibraryItemMenus::repMenuOnlySectionsSelected(bool onlySections) {
    const auto chosen = chosenForValueMenus(onlySections);
    if (chosen.empty()) return std::nullopt;
    // Unlike the timer and tempo labels, this one is not made plural for several items.
    auto first = MenuItem::action(onlySections ? kSetSectionReps : kSetReps, "repeat", [this, chosen] {
        c_.state.setlistSongsToPerformActionOn = chosen;
        c_.tempoEntry->showNumberSelectorFor(kTempoCallerChosenReps);
    });
    // Fewer than three items, or sections, get the single action; ramp and random entries need
    // three or more items.
    if (chosen.size() < 3 || onlySections) return first;
    return MenuItem::submenu(
        kRepsMenu, "",
        {first,
         MenuItem::action(kRampReps, "",
                          [this, chosen] {
                              owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampRepetitions, chosen,
                                                                  SetlistSong::kRampEvenly);
                          }),
         MenuItem::action(kRandomReps, "", [this, chosen] {
             owner_.ramps().rampOrRandomizeThing(SetlistSong::kRampRepetitions, chosen, SetlistSong::kRampRandomly);
         })});
}

}  // namespace tickora
