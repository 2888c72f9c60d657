// The playlist operations several screens and services share: delete and
// rename by identity, the help-page item, the attachment inherited from a
// section header, the rows between a selection, the A-to-Z sort, the packed
// attachments of a library file, the short date of a playlist, the request to
// load one, adding presets, rearranging items, and the import of a playlist
// from a streaming-service link. Stateless but for the import-playlist flag;
// main thread, on the view context.
//
// Where each concern lives:
//   PlaylistHelpers.cpp          the data operations
//   PlaylistImport.cpp           the import from a link (PlaylistImportServices)
//   views/PlaylistPrompts.cpp    the three text-entry prompts (alerts)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"

namespace tickora {

class ManagedObjectContext;
class Preset;
class Setlist;
class SetlistSong;
class ViewController;

class PlaylistHelpers {
  public:
    using SetlistPtr = std::shared_ptr<Setlist>;
    using ItemPtr = std::shared_ptr<SetlistSong>;
    using Items = std::vector<ItemPtr>;

    static constexpr const char* kRenameRefused = "You can't rename the Default Playlists.";
    static constexpr const char* kRenamed = "Playlist and practice events renamed";
    static constexpr const char* kRearrangeSaveFailed =
        "Failed to save context after rearranging setlist songs: ";

    // ------------------------------------------------------------ the import flag
    static bool isImportPlaylistLoaded();
    static void setIsImportPlaylistLoaded(bool loaded);

    // ------------------------------------------------------------ data operations
    // Deletes the playlist with that creation date from the view context; unsaved.
    static void deleteSetlistWithDateCreated(Date dateCreated);
    // None on success, else the refusal text. An empty name leaves the name
    // alone but still counts as done.
    static std::optional<std::string> renameWithPlaylist(Setlist& playlist, const std::string& newName);
    // A web-link item titled "⟿" + title at the top of the playlist.
    static void addHelpWebPageTo(const SetlistPtr& playlist, const std::string& title,
                                 const std::string& urlString);
    static std::optional<std::string> lastLinkedDocInSetlist(const Setlist& playlist,
                                                             std::int64_t beforeIndex);
    // The rows from the first to the last selected one that are not selected.
    static std::vector<std::int64_t> rowIndexesOfSetlistSongsInBetweenWithCurrentSelection(
        const Items& selection);
    // Stable; by the canonical composed form of the preset names, code point by
    // code point (every capital before every small letter). An item without a
    // preset sorts as the empty name.
    static Items sortAZWithSetlistSongs(const Items& items);
    // The packed attachments of the playlists' item presets; none for include
    // type 0 or no presets.
    static std::optional<Data> zippedFilesForPlaylistsWithPlaylists(const std::vector<SetlistPtr>& playlists,
                                                                    std::int64_t includeType);
    // "Mar 2nd, 14:05" in the current locale and time zone.
    static std::string prettyDate(Date date);
    static std::string ordinalSuffixForDay(int day);
    static void loadSetlistByNotificationWithSetlistDateCreated(Date dateCreated);
    // One item per preset, appended, each at the preset's tempo.
    static void addPresets(const std::vector<std::shared_ptr<Preset>>& presets, const SetlistPtr& playlist);
    // Moves the items in front of the item that stood at `target` before the
    // move; -1 moves them to the end. Targets past the end, or below -1, are held
    // to the playlist's rows. Saves; the completion runs before it returns.
    static void rearrangeWithSetlist(const SetlistPtr& playlist, const Items& setlistSongs,
                                     std::int64_t target, const std::function<void()>& completion);

    // ------------------------------------------------------------ import from a link (PlaylistImport.cpp)
    // Asks the user first; then a playlist "Song Import" dated now is filled by
    // the installed lookup and loaded, or removed again with "Whoops".
    static void importSongOrPlaylistWithUrlString(const std::string& urlString);
};

}  // namespace tickora
