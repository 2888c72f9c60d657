// What the library screen's model asks of its widget: the rows of the playlist
// table, the transport area (play button, percentage slider and its label, the
// tempo labels, the tap-to-start group), the loaded item's name and notes, tips
// and alerts. The library's widget answers every call; tests use one recording
// fake. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/screen/EyeNotesText.h"
#include "library/screen/PlaylistControlPanel.h"
#include "main/state/AppDataServices.h"
#include "main/state/TKState.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

class TempoEntryModel;

// Where a tip points from.
enum class LibraryTipAnchor { startStopButton, backButton, playlistEditModeButton, addPlaylistItemButton,
                              insertPlaylistItemButton,
                              playlistControlsStackView, editQuickAccessButton, playlistSettingsRow,
                              presetAddButton };

// The screen's two tables.
enum class LibraryTable { presets, playlist };

// A banner that points out a preset's extra content; a tap runs the action.
struct LibraryBanner {
    std::string presetName;
    std::string suffixText;
    std::string systemImageName;
    std::function<void()> tapAction;
};

// An alert action with its look.
struct LibraryAlertAction {
    enum class Style { normal, cancel, destructive };
    std::string title;
    Style style = Style::normal;
    std::function<void()> handler;
};

// How a keypad page is shown: its title, its size and whether it may be a popover.
struct LibraryKeypadPresentation {
    std::string title;
    double width = 320.0;
    double height = 480.0;
    bool preferPopover = false;
    bool embedInNavigationController = false;
    bool fromTempoControl = false;
};

// What the navigation bar shows over a pane: page 2 (presets: the title
// "Library", help, plus and ellipsis) or page 6 (the playlist: back, the title
// menu, ellipsis and help, no title).
struct LibraryNavBar {
    std::int64_t page = 2;
    std::string title;
    std::int64_t helpPage = 0;
    // The help page's key, which the coordinator opens.
    std::string helpKey;
    bool presetAddButtonEnabled = true;
};

class LibraryViewPort {
  public:
    virtual ~LibraryViewPort() = default;

    // ------------------------------------------------------------ the playlist table
    virtual void selectSetlistRow(std::int64_t row) = 0;
    // Scrolls so that the row sits `rowsAbove` rows below the top.
    virtual void scrollSetlistRowIntoPlace(std::int64_t row, std::int64_t rowsAbove,
                                           bool forceAnimated) = 0;
    virtual void reloadSetlistTableView() = 0;
    virtual void refreshPlaylistView() = 0;
    virtual void clearPresetSelection() = 0;
    virtual void flashCellsForSetlistSongs(const std::vector<SetlistSong::Ptr>& items) = 0;

    // ------------------------------------------------------------ both tables
    // Whether a table is in its editing state; at least while
    // `tableEditsInSelectMode` says so.
    virtual bool isTableEditing(LibraryTable table) = 0;
    // A table edits while select mode shows it (the presets table also while
    // presets are picked for the playlist).
    static bool tableEditsInSelectMode(LibraryTable table);
    virtual void selectRow(LibraryTable table, int section, int row, bool animated) = 0;
    virtual void deselectRow(LibraryTable table, int section, int row, bool animated) = 0;
    virtual bool isRowSelected(LibraryTable table, int section, int row) = 0;
    virtual void reloadRow(LibraryTable table, int section, int row) = 0;
    // Puts row `row - rowsAbove` (or row 0) at the top of the presets table.
    virtual void scrollPresetRowIntoPlace(int section, int row, std::int64_t rowsAbove, bool animated) = 0;
    // A drop target: the presets row lights up, the playlist row flashes.
    virtual void highlightDropRow(LibraryTable table, int section, int row, bool on) = 0;
    virtual void showBanner(const LibraryBanner& banner) = 0;
    // Alerts whose actions have a look of their own, in the order given.
    virtual void presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                                    std::vector<LibraryAlertAction> actions) = 0;
    // Pages of the neighbours, opened by the widget through the coordinator.
    virtual void openHelpPage(const std::string& page) = 0;
    virtual bool isGettingStartedURL(const std::string& address) = 0;
    virtual void openGettingStartedWebpage() = 0;
    // The select-mode toolbar's actions button ("Actions (n)" opens its menu,
    // "Select All" selects) and the selected presets' total length.
    virtual void setActionButton(const std::string& title, bool opensMenu, const std::string& totalLength) = 0;
    virtual void showWebsite(const std::string& address) = 0;
    virtual void showYouTubeVideo(const std::string& code) = 0;
    // The main screen's preview of an attached document.
    virtual void showQuickLook(bool show, const std::string& fileName) = 0;
    virtual void presetDetailPages(const Preset::Ptr& preset, const SetlistSong::Ptr& item) = 0;
    virtual void showSetlistSongEditPage(const SetlistSong::Ptr& item, int row) = 0;
    virtual void showRepeatPicker(const std::vector<SetlistSong::Ptr>& items, int row) = 0;
    // The text editor over a note; the completion gets the text and which note was edited.
    virtual void showTextEditor(const std::string& title, const std::string& text,
                                const std::optional<std::string>& overriddenText, const std::string& placeholder,
                                std::function<void(const std::string&, std::int64_t)> completion) = 0;

    // ------------------------------------------------------------ the transport area
    virtual void updatePlayButtonImage() = 0;
    virtual void setTempoPercentageSliderValue(float value) = 0;
    virtual void setTempoPercentageSliderTapEnabled(bool enabled) = 0;
    virtual void setTempoPercentageLabel(const std::string& text) = 0;
    // The percentage slider and the tempo control are part of the transport's
    // chosen buttons; hidden ones are not used.
    virtual bool isTempoPercentageSliderVisible() = 0;
    virtual bool isTempoControlVisible() = 0;
    // The tempo labels' text and whether they show the overridden colour.
    virtual void setTempoLabels(const std::string& text, bool overridden) = 0;
    // The tap-to-start group: the reveal button with its label, or the finger
    // overlay when the tempo control is hidden; all hidden for other items.
    virtual void setTapToStartButtons(bool revealButton, bool fingerOverlay) = 0;
    virtual void setTapTempoGroupVisible(bool visible) = 0;
    virtual void flashTapToStartButton() = 0;

    // ------------------------------------------------------------ the loaded item
    virtual void setLoadedPlaylistItemName(const std::string& text) = 0;
    virtual void quickLookAttachedFile(const std::string& fileName) = 0;
    virtual void loadPreset(const Preset::Ptr& preset) = 0;

    // ------------------------------------------------------------ tips, alerts and pages
    virtual void showToolTip(const std::string& text, LibraryTipAnchor anchor, double seconds) = 0;
    // The main screen's heads-up display without an OK button, shown after `afterDelay`.
    virtual void showInfoHUD(const std::string& title, const std::string& description, double displayTime,
                             double afterDelay) = 0;
    // The transport's buttons and size as the playlist keeps them.
    virtual void updateTransportLayoutWithSetlistConfig(const std::shared_ptr<Setlist>& setlist) = 0;
    // The title button over the playlist pane.
    virtual void setPlaylistTitle(const std::string& title) = 0;
    // An alert with one name field (pre-filled), "Save" and "Cancel"; Save hands the text over.
    virtual void presentNameAlert(const std::string& title, const std::string& prefill,
                                  std::function<void(const std::string&)> save) = 0;
    // The select and edit modes: drops onto the tables, the tables' editing
    // state, the action bars sliding in or out, the control strip.
    virtual void setDropSupportEnabled(bool enabled) = 0;
    virtual void setTableEditing(LibraryTable table, bool editing) = 0;
    virtual void showActionToolBar(bool show) = 0;
    virtual void showAddPresetsToPlaylistActionBar(bool show) = 0;
    // The add-presets bar's title: the playlist's item count and length.
    virtual void setAddPresetsToPlaylistTitle(const std::string& title) = 0;
    virtual void setPlaylistControlPanel(const PlaylistControlPanel& panel) = 0;
    // The quick-access strip: centre a card, or read the list again.
    virtual void scrollQuickAccessStripTo(std::int64_t card) = 0;
    virtual void reloadQuickAccessStrip() = 0;
    // A short message in its own alert with one OK.
    virtual void showMessage(const std::string& message) = 0;
    virtual void presentAlert(const std::string& title, const std::string& message,
                              std::vector<AlertChoice> actions) = 0;
    // The presets pane in the library.
    virtual void showPresetsPane() = 0;
    virtual void showPlaylistPane() = 0;
    // Shows the playlist pane when only the metronome page is in view.
    virtual void showPlaylistIfHidden() = 0;
    virtual void presentKeypad(std::shared_ptr<TempoEntryModel> keypad,
                               const LibraryKeypadPresentation& how) = 0;
    virtual void dismissKeypad() = 0;

    // ------------------------------------------------------------ the lists
    virtual void reloadPresetTableView() = 0;
    virtual void scrollToTopOrLoadedPreset() = 0;
    // The presets search bar's text and scope, kept while the screen is away.
    virtual std::string presetsSearchText() = 0;
    virtual std::int64_t presetsSearchScope() = 0;
    virtual void exitSearch() = 0;

    // ------------------------------------------------------------ layout and the transport area
    virtual void installGenericConstraints() = 0;
    // Presets above the playlist with the transport under it, or the transport at the right.
    virtual void tallLayout() = 0;
    virtual void wideLayout() = 0;
    // The percentage slider and its label, and the slider's distance from the tempo control's bottom.
    virtual void showTempoPercentageSlider(bool visible, double bottomOffset) = 0;
    // The transport layout re-arranges the buttons for the current orientation.
    virtual void updateTransportLayoutForCurrentOrientation() = 0;
    virtual void remakeTapTempoConstraints() = 0;
    virtual bool isTempoLockOn() = 0;
    virtual void setTempoLockOn(bool on) = 0;
    virtual void dismissToolTip() = 0;
    virtual void unhighlightTransportButtons() = 0;
    // The transport button picker as a popover at the tempo control.
    virtual void presentButtonPicker(double width, double height) = 0;
    virtual void setScrollToBottomButtonAlpha(double alpha) = 0;

    // ------------------------------------------------------------ the eye-notes panel
    virtual bool isEyeNotesDisplayShown() = 0;
    virtual void setLoadedPlaylistItemNameShown(bool shown) = 0;
    virtual void setPlaylistTableHidden(bool hidden) = 0;
    // The minimized strip's height; none: the panel takes what the stack gives it.
    virtual void setEyeNotesMinimizedHeight(std::optional<double> height) = 0;
    virtual void showEyeNotesText(const EyeNotesText& text) = 0;
    virtual void scrollEyeNotesToTop() = 0;
    // ------------------------------------------------------------ the panes' bars
    virtual void setupNavbar(const LibraryNavBar& bar) = 0;
    // The back button: the history's menu as its primary action, or (false) a
    // click that opens the playlists library.
    virtual void setBackButtonHasMenu(bool hasMenu) = 0;
    virtual bool isNavigationBarHidden() = 0;
    virtual void setNavigationBarHidden(bool hidden) = 0;
    // The notes panel shown or hidden (the model has set the state).
    virtual void setEyeNotesShown(bool shown) = 0;
    // The presets' actions button in the screen's coordinates (x, y, width, height), where sharing is anchored.
    virtual std::array<double, 4> presetActionsButtonRect() = 0;
    virtual std::array<double, 4> playlistTitleButtonRect() = 0;
    // Scrolls the quick-access row to the top of the playlist table.
    virtual void scrollToQuickAccessRow() = 0;
    // A name alert with a placeholder and its own action title; the action hands the text over.
    virtual void presentNameAlertWithAction(const std::string& title, const std::string& placeholder,
                                            const std::string& actionTitle,
                                            std::function<void(const std::string&)> save) = 0;

    // The desktop says "Click" where a touch screen says "Tap".
    virtual std::string replaceTapWithClickIfNeeded(const std::string& text) = 0;
};

inline bool LibraryViewPort::tableEditsInSelectMode(LibraryTable table) {
    if (table == LibraryTable::presets)
        return (TKState::isInLibrarySelectMode() && !TKState::isShowingPlaylist()) || TKState::isAddingPresetsToPlaylist();
    return TKState::isInLibrarySelectMode() && TKState::isShowingPlaylist();
}

}  // namespace tickora
