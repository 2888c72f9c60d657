/*
 * Removes presets from the library and items from the loaded playlist, each behind a confirmation
 * alert whose message counts the practice events at stake and, when there are any, offers to keep
 * them. Preset deletion goes through the installed delete service, with the bulk-operation flag
 * raised until its completion. Item removal deletes items in the playlist's order, loading the
 * default preset first when an item's preset is loaded, processes pending changes once, then
 * refreshes the playlist's values, table and length. Chosen section headers can take their
 * contents with them after a second confirmation.
 */
#include "library/screen/LibraryItemDeletion.h"

#include <algorithm>

#include "library/screen/LibraryItemLists.h"
#include "library/screen/LibraryLooping.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTables.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/TKState.h"

namespace tickora {

namespace {

std::string filledIn(const char* format, const std::string& what, const std::string& with) {
    return PlaylistLoading::replacingFirst(format, what, with);
}

// Zero or fewer events add nothing to the message.
std::string eventsParagraph(std::int64_t events) {
    return events > 0 ? filledIn(kPracticeEventsParagraphFormat, "%ld", std::to_string(events)) : std::string();
}

bool isSystemPreset(const Preset& preset) { return preset.isTrashPreset() || preset.isArchivePreset(); }

}  // namespace

// ---------------------------------------------------------------- presets

std::vector<Preset::Ptr> LibraryItemDeletion::getSelectedPresets(LibraryScreenContext& c) {
    // The selection is edited in place, so the pruning and the fallback stay in the screen's
    // state, and a copy is returned.
    auto& selected = c.state.selectedPresets;
    // A preset deleted while it was selected (by another window, an undo, a
    // playlist's removal) leaves the selection: the menus and actions built
    // from it would act on an object that is gone.
    std::erase_if(selected, [](const Preset::Ptr& p) { return !p || p->isDeleted() || !p->managedObjectContext(); });
    // With nothing chosen and the presets table not editing, the loaded preset stands in, unless a
    // playlist created it.
    if (selected.empty() && !c.view->isTableEditing(LibraryTable::presets)) {
        if (auto loaded = c.appData.currentlyLoadedPreset(); loaded && !loaded->createdBySetlistValue())
            selected.push_back(loaded);
    }
    return selected;
}

std::vector<ObjectID> LibraryItemDeletion::selectedPresetObjectIDs() {
    std::vector<ObjectID> ids;
    for (const auto& preset : getSelectedPresets()) ids.push_back(preset->objectID());
    return ids;
}

void LibraryItemDeletion::deleteSelectedItems() {
    c_.appData.saveMoc();
    auto& selected = c_.state.selectedPresets;
    // System presets are dropped only from a selection of more than one, so a mix deletes just the
    // ordinary presets, while a trash or archive preset chosen alone reaches its own message.
    if (selected.size() > 1)
        std::erase_if(selected, [](const Preset::Ptr& p) { return !p || isSystemPreset(*p); });
    const auto presets = getSelectedPresets();
    using Style = LibraryAlertAction::Style;
    if (presets.empty()) {
        c_.view->presentStyledAlert(kNoPresetsSelected, std::string(), {{"OK", Style::normal, {}}});
        return;
    }
    const auto events = Preset::numberOfPracticeEventsForPresets(presets);
    const bool systemPresetAlone = presets.size() == 1 && isSystemPreset(*presets.front());
    std::string message;
    if (systemPresetAlone) {
        message = kSystemPresetDeleteMessage;
    } else {
        // One preset is named in quotes and several are counted through the format; the events
        // paragraph follows either way.
        const std::string subject = presets.size() == 1
                                        ? "'" + presets.front()->name() + "'"
                                        : filledIn(kSelectedPresetsFormat, "%ld", std::to_string(presets.size()));
        message = filledIn(kSureToDeleteFormat, "%@", subject) + eventsParagraph(events);
    }
    // Delete always comes first; keeping events is offered only when there are events and the
    // preset is not a lone system preset; Cancel closes the list.
    std::vector<LibraryAlertAction> actions = {
        {kDeleteTitle, Style::destructive, [this] { deleteSelectedPresetsSavingPracticeEvents(false); }}};
    if (events > 0 && !systemPresetAlone)
        actions.push_back({kDeleteKeepingEvents, Style::destructive, [this] { deleteSelectedPresetsSavingPracticeEvents(true); }});
    actions.push_back({"Cancel", Style::normal, {}});
    c_.view->presentStyledAlert("", message, std::move(actions));
}

void LibraryItemDeletion::deleteSelectedPresetsSavingPracticeEvents(bool keep) {
    auto services = LibraryScreenServices::current();
    if (!services->deletePresetsWithIDs) return;
    // The flag stays raised until the service's completion, which clears the selection, updates
    // the toolbar title, refreshes the view and leaves select mode.
    c_.appData.setBulkOperationInProgress(true);
    services->deletePresetsWithIDs(selectedPresetObjectIDs(), keep, [this](const std::string&) {
        c_.state.selectedPresets.clear();
        c_.selection->updateActionToolbarButtonTitle();
        runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
        c_.modes->exitSelectMode();
        c_.appData.setBulkOperationInProgress(false);
    });
}

// ---------------------------------------------------------------- playlist items

void LibraryItemDeletion::currentSetlistRemoveSelectedSongs() {
    const auto selected = c_.state.selectedSetlistSongs;
    using Style = LibraryAlertAction::Style;
    if (selected.empty()) {
        c_.view->presentStyledAlert(kNothingSelected, std::string(kSelectItemsFirst), {{"OK", Style::normal, {}}});
        return;
    }
    const auto n = selected.size();
    const auto events = Preset::numberOfPracticeEventsForSetlistSongs(selected);
    const auto preset = selected.front()->preset();
    // One item is named by its preset; several items, or one without a preset, use the generic
    // wording.
    const std::string subject = n == 1 && preset ? preset->name() : kTheSelectedItems;
    const std::string message = filledIn(kSureToRemoveFormat, "%@", subject) + eventsParagraph(events);
    std::vector<LibraryAlertAction> actions;
    // When every chosen item is a section header and adding their children makes the list longer,
    // the section-and-contents actions come first; headers with no children get only the plain
    // actions.
    if (LibraryItemLists::selectedAreAllSectionHeaders(selected)) {
        const auto withContents = LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(selected);
        if (withContents.size() > selected.size()) {
            const std::string title = n == 1 ? kDeleteSectionAndContents : kDeleteSectionsAndContents;
            // The wider list replaces the selection before the second confirmation, so that
            // alert's count and the removal cover the contents too.
            auto removeSections = [this, withContents](bool keep) {
                c_.state.selectedSetlistSongs = withContents;
                currentSetlistRemoveSelectedSectionsAndContentsKeepingPracticeEvents(keep);
            };
            actions.push_back({title, Style::destructive, [removeSections] { removeSections(false); }});
            // Keeping events for sections is judged on the headers together with their contents.
            if (Preset::numberOfPracticeEventsForSetlistSongs(withContents) > 0)
                actions.push_back({title + kKeepEventsSuffix, Style::destructive, [removeSections] { removeSections(true); }});
        }
    }
    const std::string title = n == 1 ? kDeleteItem : kDeleteItems;
    actions.push_back({title, Style::destructive, [this] { removeSetlistItemsKeepingPracticeEvents(false); }});
    if (events > 0)
        actions.push_back({title + kKeepEventsSuffix, Style::destructive, [this] { removeSetlistItemsKeepingPracticeEvents(true); }});
    actions.push_back({"Cancel", Style::normal, {}});
    c_.view->presentStyledAlert("", message, std::move(actions));
}

void LibraryItemDeletion::currentSetlistRemoveSelectedSectionsAndContentsKeepingPracticeEvents(bool keep) {
    // Each chosen row is highlighted in the playlist table, by its song index, on a later
    // main-queue turn.
    c_.onMain([this] {
        for (const auto& item : c_.state.selectedSetlistSongs)
            c_.view->selectRow(LibraryTable::playlist, LibraryTables::kItemsSection, int(item->songIndex()), false);
    });
    using Style = LibraryAlertAction::Style;
    c_.view->presentStyledAlert(
        kDeleteSectionAndContentsQuestion,
        filledIn(kAboutToDeleteFormat, "%ld", std::to_string(c_.state.selectedSetlistSongs.size())),
        {{kDeleteTitle, Style::destructive, [this, keep] { removeSetlistItemsKeepingPracticeEvents(keep); }},
         {"Cancel", Style::cancel, {}}});
}

bool LibraryItemDeletion::removeItem(const SetlistSong::Ptr& item, bool keep) {
    auto preset = item->preset();
    if (preset && preset == c_.appData.currentlyLoadedPreset()) c_.appData.loadDefaultPreset();
    // When saving the events fails, the item is not deleted and false is returned, though the
    // default preset may already be loaded by then.
    if (keep && preset && !c_.appData.savePracticeEventsFromPresetToBeDeleted(*preset)) return false;
    if (auto context = item->managedObjectContext()) context->deleteObject(item);
    return true;
}

void LibraryItemDeletion::removeSetlistItemsKeepingPracticeEvents(bool keep) {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    AppData& app = c_.appData;
    app.setBulkOperationInProgress(true);
    auto& selected = c_.state.selectedSetlistSongs;
    // Items go in playlist order, and each leaves the selection before removal, even if saving its
    // events fails and it stays; chosen items outside this playlist stay selected.
    for (const auto& item : playlist->setlistSongs()) {
        if (std::find(selected.begin(), selected.end(), item) == selected.end()) continue;
        std::erase(selected, item);
        removeItem(item, keep);
    }
    // Pending deletions are processed once after the loop instead of once per item.
    if (auto context = app.managedObjectContext()) context->processPendingChanges();
    app.setBulkOperationInProgress(false);
    // A playlist that still holds items only has its toolbar title updated; an emptied one leaves
    // select mode.
    if (!playlist->isEmpty())
        looping_.updatePlaylistActionToolbarButtonTitle();
    else
        c_.modes->exitSelectMode();
    afterRemovingItems();
    // The default quick access playlist is refreshed after its items change.
    if (playlist == app.defaultQuickAccess()) app.refreshQuickAccess();
}

void LibraryItemDeletion::currentSetlistRemoveSetlistSong(const SetlistSong::Ptr& item) {
    auto playlist = c_.loadedPlaylist();
    if (!item) return;
    AppData& app = c_.appData;
    app.setBulkOperationInProgress(true);
    // A single item is always removed keeping its events; pending changes are processed only if
    // the removal went through.
    if (removeItem(item, true))
        if (auto context = app.managedObjectContext()) context->processPendingChanges();
    app.setBulkOperationInProgress(false);
    // The playlist is read before removal; with none loaded the item is still removed, and select
    // mode is left as it is.
    if (playlist && playlist->isEmpty()) c_.modes->exitSelectMode();
    afterRemovingItems();
}

void LibraryItemDeletion::afterRemovingItems() {
    // Soloing is followed first, then the playlist's values, then the table, then its length
    // through the operation when that is set.
    looping_.followSoloedItems();
    c_.playlistLoading->refreshSetlistValues();
    c_.view->reloadSetlistTableView();
    runIfSet(c_.operations ? c_.operations->getLengthOfCurrentSetlist : nullptr);
}

}  // namespace tickora
