// What the library screen's model asks of its widget: the rows of the playlist
// table, the transport area (play button, percentage slider and its label, the
// tempo labels, the tap-to-start group), the loaded item's name and notes, tips
// and alerts. Every call defaults to nothing, so the model runs, and tests
// drive it, without a widget. Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/state/AppDataServices.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

class TempoEntryModel;

// Where a tip points from.
enum class LibraryTipAnchor { startStopButton, backButton, playlistEditModeButton };

// How a keypad page is shown: its title, its size and whether it may be a popover.
struct LibraryKeypadPresentation {
    std::string title;
    double width = 320.0;
    double height = 480.0;
    bool preferPopover = false;
    bool embedInNavigationController = false;
    bool fromTempoControl = false;
};

class LibraryViewPort {
  public:
    virtual ~LibraryViewPort() = default;

    // ------------------------------------------------------------ the playlist table
    virtual void selectSetlistRow(std::int64_t /*row*/) {}
    // Scrolls so that the row sits `rowsAbove` rows below the top.
    virtual void scrollSetlistRowIntoPlace(std::int64_t /*row*/, std::int64_t /*rowsAbove*/,
                                           bool /*forceAnimated*/) {}
    virtual void reloadSetlistTableView() {}
    virtual void refreshPlaylistView() {}
    virtual void clearPresetSelection() {}
    virtual void flashCellsForSetlistSongs(const std::vector<SetlistSong::Ptr>& /*items*/) {}

    // ------------------------------------------------------------ the transport area
    virtual void updatePlayButtonImage() {}
    virtual void setTempoPercentageSliderValue(float /*value*/) {}
    virtual void setTempoPercentageSliderTapEnabled(bool /*enabled*/) {}
    virtual void setTempoPercentageLabel(const std::string& /*text*/) {}
    // The percentage slider and the tempo control are part of the transport's
    // chosen buttons; hidden ones are not used.
    virtual bool isTempoPercentageSliderVisible() { return true; }
    virtual bool isTempoControlVisible() { return true; }
    // The tempo labels' text and whether they show the overridden colour.
    virtual void setTempoLabels(const std::string& /*text*/, bool /*overridden*/) {}
    // The tap-to-start group: the reveal button with its label, or the finger
    // overlay when the tempo control is hidden; all hidden for other items.
    virtual void setTapToStartButtons(bool /*revealButton*/, bool /*fingerOverlay*/) {}
    virtual void setTapTempoGroupVisible(bool /*visible*/) {}
    virtual void flashTapToStartButton() {}

    // ------------------------------------------------------------ the loaded item
    virtual void setLoadedPlaylistItemName(const std::string& /*text*/) {}
    virtual void displaySetlistSongNotes(const SetlistSong::Ptr& /*item*/) {}
    virtual void quickLookAttachedFile(const std::string& /*fileName*/) {}
    virtual void resizeEyeNotesToType(std::int32_t /*size*/) {}
    virtual void loadPreset(const Preset::Ptr& /*preset*/) {}

    // ------------------------------------------------------------ tips, alerts and pages
    virtual void showToolTip(const std::string& /*text*/, LibraryTipAnchor /*anchor*/, double /*seconds*/) {}
    virtual void presentAlert(const std::string& /*title*/, const std::string& /*message*/,
                              std::vector<AlertChoice> /*actions*/) {}
    // Shows the playlist pane when only the metronome page is in view.
    virtual void showPlaylistIfHidden() {}
    virtual void presentKeypad(std::shared_ptr<TempoEntryModel> /*keypad*/,
                               const LibraryKeypadPresentation& /*how*/) {}
    virtual void dismissKeypad() {}
};

}  // namespace tickora
