// The playlist operations on the view context. Every operation finds its
// playlists again by creation date or takes them from the caller; nothing is
// kept between calls but the import-playlist flag.
#include "playlists/PlaylistHelpers.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "library/manage/PresetHelpers.h"
#include "library/screen/LibraryNotifications.h"
#include "main/state/MainViewNotifications.h"
#include "platform/DevLog.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
// The one state kept across calls; being atomic, its reads and writes do not race.
std::atomic<bool> importPlaylistLoaded{false};

ManagedObjectContext& viewContext() {
    return *CoreDataManager::sharedManager().viewContext();
}

}  // namespace

bool PlaylistHelpers::isImportPlaylistLoaded() {
    return importPlaylistLoaded.load();
}
void PlaylistHelpers::setIsImportPlaylistLoaded(bool loaded) {
    importPlaylistLoaded.store(loaded);
}

void PlaylistHelpers::deleteSetlistWithDateCreated(Date dateCreated) {
    ManagedObjectContext& moc = viewContext();
    // A date matching no playlist deletes nothing, and the deletion is not saved here.
    if (auto playlist = Setlist::getSetlistCreatedOnDate(dateCreated, moc)) moc.deleteObject(playlist);
}

std::optional<std::string> PlaylistHelpers::renameWithPlaylist(Setlist& playlist,
                                                               const std::string& newName) {
    // A playlist that refuses renaming gets the refusal text back and is left unchanged; success
    // returns no text and posts the rename notification.
    if (!playlist.allowsRename()) return std::string(kRenameRefused);
    Setlist::setNameForSetlist(newName, playlist);
    NotificationCenter::defaultCenter().post(kNC_PresetRenamed);
    return std::nullopt;
}

void PlaylistHelpers::addHelpWebPageTo(const SetlistPtr& playlist, const std::string& title,
                                       const std::string& urlString) {
    // Without a playlist or its context, nothing is added.
    if (!playlist) return;
    ManagedObjectContext* moc = playlist->managedObjectContext();
    if (!moc) return;
    // No preset bears this instant's date, so a fresh one with empty lines is made.
    auto fresh = Preset::getOrCreatePresetCreatedOnDate(Date::now(), *moc);
    if (!fresh) return;
    // The temporary preset is copied into the playlist and the copy's link is set, so deleting the
    // temporary one afterwards leaves only the copy.
    auto item = PresetHelpers::duplicatePreset(fresh, playlist, "temp", -2, true);
    if (item && item->preset()) item->preset()->updateSingleLinkToButtonTitle(title, urlString);
    moc->deleteObject(fresh);
}

std::optional<std::string> PlaylistHelpers::lastLinkedDocInSetlist(const Setlist& playlist,
                                                                   std::int64_t beforeIndex) {
    return tickora::lastLinkedDocInSetlist(playlist, beforeIndex);
}

std::vector<std::int64_t> PlaylistHelpers::rowIndexesOfSetlistSongsInBetweenWithCurrentSelection(
    const Items& selection) {
    // A set both orders the selected rows and drops duplicates, so rows 2 and 5 yield the gaps 3
    // and 4 between the first and last selected rows.
    std::set<std::int64_t> selected;
    for (const auto& item : selection)
        // An item outside every playlist has no row and takes no part.
        if (item && item->songIndex() >= 0) selected.insert(item->songIndex());
    const std::int64_t first = selected.empty() ? 0 : *selected.begin();
    const std::int64_t last = selected.empty() ? 0 : *selected.rbegin();
    std::vector<std::int64_t> rows;
    for (std::int64_t row = first; row <= last; ++row)
        if (!selected.count(row)) rows.push_back(row);
    return rows;
}

PlaylistHelpers::Items PlaylistHelpers::sortAZWithSetlistSongs(const Items& items) {
    // UTF-8 in byte order is code-point order; composing first makes canonically
    // equal names equal.
    std::vector<std::pair<std::string, ItemPtr>> keyed;
    keyed.reserve(items.size());
    for (const auto& item : items) {
        const auto preset = item ? item->preset() : nullptr;
        // An empty item, or one without a preset, sorts under the empty name, ahead of every named
        // one.
        keyed.emplace_back(Locale::precomposed(preset ? preset->name() : std::string()), item);
    }
    // The stable sort keeps items with equal names in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Items sorted;
    sorted.reserve(keyed.size());
    for (auto& [key, item] : keyed) sorted.push_back(std::move(item));
    return sorted;
}

std::optional<Data> PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists(
    const std::vector<SetlistPtr>& playlists, std::int64_t includeType) {
    // An include type of 0 returns no data without reading the playlists.
    if (includeType == 0) return std::nullopt;
    std::vector<std::shared_ptr<Preset>> presets;
    for (const auto& playlist : playlists) {
        if (!playlist) continue;
        for (const auto& item : playlist->setlistSongs())
            if (auto preset = item ? item->preset() : nullptr) presets.push_back(std::move(preset));
    }
    // Presets are gathered from every playlist in turn, skipping empty items; when none is found
    // there is nothing to zip.
    if (presets.empty()) return std::nullopt;
    return PresetHelpers::zippedFilesForPresetsWithPresets(presets, includeType);
}

// Days 11, 12 and 13 fall to the default and take "th", as does every other day not listed.
std::string PlaylistHelpers::ordinalSuffixForDay(int day) {
    switch (day) {
        case 1:
        case 21:
        case 31:
            return "st";
        case 2:
        case 22:
            return "nd";
        case 3:
        case 23:
            return "rd";
        default:
            return "th";
    }
}

std::string PlaylistHelpers::prettyDate(Date date) {
    // The day is formatted alone first to pick its suffix, which is then quoted into the full
    // pattern, giving for example "Mar 3rd, 14:05".
    const int day = std::stoi(Locale::formatDate(date, "d"));
    return Locale::formatDate(date, "MMM d'" + ordinalSuffixForDay(day) + "', HH:mm");
}

void PlaylistHelpers::loadSetlistByNotificationWithSetlistDateCreated(Date dateCreated) {
    // The created date travels in the notification's dictionary under the notification's own name,
    // so the observer finds the playlist without being handed an object.
    NotificationCenter::defaultCenter().post(kLoadSetlistWithCreatedDate, nullptr,
                                             Dictionary{{kLoadSetlistWithCreatedDate, Value(dateCreated)}});
}

void PlaylistHelpers::addPresets(const std::vector<std::shared_ptr<Preset>>& presets,
                                 const SetlistPtr& playlist) {
    for (const auto& preset : presets) {
        if (!preset) continue;
        auto item = SetlistSong::createNewSetlistSongFor(playlist, preset, -1);
        if (!item) continue;
        // Each new item's override tempo starts from the preset's tempo, with a negative tempo
        // held at 0, and its note information is then recomputed.
        item->setOverrideTempoValue(
            static_cast<std::uint16_t>(std::max<std::int64_t>(0, preset->tempoValue())));
        item->updateCalculatedNoteInfo();
    }
}

void PlaylistHelpers::rearrangeWithSetlist(const SetlistPtr& playlist, const Items& setlistSongs,
                                           std::int64_t target, const std::function<void()>& completion) {
    ManagedObjectContext* moc = playlist ? playlist->managedObjectContext() : nullptr;
    // Without a context the completion still runs, so callers can rely on it either way.
    if (!moc) {
        if (completion) completion();
        return;
    }
    Items items = playlist->setlistSongs();
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (std::find(setlistSongs.begin(), setlistSongs.end(), items[i]) != setlistSongs.end())
            positions.push_back(i);
    // Erasing from the back keeps the earlier recorded positions valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*it));

    // A target outside the rows that stood before the move is held to them, so
    // the insertion never lands outside the list.
    const auto before = static_cast<std::int64_t>(items.size() + positions.size());
    std::size_t insertAt = items.size();
    if (target != -1) {
        // The target is a row in the list as it stood before the move, and each moved row above it
        // lowers the insertion point by one. With rows A B C D E, moving B and D to 4 leaves A C
        // E. Two moved rows lie below 4, so the insertion is at 2, giving A C B D E. A target of
        // -1 appends at the end.
        const std::int64_t clamped = std::clamp<std::int64_t>(target, 0, before);
        const auto below = std::count_if(positions.begin(), positions.end(), [&](std::size_t p) {
            return static_cast<std::int64_t>(p) < clamped;
        });
        insertAt = static_cast<std::size_t>(
            std::clamp<std::int64_t>(clamped - below, 0, std::int64_t(items.size())));
    }
    Items moving;
    // The moved items go in the order the caller gave, with empty entries dropped.
    for (const auto& item : setlistSongs)
        if (item) moving.push_back(item);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertAt), moving.begin(), moving.end());
    playlist->setSetlistSongs(items);

    // A failed save is only logged; the new order stays set and the completion still runs.
    if (const Status saved = moc->save(); !saved)
        DevLog::write(std::string(kRearrangeSaveFailed) + saved.error().localizedDescription);
    if (completion) completion();
}

}  // namespace tickora
