// The pages and menus of subsystems above the library screen that its menus
// open: the song lookup, the song sources of the transcribe workspace, the
// polyrhythm generator, the paste-attributes page, the notes text-size popup,
// the website editor, the attachment picker, the sheet-music chart entry, the
// practice log, the playlist link history, the playlist manager's modes and
// the help and example pages. Their owners install them at start-up; until
// then each menu entry that needs one is shown disabled with the reason, and
// each flow that needs one ends at once. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/state/MenuDescription.h"
#include "platform/Date.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class PolyRhythmStoredSettings;
class Preset;
class Setlist;
class Tag;

// The notes text-size popup: where it starts and what it reports.
struct EyeNotesFontSizeRequest {
    float initialSize = 0.0f;
    bool overrideOn = false;
    bool editsLargeView = false;
    // Live preview of the slider.
    std::function<void(float size)> sliderChanged;
    // The override switch changed; the answer is the slider's value from now on.
    std::function<float(bool overrideOn, float sliderValue)> overrideChanged;
    std::function<void(bool overrideOn, float size)> finished;
};

// The playlist manager's modes that the menus open, by the page's own numbers.
enum class LibraryPlaylistManagerMode : std::int64_t { add = 0, insertItems = 1, insertLink = 2 };
inline PlaylistManagerMode playlistManagerModeFor(LibraryPlaylistManagerMode mode) {
    return static_cast<PlaylistManagerMode>(static_cast<std::int64_t>(mode));
}

struct LibraryMenuServices {
    using PresetPtr = std::shared_ptr<Preset>;
    using SetlistPtr = std::shared_ptr<Setlist>;

    // The song lookup adding to `playlist` (none: new presets) at `index`, new
    // presets getting `labels`; `presetAdded` runs per found song, `done` once
    // when the lookup closes.
    std::function<void(const SetlistPtr& playlist, std::int64_t index, const std::vector<std::shared_ptr<Tag>>& labels,
                       std::function<void(bool added, const PresetPtr& preset)> presetAdded, std::function<void()> done)>
        showSongLookup;
    // The transcribe workspace's song-source menu titled `title`, adding to
    // `playlist` at `index`; the completion gets the new preset.
    std::function<std::optional<MenuItem>(const SetlistPtr& playlist, const std::string& title, std::int64_t index,
                                          std::function<void(const PresetPtr& preset)> completion)>
        transcribeMenu;
    // The polyrhythm generator, presented; the answers as the generator gives them.
    std::function<void(const PresetPtr& presetToEdit, bool playlistMode, std::int64_t initialType,
                       std::function<void()> updateSounds,
                       std::function<void(std::int64_t creationType, const PolyRhythmStoredSettings& settings)> didFinish,
                       std::function<void()> didCancel)>
        presentPolyrhythmAdder;
    std::function<void()> dismissPolyrhythmAdder;
    // The paste-attributes page (420 x 480); `pasted` gets the keys, the source
    // and the destination line (0, 1, or 3 for both).
    std::function<void(const std::string& clipboardName, const std::string& destinationName, std::int64_t count,
                       std::function<void()> cancelled,
                       std::function<void(const std::vector<std::string>& keys, std::int64_t source,
                                          std::int64_t destination)>
                           pasted)>
        showPasteAttributes;
    std::function<void()> popPasteAttributes;
    std::function<void(EyeNotesFontSizeRequest request)> showEyeNotesFontSizePopup;
    std::function<void()> dismissEyeNotesFontSizePopup;
    // The website editor for a link item's preset; the completion tells whether a link was saved.
    std::function<void(const PresetPtr& preset, std::function<void(bool saved)> completion)> showEditWebsite;
    // The attachment picker's menu for a preset: a picked file's stored name, or
    // the copied preset's attachment taken.
    std::function<std::optional<MenuItem>(const PresetPtr& preset, const std::string& clipboardName,
                                          const std::string& clipboardLinkedDoc,
                                          std::function<void(const std::string& newFileName)> picked,
                                          std::function<void()> pasteTaken)>
        attachmentMenu;
    // The sheet-music reader's entry for a preset, when it has one.
    std::function<std::optional<MenuItem>(const PresetPtr& preset)> sheetMusicChartAction;
    // The practice log opened with a filter type, the goal manager carrying the
    // presets it filters on. For the submitted presets (6) a thin alias of
    // `LibraryScreenServices::showPracticeLogForPresets`, which the library takes.
    std::function<void(const std::vector<PresetPtr>& presets, std::int64_t filterType)> showPracticeLogForPresets;
    // The playlists left through links.
    std::function<bool()> linkHistoryHasRecentItems;
    std::function<MenuItem(const SetlistPtr& current, std::function<void(Date)> loadWithDate,
                           std::function<void()> showAllPlaylists)>
        linkHistoryMenu;
    // The playlist manager in a mode, inserting at `index`: a thin alias of
    // `LibraryScreenServices::pushPlaylistManager` (without the library's
    // answers) for callers outside the library screen, whose menus take that one.
    std::function<void(LibraryPlaylistManagerMode mode, std::int64_t index)> pushPlaylistManager;
    // The preset helpers: a duplicate (the completion gets a message and the new
    // preset), and removing a preset's sound set.
    std::function<void(const PresetPtr& preset, std::function<void(const std::string& message, const PresetPtr& copy)>)>
        duplicatePreset;
    std::function<void(const PresetPtr& preset)> removeSoundSet;
    // Renames a playlist with the playlists' naming rules. Fallback: the name as given.
    std::function<void(Setlist& playlist, const std::string& name)> renamePlaylistTo;
    // The help pages by number (1: the examples).
    std::function<void(std::int64_t page)> openHelpPageWithPage;
    std::function<void()> openPlaylistTemplates;
    // The in-app web page.
    std::function<void(const std::string& url)> openWebPage;

    static void install(LibraryMenuServices services);
    static void resetForTesting();
    static std::shared_ptr<const LibraryMenuServices> current();
};

}  // namespace tickora
