// The quick access in the library. New names go through the one prefix rule of
// `PrettyName`, so a name typed with the mark is never marked twice; names are
// shown and passed as text, never as formats.
#include "library/screen/QuickAccessModel.h"

#include <algorithm>

#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTips.h"
#include "library/screen/PlaylistLoading.h"
#include "app/shell/Tracking.h"
#include "platform/DevLog.h"
#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {
// Short name for the helper that replaces the first occurrence of a placeholder with given text;
// it fills the "%@" and "%ld" marks in the message and card texts below.
constexpr auto replacingFirst = &PlaylistLoading::replacingFirst;
}  // namespace

MenuItem QuickAccessModel::quickAccessMenu() {
    std::vector<MenuItem> items;
    auto loaded = c_.loadedPlaylist();
    // While a quick access is loaded and earlier playlists exist to go back to, the menu holds
    // only the collapse item, which reloads the previous playlist, and it returns early.
    if (TKState::isQuickAccessLoaded() && !c_.playlistLoading->previousSetlists().empty()) {
        items.push_back(MenuItem::action(kCollapseQuickAccess, "closeQuickAccessImage",
                                         [this] { c_.playlistLoading->loadPreviousSetlist(); }));
        return MenuItem::submenu(kQuickAccessMenuTitle, "quickAccessImage", std::move(items));
    }
    items.push_back(MenuItem::action(kViewEditContents, "expandQuickAccessImage", [this] { editQuickAccess(); }));
    // Offered only when a quick access is not loaded, some playlist is loaded, and that playlist
    // is not already in the quick access list (index -1).
    if (!TKState::isQuickAccessLoaded() && loaded && indexOfCurrentlyLoadedQuickAccessPlaylist() < 0)
        items.push_back(MenuItem::action(kAddLinkToCurrentPlaylist, "insertExistingPlaylistImage",
                                         [this] { addLoadedSetlistToCurrentQuickAccess(); }));
    std::vector<MenuItem> group;
    // Offered when the loaded playlist links other playlists and its links differ from the current
    // quick access list in contents or in order.
    if (loaded && !loaded->linkedSetlists().empty() && !quickAccessIsSameContentsAndOrder())
        group.push_back(MenuItem::action(kUseCurrentPlaylistAsQuickAccess, "", [this] {
            auto playlist = c_.loadedPlaylist();
            // The playlist becomes the quick access and is made first in the default quick access;
            // after kScrollToStripDelay the strip is scrolled into view, but only if tips are
            // present.
            c_.appData.useForQuickAccessSetlist(playlist);
            c_.appData.ensureSetlistIsFirstInDefaultQuickAccess(playlist);
            c_.view->refreshPlaylistView();
            c_.onMainAfter(kScrollToStripDelay, [this] {
                if (c_.tips) c_.tips->scrollToQuickAccess();
            });
        }));
    group.push_back(
        MenuItem::action(kNewQuickAccess, "quickAccessImage", [this] { createANewPlaylistIsQuickAccess(true); }));
    // The working quick access can be kept under a name once it links something.
    if (auto working = c_.appData.defaultQuickAccess(); working && !working->linkedSetlists().empty())
        group.push_back(MenuItem::action(kSaveQuickAccess, "square.and.arrow.down", [this] { saveQuickAccessToPlaylist(); }));
    // Load a Quick Access appears only when at least one saved quick access exists, and its action
    // runs only if the operations object provides the loader.
    auto saved = Setlist::allSavedQuickAccessSetlistsInManagedObjectContext(*c_.appData.managedObjectContext());
    if (saved && !saved->empty())
        group.push_back(MenuItem::action(kLoadAQuickAccess, "quickAccessImage", [this] {
            if (c_.operations && c_.operations->loadSavedQuickAccess) c_.operations->loadSavedQuickAccess();
        }));
    items.push_back(MenuItem::inlineGroup(std::move(group)));
    return MenuItem::submenu(kQuickAccessMenuTitle, "quickAccessImage", std::move(items));
}

void QuickAccessModel::editQuickAccess() {
    // Editing means loading the working quick access as the current playlist; without one, nothing
    // happens.
    if (auto quickAccess = c_.appData.defaultQuickAccess()) c_.playlistLoading->didFinishLoadingSetlist(quickAccess);
}

void QuickAccessModel::addLoadedSetlistToCurrentQuickAccess() {
    auto loaded = c_.loadedPlaylist();
    if (!loaded) return;
    c_.appData.appendToLoadedQuickAccess({loaded});
    // The added playlist's name takes the place of "%@" in the message text.
    c_.view->showInfoHUD(kPlaylistAdded, replacingFirst(kAddedToCurrentQuickAccess, "%@", loaded->name()), 4.0, 0.2);
    c_.view->reloadSetlistTableView();
}

void QuickAccessModel::emptyQuickAccessItemTapped() {
    Tracking::logEventWithName("F_Playlist_QuickAccess_Options");
    // The alert has a single choice, Show Me, which points a tooltip at the edit button; its text
    // is adjusted by replaceTapWithClickIfNeeded.
    c_.view->presentAlert(kQuickAccessPlaylistsTitle, kQuickAccessExplained, {AlertChoice{kShowMe, [this] {
                              c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(kTipEditQuickAccess),
                                                   LibraryTipAnchor::editQuickAccessButton, 5.0);
                          }}});
}

std::optional<std::string> QuickAccessModel::nameForNewPlaylist(const std::string& entered, bool isQuickAccess) {
    // Empty text and the mark alone, which is what the quick access name alert is prefilled with,
    // both give no name. Otherwise a quick access name goes through the shared prefix rule, and an
    // ordinary name is kept exactly as typed.
    if (entered.empty() || entered == PrettyName::kQuickAccessMark) return std::nullopt;
    return isQuickAccess ? PrettyName::prefixedWithFlash(entered) : entered;
}

void QuickAccessModel::createANewPlaylistIsQuickAccess(bool isQuickAccess, std::function<void()> completion) {
    // The quick access prompt is prefilled with the mark and the ordinary one with empty text, so
    // accepting either unchanged gives no name.
    c_.view->presentNameAlert(isQuickAccess ? kEnterNameForQuickAccess : kEnterNameForPlaylist,
                              isQuickAccess ? PrettyName::kQuickAccessMark : "",
                              [this, isQuickAccess, completion](const std::string& name) {
                                  createPlaylistNamed(name, isQuickAccess, completion);
                              });
}

Setlist::Ptr QuickAccessModel::createPlaylistNamed(const std::string& entered, bool isQuickAccess,
                                                   std::function<void()> completion) {
    auto name = nameForNewPlaylist(entered, isQuickAccess);
    if (!name) {
        // The retry asks again for the same kind of playlist but drops the completion.
        c_.view->presentAlert(kWhoops, kForgotName,
                              {AlertChoice{"OK", [this, isQuickAccess] { createANewPlaylistIsQuickAccess(isQuickAccess); }}});
        return nullptr;
    }
    auto context = c_.appData.managedObjectContext();
    auto playlist = Setlist::createSetlistWithName(*name, *context);
    if (!playlist) return nullptr;
    // Only a quick access is given the name again, the quick access label (made if missing) and
    // the hidden flag.
    if (isQuickAccess) {
        playlist->setName(*name);
        if (auto label = TagForPlaylists::getOrCreateTagWithName(std::string(kTag_QuickAccess), *context))
            playlist->addPlaylistHasTagsObject(label);
        playlist->setIsHiddenValue(true);
    }
    // Saved before the delayed step, so the new playlist is already in the store when the delayed
    // step loads or hands it on.
    c_.appData.saveMoc();
    // Runs after kNewPlaylistDelay, while the playlist is returned at once. A quick access updates
    // the saved quick access from the working one, loads the new one into the working quick
    // access, and opens it for editing. An ordinary playlist runs the completion if one was given,
    // else it is loaded here. Either way the store is saved again and the playlists view is
    // refreshed.
    c_.onMainAfter(kNewPlaylistDelay, [this, playlist, isQuickAccess, completion] {
        if (isQuickAccess) {
            c_.appData.attemptToUpdateSavedQuickAccessFromQuickAccess();
            c_.appData.loadQuickAccessFromSavedSetlist(playlist);
            editQuickAccess();
        } else if (completion) {
            completion();
        } else {
            c_.playlistLoading->didFinishLoadingSetlist(playlist);
        }
        c_.appData.saveMoc();
        c_.view->refreshPlaylistView();
    });
    return playlist;
}

void QuickAccessModel::saveQuickAccessToPlaylist() {
    c_.view->presentNameAlertWithAction(kSaveQuickAccess, kEnterAName, kSaveQuickAccess,
                                        [this](const std::string& name) { saveQuickAccessNamed(name); });
}

Setlist::Ptr QuickAccessModel::saveQuickAccessNamed(const std::string& entered) {
    auto name = nameForNewPlaylist(entered, true);
    if (!name) {
        c_.view->presentAlert(kWhoops, kForgotName, {AlertChoice{"OK", [this] { saveQuickAccessToPlaylist(); }}});
        return nullptr;
    }
    auto working = c_.appData.defaultQuickAccess();
    // Without a working quick access, or if copying fails, nothing changes and null is returned.
    auto copy = working ? working->makeCopyOfWithStandAlone(true) : nullptr;
    if (!copy) return nullptr;
    auto context = c_.appData.managedObjectContext();
    // The copy gets the current date, the name, the quick access label and the hidden flag, and
    // the working quick access takes the same name. A single save then covers both.
    copy->setDateCreated(Date::now());
    copy->setName(*name);
    if (auto label = TagForPlaylists::getOrCreateTagWithName(std::string(kTag_QuickAccess), *context))
        copy->addPlaylistHasTagsObject(label);
    copy->setIsHiddenValue(true);
    working->setName(*name);
    c_.appData.saveMoc();
    c_.view->refreshPlaylistView();
    c_.view->presentAlert(kSaved, kQuickAccessSaved, {AlertChoice{"OK", nullptr}});
    return copy;
}

// True only when the sizes match and each link is found in the list at a strictly later position
// than the one before. For example, links [A, B] against list [B, A] find A at 1, then B at 0,
// which is not after 1, so the result is false. A link that appears twice finds the same position
// again and also fails.
bool QuickAccessModel::quickAccessIsSameContentsAndOrder() {
    auto loaded = c_.loadedPlaylist();
    if (!loaded) return false;
    const auto links = loaded->linkedSetlists();
    const auto& list = c_.appData.quickAccessPlaylists();
    if (links.size() != list.size()) return false;
    std::ptrdiff_t previous = -1;
    for (const auto& link : links) {
        auto at = std::find(list.begin(), list.end(), link);
        if (at == list.end() || at - list.begin() <= previous) return false;
        previous = at - list.begin();
    }
    return true;
}

std::int64_t QuickAccessModel::indexOfCurrentlyLoadedQuickAccessPlaylist() {
    // Returns the position of the loaded playlist in the quick access list, or -1 when it is not
    // there.
    const auto& list = c_.appData.quickAccessPlaylists();
    auto at = std::find(list.begin(), list.end(), c_.loadedPlaylist());
    return at == list.end() ? -1 : std::int64_t(at - list.begin());
}

void QuickAccessModel::loadNextQuickAccessPlaylist() {
    // When the loaded playlist is not in the list, -1 + 1 gives 0, the first entry. At the last
    // entry, next equals the size and the function returns without loading.
    const std::int64_t next = indexOfCurrentlyLoadedQuickAccessPlaylist() + 1;
    const auto list = c_.appData.quickAccessPlaylists();
    if (next >= std::int64_t(list.size())) return;
    c_.playlistLoading->didFinishLoadingSetlist(list[std::size_t(next)]);
    c_.view->scrollQuickAccessStripTo(next);
}

// ---------------------------------------------------------------- the strip

std::int64_t QuickAccessModel::numberOfCards() { return std::int64_t(c_.appData.quickAccessPlaylists().size()) + 1; }

QuickAccessModel::Card QuickAccessModel::cardAt(std::int64_t index) {
    const auto& list = c_.appData.quickAccessPlaylists();
    // Any index outside the list, including the one extra card that numberOfCards adds, gives the
    // edit card.
    if (index < 0 || index >= std::int64_t(list.size())) return {kLastCardTitle, kTapToEdit};
    const auto& playlist = list[std::size_t(index)];
    // A null or deleted playlist, or one with an empty name, shows "Item Removed". Otherwise the
    // title carries the 1-based number and the name: index 0 named "Set" gives " 1. Set ".
    const std::string name = playlist && !playlist->isDeleted() ? playlist->name() : std::string();
    std::string title = name.empty() ? std::string(kItemRemoved)
                                     : replacingFirst(replacingFirst(kCardTitle, "%ld", std::to_string(index + 1)), "%@",
                                                      name);
    return {title, c_.view->replaceTapWithClickIfNeeded(kTapToLoad)};
}

void QuickAccessModel::didSelectCard(std::int64_t index) {
    // A copy of the list, because a stale entry may be erased from it and the result written back.
    auto list = c_.appData.quickAccessPlaylists();
    if (index < 0) return;
    if (index >= std::int64_t(list.size())) {
        emptyQuickAccessItemTapped();
        return;
    }
    auto playlist = list[std::size_t(index)];
    // A null, deleted or unnamed entry is removed from the stored list and the strip is reloaded,
    // instead of being loaded.
    if (!playlist || playlist->isDeleted() || playlist->name().empty()) {
        list.erase(list.begin() + index);
        c_.appData.setQuickAccessPlaylists(list);
        c_.view->reloadQuickAccessStrip();
        DevLog::write("It's gone!");
        return;
    }
    c_.appData.playCalledByAutoAdvance = false;
    c_.playlistLoading->didFinishLoadingSetlist(playlist);
    // After kStripFollowDelay, the strip scrolls to the card after the loaded playlist, if the
    // list has one.
    c_.onMainAfter(kStripFollowDelay, [this] {
        const std::int64_t next = indexOfCurrentlyLoadedQuickAccessPlaylist() + 1;
        if (next < std::int64_t(c_.appData.quickAccessPlaylists().size())) c_.view->scrollQuickAccessStripTo(next);
    });
}

double QuickAccessModel::stripOffsetWhenShown() {
    // A negative stored offset means none has been kept yet, and the strip starts at 0.
    const double stored = c_.appData.quickAccessPlaylistRowOffset;
    return stored < 0 ? 0.0 : stored;
}

// The first exit, found by the negative stored value, stores 0 instead of the offset; only later
// exits keep the real offset, which is stored as a float.
void QuickAccessModel::stripDidEndDisplaying(double offset) {
    // Nothing stored yet: the strip has not been shown long enough to have a
    // place worth keeping, so it starts over at the beginning.
    if (c_.appData.quickAccessPlaylistRowOffset < 0)
        c_.appData.quickAccessPlaylistRowOffset = 0;
    else
        c_.appData.quickAccessPlaylistRowOffset = float(offset);
}

}  // namespace tickora
