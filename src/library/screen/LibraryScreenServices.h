// What the library screen asks of the subsystems built above it. Each owner
// installs its part at start-up; until then the fallback named beside each
// entry answers, so the screen works, and tests run, with any of them missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/screen/LabelFilters.h"
#include "library/screen/PlaylistStatePort.h"

namespace tickora {

struct AppDataServices;
struct LibraryAlertAction;
class Preset;
class Setlist;
class SetlistSong;

struct LibraryScreenServices {
    // The playlists subsystem's cache of the loaded playlist's settings.
    // Fallback: one plain `PlaylistStateCache` for the process.
    std::shared_ptr<PlaylistStatePort> playlistState;
    // Opens a link in the desktop's browser through the application's
    // allow-listed opener. Fallback: nothing opens.
    std::function<void(const std::string& url)> openLinkInSafari;
    // Copies of the chosen items after them: `count` copies, with their
    // sections' items, numbered. Fallback: nothing.
    std::function<void(std::int64_t count, bool duplicatingSections, bool autoNumber)>
        duplicateItemsWithDuplicateNumber;

    // Stores a file dropped on a row for that row's preset (the library files'
    // drop handler); the completion gets whether it worked and the stored file's
    // name. Fallback: the drop is refused with its alert.
    std::function<void(const std::filesystem::path& file, const std::string& presetName,
                       std::function<void(bool ok, std::string fileName)> completion)>
        storeDroppedFile;
    // Attaches a stored file to a preset (and its linked copies). Fallback: the
    // preset's attachment becomes that file.
    std::function<void(const std::shared_ptr<Preset>& preset, const std::string& fileName,
                       std::function<void()> completion)>
        attachFileWithPreset;
    // Deletes an attached file unless another preset still uses it. Fallback: the file stays.
    std::function<void(const std::string& fileName)> deleteAttachedFileIfNotUsedElsewhere;
    // Whether a preset has linked copies or a library preset of its name.
    // Fallback: none.
    std::function<bool(const Preset& preset)> hasLinkedSiblingsOrMaster;
    // Copies a preset's notes to its linked copies. Fallback: nothing.
    std::function<void(const std::shared_ptr<Preset>& preset)> updatePresetTextNotesForCopies;

    // A banner pointing out a preset's extra content (the inbox's banner);
    // a tap runs the action. Fallback: none shows.
    std::function<void(const std::string& presetName, const std::string& suffixText, const std::string& systemImageName,
                       std::function<void()> tapAction)>
        showBanner;

    // The song lookup's actions for a preset's recording code, added to its
    // more-info alert: the playlist while the playlist pane shows (else none)
    // and the position new items go to; the completion gets a preset the lookup
    // made. Fallback: no actions.
    std::function<std::vector<LibraryAlertAction>(const std::shared_ptr<Preset>& preset,
                                                  const std::shared_ptr<Setlist>& addingToPlaylist, std::int64_t index,
                                                  std::function<void(const std::shared_ptr<Preset>&)> completion)>
        addMusicOpenButtonsToAlert;

    // Moves playlist items to another playlist (the playlists subsystem's move
    // helper). Fallback: nothing moves.
    std::function<void(const std::vector<std::shared_ptr<SetlistSong>>& items, const std::shared_ptr<Setlist>& to)>
        moveSongsToSetlist;

    // The label filters of the presets list and the playlists library (the
    // practice-log engine's). Fallback: one in-memory holder for the process.
    std::shared_ptr<LibraryLabelFilters> labelFilters;
    // Renames a preset with the naming rules of the library's helpers; the
    // completion gets a message to show, empty when there is none. Fallback:
    // the name prompt's answer is the new name, as given.
    std::function<void(const std::shared_ptr<Preset>& preset,
                       std::function<void(const std::string& message)> completion)>
        renamePreset;

    static void install(LibraryScreenServices services);
    // Also empties the fallback cache.
    static void resetForTesting();
    static std::shared_ptr<const LibraryScreenServices> current();

    // The installed cache, or the process's fallback.
    static PlaylistStatePort& playlistStatePort();
    // The installed label filters, or the process's fallback. Never null.
    static std::shared_ptr<LibraryLabelFilters> labelFiltersPort();
    // The cache's answers that the global state reads (tempo boundaries, looping
    // for ever, the cue flags), filled into its services from the installed cache.
    static void addPlaylistStateEntries(AppDataServices& services);
};

}  // namespace tickora
