// Select mode and playlist edit mode of the library: entering and leaving them,
// the selections they keep, the controls that follow them (the control panel's
// two button groups, the action bars, the add buttons), the tips on entering
// edit mode, and the finish steps of the preset, item and settings editors.
// Both modes are process-wide flags of `TKState`; this model only changes them
// and tells the widget what follows. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "library/screen/LibraryScreenContext.h"
#include "library/screen/PlaylistControlPanel.h"

namespace tickora {

inline constexpr const char* kTipIntroductionCantBeEdited =
    "Tap here to create or load a Playlist\n(the Default Playlist can't be edited)";

class LibraryModes {
  public:
    static constexpr double kIntroTipSeconds = 5.0;
    static constexpr double kEditButtonsTipDelay = 0.02;
    static constexpr double kEditButtonsTipSeconds = 7.0;
    static constexpr double kReselectDelay = 0.1;

    explicit LibraryModes(LibraryScreenContext& context) : c_(context) {}

    void selectAppropriatePreset();
    void editTouched();
    void enterPresetSelectModeAndSelectPreset(const Preset::Ptr& preset);
    void exitSelectMode();
    void togglePlaylistEditMode();
    void exitPlaylistEditMode();
    void showTipAboutPlaylistEditButtons();
    // Works out the strip and hands it to the widget.
    void updatePlaylistControlPanel();
    PlaylistControlPanel playlistControlPanel();

    // The editors' finish steps.
    void editPresetDidFinish();
    void editPlaylistSettingsDidFinish();
    // The settings panel of the loaded playlist (the strip's gear, the settings
    // row, the auto-advance alert's "Take Me There").
    void editSetlist();
    void editSetlistSongDidFinish();

  private:
    void loadFirstSoloedItem();
    LibraryScreenContext& c_;
};

}  // namespace tickora
