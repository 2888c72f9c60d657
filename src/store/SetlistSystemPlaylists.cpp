// Playlists found by their creation date: the factories, the look-ups every
// single-playlist fetch goes through, and the system playlists at fixed dates (the
// import, clipboard, quick-access and default playlists and the built-in range).
#include "platform/DevLog.h"
#include "store/CreationDateIdentity.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/SystemTags.h"

namespace tickora {

namespace {

// This covers the creation dates of the built-in range. It is used both to find the next free date
// and to list those playlists.
Predicate builtInPlaylistRange() {
    return createdInRange(Setlist::kStartOfBuiltInSetlistsSeconds, Setlist::kEndOfBuiltInSetlistsSeconds);
}

// This is built once on first use; C++ makes that initialisation thread-safe.
const std::vector<SortDescriptor>& oldestFirst() {
    static const std::vector<SortDescriptor> order{SortDescriptor::by("dateCreated")};
    return order;
}

// Newest first lets the date look-ups below take just one result.
const std::vector<SortDescriptor>& newestFirst() {
    static const std::vector<SortDescriptor> order{SortDescriptor::by("dateCreated", false)};
    return order;
}

}  // namespace

// Duplicates of a system playlist are tolerated: the last one that has items wins,
// else the oldest.
Setlist::Ptr Setlist::pickBuiltInSetlist(const List& matches) {
    // Matches arrive oldest first, so scanning from the back finds the newest one with items. For
    // example, with three duplicates where only the middle one has items, the middle one is
    // returned. The callers here pass only lists with at least two entries.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        if (!(*it)->isEmpty()) return *it;
    return matches.front();
}

// Created and modified get the same moment, and nothing is saved here.
Setlist::Ptr Setlist::createSetlistInManagedObjectContext(ManagedObjectContext& context) {
    Ptr setlist = newInstanceInManagedObjectContext(context);
    const Date now = Date::now();
    setlist->setDateCreated(now);
    setlist->setDateModified(now);
    setNameForSetlist("New Playlist", *setlist);
    return setlist;
}

Setlist::Ptr Setlist::createSetlistWithName(const std::string& name, ManagedObjectContext& context) {
    Ptr setlist = createSetlistInManagedObjectContext(context);
    // Only a named playlist gets continue playing, auto advance and looping switched on. An empty
    // name keeps the default name.
    if (!name.empty()) {
        setNameForSetlist(name, *setlist);
        setlist->setAutoAdvanceContinuePlayingValue(true);
        setlist->setAutoAdvanceValue(true);
        setlist->setAutoAdvanceLoopingEnabledValue(true);
    }
    return setlist;
}

// The presets argument is not read. This method saves the context, and it returns the playlist
// whatever the save's result.
Setlist::Ptr Setlist::createNewSetlistWithName(const std::string& name,
                                               const std::vector<std::shared_ptr<Preset>>&,
                                               ManagedObjectContext& context) {
    Ptr setlist = createSetlistInManagedObjectContext(context);
    setNameForSetlist(name, *setlist);
    (void)context.save();
    return setlist;
}

Setlist::Ptr Setlist::getOrCreateSetlistCreatedOnDate(std::optional<Date> date,
                                                      ManagedObjectContext& context) {
    // With no date given, a fresh playlist dated now is made and no look-up happens.
    if (!date) return createSetlistInManagedObjectContext(context);
    if (Ptr found = getSetlistCreatedOnDate(*date, context)) return found;
    Ptr setlist = createSetlistInManagedObjectContext(context);
    // This replaces the creation moment set just above, while the modified date stays now. Only
    // the default date also gets a name.
    setlist->setDateCreated(*date);
    if (*date == dateForDefaultSetlist()) setNameForSetlist("Default Playlist", *setlist);
    return setlist;
}

Setlist::Ptr Setlist::getSetlistCreatedOnDate(Date date, ManagedObjectContext& context) {
    return getSetlistWithPredicate(createdOnDate(date), context);
}

Setlist::Ptr Setlist::getSetlistWithPredicate(const Predicate& predicate, ManagedObjectContext& context) {
    // With oldest first, duplicates on one date yield the oldest.
    auto matches = allInstancesWithPredicate(predicate, oldestFirst(), 0, context);
    return matches && !matches->empty() ? matches->front() : nullptr;
}

std::optional<Setlist::List> Setlist::getSetlistsMatchingPredicate(const Predicate& predicate,
                                                                   ManagedObjectContext& context) {
    auto matches = allInstancesWithPredicate(predicate, oldestFirst(), 0, context);
    // An empty result becomes nullopt, so callers have only one case to test.
    if (!matches || matches->empty()) return std::nullopt;
    return matches;
}

// Unlike getOrCreateSetlistCreatedOnDate, a new playlist here gets no creation date and no name,
// only a modified date. The predicate is not applied to it.
Setlist::Ptr Setlist::getOrCreateSetlistWithPredicate(const Predicate& predicate,
                                                      ManagedObjectContext& context) {
    if (Ptr found = getSetlistWithPredicate(predicate, context)) return found;
    Ptr setlist = newInstanceInManagedObjectContext(context);
    setlist->setDateModified(Date::now());
    return setlist;
}

Setlist::List Setlist::getAllSetlistsInManagedObjectContext(ManagedObjectContext& context) {
    return allInstancesInManagedObjectContext(context).value_or(List{});
}

Setlist::List Setlist::getAllEmptyUserSetlistsInManagedObjectContext(ManagedObjectContext& context) {
    // This matches playlists created after the quick-access date that have no items and carry no
    // quick-access tag.
    const Predicate predicate =
        Predicate::greater("dateCreated", Value(dateSince1970(kQuickAccessSetlistSeconds))) &&
        Predicate::equals("setlistSongs.@count", 0) &&
        !Predicate::any(Predicate::equals("playlistHasTags.tagName", kTag_QuickAccess));
    List found = allInstancesWithPredicate(predicate, newestFirst(), 0, context).value_or(List{});
    std::string names;
    // The names are joined with ", " for the log only.
    for (const auto& s : found) names += (names.empty() ? "" : ", ") + s->name();
    devlog("Got these empty setlists! (%s)", names.c_str());
    return found;
}

Setlist::Ptr Setlist::getMostRecentCreatedSetlistInManagedObjectContext(ManagedObjectContext& context) {
    // This takes the single newest playlist created within the last 100 seconds, or null if there
    // is none.
    auto found = allInstancesWithPredicate(
        Predicate::greater("dateCreated", Value(Date::now().addingTimeInterval(-100))), newestFirst(), 1,
        context);
    return found && !found->empty() ? found->front() : nullptr;
}

std::vector<std::shared_ptr<Preset>> Setlist::getAllPresetsInSetlists(const List& setlists) {
    std::vector<std::shared_ptr<Preset>> presets;
    // Items without a preset are skipped. A preset used by several items appears once for each
    // item.
    for (const auto& setlist : setlists)
        for (const auto& item : setlist->setlistSongs())
            if (auto preset = item->preset()) presets.push_back(preset);
    return presets;
}

void Setlist::updateDateModifiedForSetlist(Setlist& setlist) {
    setlist.setDateModified(Date::now());
}

Setlist::Ptr Setlist::getDefaultSetlistInMoc(ManagedObjectContext& context) {
    // With none found, the playlist is created at the default date and named. With one found, that
    // one is returned. With several, pickBuiltInSetlist chooses.
    auto matches = getSetlistsMatchingPredicate(createdOnDate(dateForDefaultSetlist()), context);
    if (!matches) return getOrCreateSetlistCreatedOnDate(dateForDefaultSetlist(), context);
    if (matches->size() == 1) return matches->front();
    return pickBuiltInSetlist(*matches);
}

Setlist::Ptr Setlist::quickAccessSetlistInMoc(ManagedObjectContext& context) {
    const Date date = dateSince1970(kQuickAccessSetlistSeconds);
    auto matches = getSetlistsMatchingPredicate(createdOnDate(date), context);
    if (!matches) {
        Ptr setlist = getOrCreateSetlistCreatedOnDate(date, context);
        // The name is set only on a newly made quick-access playlist; an existing one keeps its
        // name.
        setlist->setName(kQuickAccessName);
        devlog("No quick access - let's create it: %s", setlist->name().c_str());
        return setlist;
    }
    if (matches->size() == 1) {
        DevLog::write("Got single quick access");
        return matches->front();
    }
    DevLog::write("Got multiple quick access");
    return pickBuiltInSetlist(*matches);
}

Setlist::Ptr Setlist::getClipboardPlaylistInMoc(ManagedObjectContext& context) {
    // The clipboard playlist is renamed on every fetch, whether it is new or existing.
    Ptr setlist = getOrCreateSetlistCreatedOnDate(dateSince1970(kClipboardSetlistSeconds), context);
    setlist->setName("Clipboard Playlist");
    return setlist;
}

Setlist::Ptr Setlist::emptyAndRetrieveClipboardPlaylistInMoc(ManagedObjectContext& context) {
    Ptr setlist = getOrCreateSetlistCreatedOnDate(dateSince1970(kClipboardSetlistSeconds), context);
    // The list of items is replaced with an empty one, and the playlist itself stays.
    setlist->setSetlistSongs({});
    return setlist;
}

Date Setlist::getNextAvailableDefaultSetlistDateInManagedObjectContext(ManagedObjectContext& context) {
    // The next date is one second after the newest built-in playlist. For example, if the newest
    // sits at the range start + 4 seconds, the result is start + 5. This is not checked against
    // the range's end.
    auto latest = allInstancesWithPredicate(builtInPlaylistRange(), newestFirst(), 1, context);
    if (latest && !latest->empty()) {
        // If the newest has no creation date, the result falls through to the start of the range.
        if (auto date = latest->front()->dateCreated()) {
            devlog("Default range setlist found = %s", latest->front()->name().c_str());
            return date->addingTimeInterval(1);
        }
    }
    return dateSince1970(kStartOfBuiltInSetlistsSeconds);
}

Setlist::List Setlist::getAllDefaultSetlistsInManagedObjectContext(ManagedObjectContext& context) {
    return allInstancesWithPredicate(builtInPlaylistRange(), newestFirst(), 0, context).value_or(List{});
}

// Matched by equality: a pattern match would let "*" or "?" in a name find another
// built-in playlist.
Setlist::Ptr Setlist::getDemoSetlistWithName(const std::optional<std::string>& name,
                                             ManagedObjectContext& context) {
    // No name yields null. The lower bound here is kDefaultSetlistSeconds, not the start of the
    // built-in range.
    if (!name) return nullptr;
    return getSetlistWithPredicate(Predicate::equals("name", *name) &&
                                       createdInRange(kDefaultSetlistSeconds, kEndOfBuiltInSetlistsSeconds),
                                   context);
}

bool Setlist::isCurrentlyLoaded() const {
    // With no playlist loaded, the result is false.
    const std::optional<ObjectID> loaded = PlaylistServices::loadedSetlistID();
    return loaded && *loaded == objectID();
}

bool Setlist::isDefaultSetlist() const {
    return isCreatedAt(dateCreated(), kDefaultSetlistSeconds);
}

bool Setlist::isImportSetlist() const {
    return isCreatedAt(dateCreated(), kImportSetlistSeconds);
}

bool Setlist::isQuickAccess() const {
    return isCreatedAt(dateCreated(), kQuickAccessSetlistSeconds);
}

bool Setlist::isDemoSetlist() const {
    const std::optional<Date> created = dateCreated();
    // With no creation date, a playlist is not a demo. Quick access never counts as a demo, even
    // when its date falls before the cutoff.
    return created && *created < dateSince1970(kEndOfDemoSetlistsSeconds) && !isQuickAccess();
}

}  // namespace tickora
