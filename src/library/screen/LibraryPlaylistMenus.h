// The pull-down menus of the playlist pane and the flows they start that are
// not item edits: the pane's "…", back, notes, add, insert and duplicate menus,
// the notes panel's "…", the presets pane's "…" entries, and the playlist
// manager's "+" menu; new, polyrhythm and cover-band playlists, the song lookup
// into a playlist, transcribe presets for a playlist and the polyrhythm adder.
// Every menu is built afresh from the state of the moment each time it opens;
// an entry whose page is not installed shows disabled with the reason. The
// item edits themselves belong to the playlist commands and chosen items.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

class LibraryChosenItems;
class LibraryFinding;
class LibraryPlaylistCommands;
struct LibraryMenusViewPort;

inline constexpr const char* kSelectPresetsEntry = "Select";
inline constexpr const char* kFilterEntry = "Filter";
inline constexpr const char* kDoneEntry = "Done";
inline constexpr const char* kIntroductionPlaylistHint =
    "Create a New Playlist in the Library, then tap this button again and choose Edit to add items to it.";
inline constexpr const char* kExitEditMode = "Exit Edit Mode";
inline constexpr const char* kEditPlaylist = "Edit Playlist";
inline constexpr const char* kSelectItems = "Select Items";
inline constexpr const char* kHideItemNotes = "Hide Item Notes";
inline constexpr const char* kViewItemNotes = "View Item Notes";
inline constexpr const char* kSearchEntry = "Search";
inline constexpr const char* kFullScreenPlaylist = "Full Screen Playlist";
inline constexpr const char* kShowPreset = "Show Preset";
inline constexpr const char* kViewPlaylistNote = "View Playlist Note";
inline constexpr const char* kAddTextNoteToPlaylist = "Add Text Note to Playlist";
inline constexpr const char* kCloseNotes = "Close Notes";
inline constexpr const char* kEditNote = "Edit Note";
inline constexpr const char* kAddNote = "Add Note";
inline constexpr const char* kNotesTextSize = "Text Size";
inline constexpr const char* kAddMenuTitle = "Add";
inline constexpr const char* kSectionHeaderEntry = "Section Header";
inline constexpr const char* kExistingPresets = "Existing Presets";
inline constexpr const char* kRhythmBar = "Rhythm/Bar";
inline constexpr const char* kRepeatsSubmenu = "Repeats";
inline constexpr const char* kRepeatStart = "Repeat Start";
inline constexpr const char* kRepeatEnd = "Repeat End";
inline constexpr const char* kAlternateEnding = "Alternate Ending";
inline constexpr const char* kDurationCalculation = "Duration Calculation";
inline constexpr const char* kSongLookupEntry = "Song Lookup";
inline constexpr const char* kTranscribeEntry = "Transcribe";
inline constexpr const char* kPolyrhythmEntry = "Polyrhythm";
inline constexpr const char* kNestedTuplet = "Nested Tuplet";
inline constexpr const char* kVideoOrWebsite = "Video or Website";
inline constexpr const char* kFileAttachment = "File Attachment";
inline constexpr const char* kInsertSelectModeHint = "Disable Select Mode to Insert items";
inline constexpr const char* kInsertMenuTitle = "Insert";
inline constexpr const char* kInsertContentsOfAPlaylist = "Insert Contents of a Playlist";
inline constexpr const char* kInsertCopiedItems = "Insert Copied Items";
inline constexpr const char* kInsertCopiedPreset = "Insert Copied Preset";
inline constexpr const char* kInsertLinksToPlaylists = "Insert Links to Playlists";
inline constexpr const char* kDuplicateMenuTitle = "Duplicate";
inline constexpr const char* kNothingSelectedHint = "Nothing selected";
inline constexpr const char* kNewPlaylistEntry = "New Playlist";
inline constexpr const char* kNewPolyrhythmPlaylist = "New Polyrhythm Playlist";
inline constexpr const char* kNewCoverbandPlaylist = "New Coverband Playlist";
inline constexpr const char* kBrowseExamples = "Browse Examples";
inline constexpr const char* kCoversSetlist = "Covers Setlist";
inline constexpr const char* kEmptyPolyrhythmPlaylist = "Empty Polyrhythm Playlist";
inline constexpr const char* kPolyrhythmPlaylistNameFormat = "%ld v %ld Polyrhythm";
inline constexpr const char* kTrainerSuffix = " - Trainer";
inline constexpr const char* kRangeSuffix = " - Range";
// Why an entry is greyed out.
inline constexpr const char* kNotInstalledReason = "Not available in this version";
inline constexpr const char* kSelectItemsFirstReason = "Select items first";
inline constexpr const char* kLeaveSelectModeReason = "Leave select mode first";
inline constexpr const char* kCreatePlaylistFirstReason = "Create a playlist first";

class LibraryPlaylistMenus {
  public:
    LibraryPlaylistMenus(LibraryScreenContext& context, LibraryMenusViewPort*& view, LibraryChosenItems& chosen,
                         LibraryPlaylistCommands& commands, LibraryFinding& finding)
        : c_(context), view_(view), chosen_(chosen), commands_(commands), finding_(finding) {}

    // ------------------------------------------------------------ the menus by type
    MenuItem presetEllipsisMenu();                 // 5: the pane's own entries (the widget adds the sorts)
    MenuItem playlistEllipsisButtonMenu();         // 8
    MenuItem playlistBackButtonMenu();             // 9
    MenuItem playlistNotesDisplayEllipsisMenu();   // 10
    MenuItem playlistNotesMenu();                  // 11
    MenuItem playlistAddItemButtonMenu();          // 12
    MenuItem playlistInsertItemMenu();             // 13
    MenuItem playlistDuplicateMenu();              // 14
    // The playlist manager's "+": the completion follows the first three entries.
    MenuItem playlistAddButtonMenuWithCompletion(std::function<void()> completion);
    std::optional<MenuItem> optionalToggleFullScreenPlaylistAction();

    // The back button opens the back menu while links were followed, else a
    // tap opens the playlist manager.
    bool playlistBackButtonHasMenu();
    void playlistBackButtonTouched();

    // ------------------------------------------------------------ flows
    void createCoverbandSetlist(std::function<void()> completion);
    void newPolyrhythmPlaylist() { newPolyrhythmPlaylistWithCompletion(nullptr); }
    void newPolyrhythmPlaylistWithCompletion(std::function<void()> completion);
    void showSongLookup(const Setlist::Ptr& playlist) { showSongLookup(playlist, nullptr); }
    void showSongLookup(const Setlist::Ptr& playlist, std::function<void()> completion);
    MenuItem presetFromSongLookupAddingToPlaylist(const Setlist::Ptr& playlist, const std::optional<std::string>& title);
    MenuItem transcribePresetAddingToPlaylist(const Setlist::Ptr& playlist, const std::string& title);
    void showPolyrhythmAdderWithPresetToEdit(const Preset::Ptr& preset, bool playlistMode, std::int64_t initialType);
    void showPolyrhythmAdderWithPresetToEdit(const Preset::Ptr& preset, bool playlistMode, const Setlist::Ptr& setlist,
                                             std::int64_t initialType, std::function<void()> completion);
    void editPolyrhythmForLoadedItem() { showPolyrhythmAdderWithPresetToEdit(c_.appData.currentlyLoadedPreset(), false, 0); }
    void refreshLoadedItem();
    void addSetlist();
    void insertAPlaylist();
    void insertLinkToAPlaylist();

    // The playlist name a finished polyrhythm gives an empty polyrhythm playlist.
    static std::string polyrhythmPlaylistName(std::int64_t baseRate, std::int64_t polyRate, std::int64_t creationType);

  private:
    std::int64_t loadedRow();
    bool quickAccessIsLoaded();
    MenuItem hint(const std::string& title, const std::string& reason);
    MenuItem eyeNotesToggle();
    // Deletes an empty playlist the user left; the default playlist takes the
    // loaded one's place.
    void deleteEmptyPlaylist(const Setlist::Ptr& playlist);
    Setlist::Ptr newPlaylistNamed(const std::string& name);
    // Loads the playlist, when it still exists, then runs `then`.
    std::function<void()> loadingWhenDone(const Setlist::Ptr& playlist, std::function<void()> then);

    LibraryScreenContext& c_;
    LibraryMenusViewPort*& view_;
    LibraryChosenItems& chosen_;
    LibraryPlaylistCommands& commands_;
    LibraryFinding& finding_;
};

}  // namespace tickora
