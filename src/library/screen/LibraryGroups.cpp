/*
 * Turns chosen items of the loaded playlist into a hidden group playlist reached through one link
 * row, and turns such a link back into loose items. groupSelected widens a lone section header to
 * its whole section, proposes the header's name and hands the members to the text prompt, whose
 * answer calls groupItems. Ungrouping moves the members back, then leaves the cleanup to the
 * rearranging service's callback, or runs it at once when there is none.
 */
#include "library/screen/LibraryGroups.h"

#include <algorithm>

#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"

namespace tickora {

void LibraryGroups::groupSelected() {
    // The selection is copied, and the members are captured by value, so the prompt's answer acts
    // on the items chosen when it opened.
    const Items selected = c_.state.selectedSetlistSongs;
    if (selected.empty()) return;
    Items members = selected;
    std::string proposed;
    if (selected.size() == 1 && selected.front()->isSectionHeader()) {
        if (auto section = selected.front()->setlistSongsInSectionIndludingHeader(true)) members = *section;
        if (auto header = selected.front()->preset()) proposed = header->cleanedName();
    }
    auto services = LibraryScreenServices::current();
    if (!services->promptForTextEntry) return;
    LibraryTextEntryPrompt prompt;
    prompt.title = kGroupItemsTitle;
    prompt.placeholder = kEnterNameForGroup;
    prompt.prefilledText = proposed;
    prompt.actionButtonTitle = kGroupItemsTitle;
    services->promptForTextEntry(prompt,
                                 [this, members](const std::string& name) { groupItems(members, name); }, {});
}

Setlist::Ptr LibraryGroups::groupItems(const Items& items, const std::string& name) {
    auto loaded = c_.loadedPlaylist();
    auto context = c_.appData.managedObjectContext();
    if (!loaded || !context || items.empty()) return nullptr;
    // The link takes the place of the first of the selected rows.
    std::int64_t low = 10000;
    for (const auto& item : c_.state.selectedSetlistSongs.empty() ? items : c_.state.selectedSetlistSongs)
        if (item && item->setlist() == loaded) low = std::min(low, item->songIndex());
    auto group = Setlist::createSetlistWithName(name, *context);
    group->setIsHiddenValue(true);
    for (const auto& item : items)
        if (item && item->setlist() == loaded) group->addSetlistSongsObject(item);
    Setlist::addLinkToSetlist(*group, *loaded, low < 1 ? -2 : low - 1, true);
    c_.modes->exitSelectMode();
    c_.modes->exitPlaylistEditMode();
    runIfSet(c_.operations ? c_.operations->reloadCurrentSetlist : nullptr);
    c_.appData.saveMoc();
    return group;
}

void LibraryGroups::ungroupLinkedItem() {
    const Items selected = c_.state.selectedSetlistSongs;
    if (selected.size() != 1 || !selected.front()->isGroupLink()) return;
    auto link = selected.front();
    auto linkPreset = link->preset();
    auto group = linkPreset ? linkPreset->linkedSetlist() : nullptr;
    auto loaded = c_.loadedPlaylist();
    auto context = c_.appData.managedObjectContext();
    if (!group || !loaded || !context) return;
    const std::int64_t low = link->songIndex();
    context->deleteObject(link);
    context->processPendingChanges();
    const Items members = group->setlistSongs();
    for (const auto& item : members) loaded->addSetlistSongsObject(item);
    c_.appData.saveMoc();
    // The group playlist is deleted only at the end, after the members are placed, the modes left
    // and the table reloaded.
    auto finish = [this, group, context] {
        c_.state.setlistSongsToPerformActionOn.clear();
        c_.state.mSetlistNumberingNeedsUpdate = true;
        c_.modes->exitSelectMode();
        c_.modes->exitPlaylistEditMode();
        runIfSet(c_.operations ? c_.operations->reloadCurrentSetlist : nullptr);
        context->deleteObject(group);
        context->processPendingChanges();
        c_.appData.saveMoc();
    };
    auto services = LibraryScreenServices::current();
    if (services->rearrangeWithSetlist)
        services->rearrangeWithSetlist(loaded, members, low, finish);
    else
        finish();
}

}  // namespace tickora
