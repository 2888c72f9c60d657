// What the library screen's model asks of its widget: the rows of the playlist
// table, the transport area (play button, percentage slider and its label, the
// tempo labels, the tap-to-start group), the loaded item's name and notes, tips
// and alerts. Every call defaults to nothing, so the model runs, and tests
// drive it, without a widget. Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/EyeNotesText.h"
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
    virtual void quickLookAttachedFile(const std::string& /*fileName*/) {}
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

    // ------------------------------------------------------------ the lists
    virtual void reloadPresetTableView() {}
    virtual void scrollToTopOrLoadedPreset() {}
    // The presets search bar's text and scope, kept while the screen is away.
    virtual std::string presetsSearchText() { return {}; }
    virtual std::int64_t presetsSearchScope() { return 0; }
    virtual void exitSearch() {}

    // ------------------------------------------------------------ layout and the transport area
    virtual void installGenericConstraints() {}
    // Presets above the playlist with the transport under it, or the transport at the right.
    virtual void tallLayout() {}
    virtual void wideLayout() {}
    // The percentage slider and its label, and the slider's distance from the tempo control's bottom.
    virtual void showTempoPercentageSlider(bool /*visible*/, double /*bottomOffset*/) {}
    // The transport layout re-arranges the buttons for the current orientation.
    virtual void updateTransportLayoutForCurrentOrientation() {}
    virtual void remakeTapTempoConstraints() {}
    virtual bool isTempoLockOn() { return false; }
    virtual void setTempoLockOn(bool /*on*/) {}
    virtual void dismissToolTip() {}
    virtual void unhighlightTransportButtons() {}
    // The transport button picker as a popover at the tempo control.
    virtual void presentButtonPicker(double /*width*/, double /*height*/) {}
    virtual void setScrollToBottomButtonAlpha(double /*alpha*/) {}

    // ------------------------------------------------------------ the eye-notes panel
    virtual bool isEyeNotesDisplayShown() { return false; }
    virtual void setLoadedPlaylistItemNameShown(bool /*shown*/) {}
    virtual void setPlaylistTableHidden(bool /*hidden*/) {}
    // The minimized strip's height; none: the panel takes what the stack gives it.
    virtual void setEyeNotesMinimizedHeight(std::optional<double> /*height*/) {}
    virtual void showEyeNotesText(const EyeNotesText& /*text*/) {}
    virtual void scrollEyeNotesToTop() {}
    // The desktop says "Click" where a touch screen says "Tap".
    virtual std::string replaceTapWithClickIfNeeded(const std::string& text) { return text; }
};

}  // namespace tickora
