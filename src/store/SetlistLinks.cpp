// Links from one playlist to another (items whose preset stands for a playlist,
// found again by its creation date), following links, and the saved copies of the
// quick-access playlist.
#include <algorithm>

#include "store/PlaylistItemPresets.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// A playlist link is an item whose preset is named with kPlaylistLinkMark before the target's
// name. The target is found again from that preset's statsLastPlayed date through
// getSetlistCreatedOnDate. linkedSetlists follows one level of links, and
// addLinkedSetlistsToSetlists repeats it until no new playlist appears. Saved quick-access copies
// are found by name among playlists carrying the kTag_QuickAccess label.
constexpr const char* kPlaylistLinkMark = "\u2949";

Setlist::Ptr sharedSetlist(Setlist& setlist) {
    // The setlist must already be owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return std::static_pointer_cast<Setlist>(setlist.shared_from_this());
}

Predicate carriesLabel(const TagForPlaylists& label) {
    return Predicate::in("playlistHasTags", std::vector<ObjectID>{label.objectID()});
}

}  // namespace

std::string Setlist::nameToUseForPlaylistLink() const {
    return std::string(kPlaylistLinkMark) + name();
}

void Setlist::updateLinkNamesForLinkedPlaylists() {
    for (const auto& item : setlistSongs()) {
        auto preset = item->preset();
        if (!preset) continue;
        // Refreshes link names after a target is renamed; an item whose preset has no linked
        // target keeps its name.
        if (auto target = linkedSetlistOfPreset(*preset)) preset->setName(target->nameToUseForPlaylistLink());
    }
}

void Setlist::addLinkToSetlist(Setlist& target, Setlist& base, std::int64_t index, bool isGroupLink) {
    // base must have a managed object context, since it is dereferenced below.
    auto link = createPlaylistLinkPresetForPlaylist(target);
    auto item = SetlistSong::createNewSetlistSongFor(sharedSetlist(base), link, index);
    if (isGroupLink) item->setIsSectionItemOfTypeValue(SetlistSong::kGroupLink);
    // The item keeps its own copy; the temporary link preset goes.
    base.managedObjectContext()->deleteObject(link);
}

Setlist& Setlist::addLinksToSetlists(const List& targets, Setlist& base, std::int64_t index) {
    for (const auto& target : targets) {
        // Self-links and unnamed targets are skipped without using up an index, so links stay
        // contiguous. For example, targets [A, base, B] at index 5 put A at 5 and B at 6.
        if (target.get() == &base || target->name().empty()) continue;
        addLinkToSetlist(*target, base, index, false);
        ++index;
    }
    return base;
}

void Setlist::appendLinksToSetlists(const List& targets) {
    if (!targets.empty()) addLinksToSetlists(targets, *this, static_cast<std::int64_t>(setlistSongsCount()));
}

Setlist::List Setlist::linkedSetlists() const {
    List linked;
    for (const auto& item : setlistSongs()) {
        if (!item->isLinkToAnotherSetlist()) continue;
        auto preset = item->preset();
        const std::optional<Date> date = preset ? preset->statsLastPlayed() : std::nullopt;
        // Items without a dated preset or without a context are skipped. Duplicate targets are
        // dropped by pointer, keeping first-seen order.
        if (!date || !item->managedObjectContext()) continue;
        auto target = getSetlistCreatedOnDate(*date, *item->managedObjectContext());
        if (target && std::find(linked.begin(), linked.end(), target) == linked.end())
            linked.push_back(target);
    }
    return linked;
}

std::set<Setlist::Ptr> Setlist::recursiveAddLinkedSetlistsTo(const std::set<Ptr>& setlists) {
    // Adds only the direct links of each input, one level deep.
    std::set<Ptr> all = setlists;
    for (const auto& setlist : setlists)
        for (const auto& linked : setlist->linkedSetlists()) all.insert(linked);
    return all;
}

// Cycles of links end because the set stops growing.
Setlist::List Setlist::addLinkedSetlistsToSetlists(const List& setlists) {
    // Example: A links to B and B links to C. The first pass gives {A, B}, the second {A, B, C},
    // and the third adds nothing and stops. The result is in std::set pointer order, not input
    // order.
    std::set<Ptr> reached(setlists.begin(), setlists.end());
    while (true) {
        const std::size_t before = reached.size();
        std::set<Ptr> next = recursiveAddLinkedSetlistsTo(reached);
        if (next.size() <= before) break;
        reached = std::move(next);
    }
    return List(reached.begin(), reached.end());
}

std::vector<std::shared_ptr<Preset>> Setlist::nonEmptySetlistSongPresets() const {
    std::vector<std::shared_ptr<Preset>> presets;
    for (const auto& item : setlistSongs())
        if (!item->hasEmptyPreset()) presets.push_back(item->preset());
    return presets;
}

std::vector<std::shared_ptr<Preset>> Setlist::nonEmptySetlistSongPresetsAndThoseInLinkedSetlists() const {
    auto presets = nonEmptySetlistSongPresets();
    // Only direct links are followed, not links inside linked playlists.
    for (const auto& linked : linkedSetlists()) {
        auto more = linked->nonEmptySetlistSongPresets();
        presets.insert(presets.end(), more.begin(), more.end());
    }
    return presets;
}

Setlist::Ptr Setlist::savedQuickAccessSetlist() const {
    // Returns null for a playlist that is not quick-access, for the one named kQuickAccessName
    // itself, or when there is no context.
    if (!isQuickAccess() || name() == kQuickAccessName || !managedObjectContext()) return nullptr;
    return getQuickAccessSetlistWithName(name(), *managedObjectContext());
}

Setlist::Ptr Setlist::getQuickAccessSetlistWithName(const std::optional<std::string>& name,
                                                    ManagedObjectContext& context) {
    if (!name) return nullptr;
    auto label = TagForPlaylists::getOrCreateTagWithName(std::string(kTag_QuickAccess), context);
    if (!label) return nullptr;
    return getSetlistWithPredicate(Predicate::equals("name", *name) && carriesLabel(*label), context);
}

std::optional<Setlist::List> Setlist::allSavedQuickAccessSetlistsInManagedObjectContext(
    ManagedObjectContext& context) {
    auto label = TagForPlaylists::getOrCreateTagWithName(std::string(kTag_QuickAccess), context);
    if (!label) return std::nullopt;
    // Saved copies are the hidden playlists carrying the quick-access label.
    return getSetlistsMatchingPredicate(Predicate::equals("isHidden", true) && carriesLabel(*label), context);
}

}  // namespace tickora
