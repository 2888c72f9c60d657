/*
 * Carries out the duplicate, count-in, repeat and group commands on the loaded playlist's items,
 * and builds the menu entries that trigger them. Duplicating takes two steps.
 * `duplicateItemsDuplicatingSections` keeps the selection in `setlistSongsToPerformActionOn` and
 * opens the tempo-entry number selector with a caller tag. The selector's answer comes back into
 * `duplicateItemsWithDuplicateNumber`, which copies the kept items and then clears them. Copies go
 * after the highest row when the items form one run, else row -1 is used. Refreshing and flashing
 * are deferred through `onMain`. Repeats put one marker at the highest selected row and one just
 * above the lowest.
 */
#include "library/screen/LibraryDuplicates.h"

#include <algorithm>

#include "library/screen/LibraryGroups.h"
#include "library/screen/LibraryInsertions.h"
#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTempoEntry.h"
#include "preferences/Prefs.h"
#include "ui/helpers/StringHelpers.h"

namespace tickora {

// ---------------------------------------------------------------- menu entries

MenuItem LibraryDuplicates::duplicateSectionsAction() {
    // Only the label changes from two selected items up; both labels run the same action.
    const bool several = c_.state.selectedSetlistSongs.size() >= 2;
    return MenuItem::action(several ? kDuplicateSections : kDuplicateSection,
                            "square.on.square.intersection.dashed",
                            [this] { duplicateItemsDuplicatingSections(true); });
}

MenuItem LibraryDuplicates::duplicateSelectedItemsAction() {
    const bool one = c_.state.selectedSetlistSongs.size() == 1;
    return MenuItem::action(one ? kDuplicateItem : kDuplicateSelectedItems, "duplicateImage",
                            [this] { duplicateItemsDuplicatingSections(false); });
}

MenuItem LibraryDuplicates::duplicateWithNewNameAction() {
    return MenuItem::action(kDuplicateWithNewName, "renameImage",
                            [this] { insertions_.duplicateItemWithNewName(); });
}

MenuItem LibraryDuplicates::duplicateWithAutoNumberAction() {
    return MenuItem::action(kDuplicateAutoNumber, "textformat.123",
                            [this] { duplicateItemsDuplicatingSections(false, true); });
}

MenuItem LibraryDuplicates::addCountInAction() {
    return MenuItem::action(kAddCountIn, "textformat.123", [this] { addCountInToSelected(); });
}

MenuItem LibraryDuplicates::repeatSectionAction() {
    return MenuItem::action(kRepeatSection, "repeatSectionImage", [this] { repeatSection(); });
}

MenuItem LibraryDuplicates::repeatSelectedAction() {
    return MenuItem::action(kRepeatSelected, "repeatSectionImage", [this] { repeatSelected(); });
}

MenuItem LibraryDuplicates::groupSelectedAction() {
    return MenuItem::action(kGroupSelected, "square.stack.3d.up", [this] { groups_.groupSelected(); });
}

MenuItem LibraryDuplicates::ungroupSelectedAction() {
    return MenuItem::action(kUngroup, "square.stack.3d.up.slash", [this] { groups_.ungroupLinkedItem(); });
}

MenuItem LibraryDuplicates::convertSectionToGroupAction() {
    return MenuItem::action(kConvertSectionToGroup, "square.stack.3d.up",
                            [this] { groups_.groupSelected(); });
}

// ---------------------------------------------------------------- duplicating

void LibraryDuplicates::duplicateItemsDuplicatingSections(bool sections, bool autoNumber) {
    c_.state.setlistSongsToPerformActionOn = c_.state.selectedSetlistSongs;
    // Auto-numbering takes precedence over sections. For example, `sections` true with
    // `autoNumber` true still sends the numbered-copies tag.
    const std::int64_t tag = autoNumber ? kTempoCallerCopiesNumbered
                                        : (sections ? kTempoCallerCopiesWithSections : kTempoCallerCopies);
    // Without a tempo entry model nothing opens, and the kept items stay in state.
    if (c_.tempoEntry) c_.tempoEntry->showNumberSelectorFor(tag);
}

void LibraryDuplicates::duplicateItemsWithDuplicateNumber(std::int64_t count, bool duplicatingSections,
                                                          bool autoNumber) {
    Items items = c_.state.setlistSongsToPerformActionOn;
    // Section rows are widened to include their children, so a section is copied together with its
    // contents.
    if (duplicatingSections) items = LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(items);
    duplicateSetlistSongs(items, count, autoNumber);
    c_.state.setlistSongsToPerformActionOn.clear();
    c_.state.mSetlistNumberingNeedsUpdate = true;
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
}

std::int64_t LibraryDuplicates::insertionRowFor(const Items& items) const {
    auto playlist = c_.appData.currentlyLoadedSetlist();
    // Counts only items belonging to the loaded playlist; it answers 0 when none do.
    auto highestInLoaded = [&] {
        std::int64_t highest = 0;
        for (const auto& item : items)
            if (item && playlist && item->setlist() == playlist)
                highest = std::max(highest, item->songIndex());
        return highest;
    };
    // Each neighbour must be at most one row after the one before it. For example, rows 3, 4, 5
    // answer 5, while rows 3, 5 answer -1.
    if (items.size() > 1) {
        std::int64_t previous = items.front()->songIndex();
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::int64_t row = items[i]->songIndex();
            if (row - previous > 1) return -1;
            previous = row;
        }
    }
    return highestInLoaded();
}

LibraryDuplicates::Items LibraryDuplicates::duplicateSetlistSongs(const Items& items, std::int64_t count,
                                                                  bool autoNumber) {
    Items made;
    auto playlist = c_.appData.currentlyLoadedSetlist();
    if (items.empty() || !playlist) return made;
    std::int64_t row = insertionRowFor(items);
    c_.state.mIndexToAddNewSetlistSong = row;

    // The first item's own number is taken off its name while copying, so the
    // copies count on from it ("Verse 1" gives "Verse 2", "Verse 3").
    const auto firstPreset = items.front()->preset();
    const std::string formerName = firstPreset ? firstPreset->name() : std::string();
    std::int64_t base = 0;
    // When the name holds no number, `base` stays 0 and nothing is removed, so the appended
    // numbers run from 1 to `count`.
    if (autoNumber && firstPreset) {
        base = StringHelpers::lastNumberInStringNotATimeSignature(formerName);
        if (base > 0)
            firstPreset->setName(
                StringHelpers::removeLastOccurenceOfString(std::to_string(base), formerName));
    }
    // Passes form the outer loop, so items A and B with a count of 2 come out as A, B, A, B.
    for (std::int64_t pass = 1; pass <= count; ++pass) {
        for (const auto& item : items) {
            if (!item) continue;
            auto copy = SetlistSong::createNewSetlistSongFor(playlist, item->preset(), row);
            if (!copy) continue;
            // A real row advances after each copy so the copies stay in order; -1 is passed
            // unchanged for every copy.
            if (row >= 0) ++row;
            // Each copy takes the source item's own properties, not only its preset.
            copy->updatePropertiesFrom(*item);
            if (autoNumber)
                if (auto preset = copy->preset())
                    preset->setName(preset->name() + " " + std::to_string(base + pass));
            made.push_back(copy);
        }
    }
    // The first preset's full name is restored after every copy is made, whether or not a number
    // was removed.
    if (firstPreset) firstPreset->setName(formerName);
    // `made` is captured by value, so the deferred refresh and flash see the full list of new
    // items.
    c_.onMain([this, made] {
        refresh();
        c_.view->flashCellsForSetlistSongs(made);
    });
    return made;
}

// ---------------------------------------------------------------- count-ins

void LibraryDuplicates::addCountIn() {
    auto item = c_.appData.currentlyLoadedSetlistSong;
    auto playlist = c_.appData.currentlyLoadedSetlist();
    // Acts only on a loaded item that belongs to the loaded playlist.
    if (!item || !playlist || item->setlist() != playlist) return;
    item->createCountInWithRepeats(Prefs::defaultCountInBars(), Prefs::defaultToSkipWhenReached());
    refresh();
    runIfSet(c_.operations ? c_.operations->tipAboutCountIn : nullptr);
}

void LibraryDuplicates::addCountInToSelected() {
    auto& st = c_.state;
    // System rows are dropped first; every remaining item gets a count-in with the preferred bar
    // count and skip setting.
    st.setlistSongsToPerformActionOn = LibraryItemLists::withoutSystemRows(st.selectedSetlistSongs);
    for (const auto& item : st.setlistSongsToPerformActionOn)
        item->createCountInWithRepeats(Prefs::defaultCountInBars(), Prefs::defaultToSkipWhenReached());
    st.setlistSongsToPerformActionOn.clear();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
    refresh();
    runIfSet(c_.operations ? c_.operations->tipAboutCountIn : nullptr);
}

// ---------------------------------------------------------------- repeats

void LibraryDuplicates::repeatSelected() {
    const std::int64_t low = lowestRowFromSelectedSetlistSongs();
    const std::int64_t high = highestRowFromSelectedSetlistSongs();
    // The end marker first, so the start marker's row still counts from the old rows.
    insertions_.addRepeatMarkerWithReps(2, high);
    // The start marker goes one row above the lowest row. For example, rows 4 to 6 give an end
    // marker at 6 and a start marker at 3, while a selection starting at row 0 passes -2.
    insertions_.addRepeatMarkerWithReps(0, low < 1 ? -2 : low - 1);
    // Copied by value for the deferred flash, which runs after `exitSelectMode` below.
    const Items selected = c_.state.selectedSetlistSongs;
    c_.onMain([this, selected] {
        refresh();
        c_.view->flashCellsForSetlistSongs(selected);
    });
    c_.modes->exitSelectMode();
}

void LibraryDuplicates::repeatSection() {
    auto& selected = c_.state.selectedSetlistSongs;
    if (selected.empty()) return;
    // The first selected item's section supplies the new selection; without section contents
    // nothing happens.
    auto contents = selected.front()->setlistSongsInSection();
    if (!contents || contents->empty()) return;
    selected = *contents;
    repeatSelected();
}

std::int64_t LibraryDuplicates::lowestRowFromSelectedSetlistSongs() const {
    std::int64_t lowest = kNoLowestRow;
    for (const auto& item : c_.state.selectedSetlistSongs)
        if (item) lowest = std::min(lowest, item->songIndex());
    return lowest;
}

std::int64_t LibraryDuplicates::highestRowFromSelectedSetlistSongs() const {
    std::int64_t highest = kNoHighestRow;
    for (const auto& item : c_.state.selectedSetlistSongs)
        if (item) highest = std::max(highest, item->songIndex());
    return highest;
}

void LibraryDuplicates::refresh() {
    if (c_.operations && c_.operations->refreshView)
        c_.operations->refreshView();
    else
        c_.view->reloadSetlistTableView();
}

}  // namespace tickora
