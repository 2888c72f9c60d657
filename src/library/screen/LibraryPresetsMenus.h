// The presets pane's two menus: the presets menu over the selected presets
// (or the loaded library preset when none is selected), shown by a preset
// row's long press and by the presets actions button, and the "New Preset"
// menu of the pane's "+". Also three commands the playlist item menu offers:
// whether the selected items all exist in the preset library, copying the
// missing ones into it under a "<playlist>" label, and showing or hiding
// items in the playlist's PDF. Main thread.
#pragma once

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

class LibraryChosenItems;
class LibraryFinding;
class LibraryPlaylistCommands;
class LibraryPlaylistMenus;
class LibraryPopups;

inline constexpr const char* kPresetsCountFormat = "%ld presets";
inline constexpr const char* kSharePresets = "Share";
inline constexpr const char* kRenamePreset = "Rename";
inline constexpr const char* kDuplicatePreset = "Duplicate";
inline constexpr const char* kEditTextNote = "Edit Text Note";
inline constexpr const char* kAddATextNote = "Add A Text Note";
inline constexpr const char* kRemoveSoundSet = "Remove Sound Set";
inline constexpr const char* kCurrentPlaylistNameFormat = "Current Playlist (%@)";
inline constexpr const char* kSelectAPlaylist = "Select a Playlist";
inline constexpr const char* kAddAutoTempoChangeEntry = "Add Auto Tempo Change";
inline constexpr const char* kBreakApartIntoBars = "Break Apart into Bars";
inline constexpr const char* kCopyPreset = "Copy Preset";
inline constexpr const char* kCopyPasteSubmenu = "Copy/Paste";
inline constexpr const char* kPasteAttributesEntry = "Paste Attributes";
inline constexpr const char* kCopiedPresetText =
    "Use Paste Attributes to paste selected features to other Presets or Playlist items.";
inline constexpr const char* kNewPresetMenuTitle = "New Preset";
inline constexpr const char* kNewRhythm = "New Rhythm";
inline constexpr const char* kNewSongLookup = "New Song Lookup";
inline constexpr const char* kNewTranscribe = "New Transcribe";
inline constexpr const char* kPresetAddTouchedEvent = "PresetAddTouched";
inline constexpr const char* kPresetsAddedToLibraryFormat = "%ld Presets added to Library";
inline constexpr const char* kPlaylistLabelFormat = "<%@>";

class LibraryPresetsMenus {
  public:
    LibraryPresetsMenus(LibraryScreenContext& context, LibraryChosenItems& chosen, LibraryPlaylistCommands& commands,
                        LibraryFinding& finding, LibraryPlaylistMenus& playlistMenus, LibraryPopups& popups)
        : c_(context),
          chosen_(chosen),
          commands_(commands),
          finding_(finding),
          playlistMenus_(playlistMenus),
          popups_(popups) {}

    MenuItem presetsMenu();
    MenuItem presetAddMenu();

    bool allSelectedItemsAreInPresetLibrary();
    void copyMissingToPresetLibrary();
    void selectedShouldShowInPDF(bool show);
    // The attachment picker's entry for a preset; `reload` runs after a file is attached or taken.
    std::optional<MenuItem> attachmentMenuForPreset(const Preset::Ptr& preset, std::function<void()> reload);
    // The sheet-music reader's entry for a preset, when it has one.
    static std::optional<MenuItem> sheetMusicChartAction(const Preset::Ptr& preset);

  private:
    void copyPreset(const Preset::Ptr& preset);
    LibraryScreenContext& c_;
    LibraryChosenItems& chosen_;
    LibraryPlaylistCommands& commands_;
    LibraryFinding& finding_;
    LibraryPlaylistMenus& playlistMenus_;
    LibraryPopups& popups_;
};

}  // namespace tickora
