// What a tap on a row of the library's tables does in each mode of the screen:
// a preset row loads its preset, or picks it into the playlist at the insert
// row, or joins the selection of select mode; a playlist row loads its item
// (two taps within a second on the loaded item show the main screen), joins the
// selection, or opens the settings rows. Also the jump back after a stop, the
// action toolbar's title, and the flag that skips exactly one scroll on
// selection. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryTables.h"

namespace tickora {

inline constexpr const char* kActionsWithCount = "Actions (%ld)";
inline constexpr const char* kSelectAll = "Select All";
inline constexpr const char* kMorePresetsTitle = "More Presets";
inline constexpr const char* kGetPresets = "Get Presets";
inline constexpr const char* kTipCreateOrLoadPlaylist =
    "Tap here to create or load a Playlist\n(the Demo Playlist can't be edited)";
inline constexpr const char* kTipInsertLinks = "Use this button to insert links to other Playlists";
inline constexpr const char* kTipAddItems = "Use these buttons to add items to the Playlist.";
inline constexpr const char* kTipEnterEditMode = "Tap here to enter edit mode.";

class LibraryRowSelection {
  public:
    static constexpr double kDoubleTapSeconds = 1.0;
    // Help pages of the two system presets.
    static constexpr const char* kTrashHelpPage = "URL_HelpTrash";
    static constexpr const char* kArchiveHelpPage = "URL_HelpArchive";

    explicit LibraryRowSelection(LibraryScreenContext& context) : c_(context) {}

    // A website-link item is not selectable outside select and edit modes.
    bool willSelectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath);
    void didSelectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath);
    void didSelectPresetRowAtIndexPath(const IndexPath& indexPath);
    void didSelectSetlistRowAtIndexPath(const IndexPath& indexPath);
    void didDeselectRowAtIndexPath(LibraryTable table, const IndexPath& indexPath);
    void toggleSelectionOfSetlistRowAtIndexPath(const IndexPath& indexPath);
    // Enters select mode with an empty item selection, then takes the tap on the row, if any.
    void enterPlaylistSelectModeSelectingItemAtIndexPath(const std::optional<IndexPath>& indexPath);
    // Where to start filling a playlist, pointed at by a tip that suits the mode.
    void tipAboutHowToAddToPlaylist();
    // Picking presets for the playlist: stopped, sorted by name, on the presets pane.
    void addSongs();
    // An item cell's own tap.
    void myPlaylistTableViewSelectedWithRowIndex(std::int64_t row) { c_.state.mSetlistRowLastTapped = row; }

    // The playlist's jump after a stop: 1 top, 2 start of the section, 3 where playing started.
    void applyJumpActionAfterStop();

    // The action button's title for a number of selected items.
    struct ActionButton {
        std::string title;
        bool opensMenu = false;
    };
    static ActionButton configureActionButtonForSelectedCount(std::int64_t count);
    std::int64_t relevantSelectedCount() const;
    // The selected presets' total length, "(%@)", or nothing under a second.
    std::string totalLengthOfSelectedText() const;
    void updateActionToolbarButtonTitle();

    // Answers the flag and sets it again; one disable skips exactly one scroll.
    bool shouldScrollPlaylistWhenSelecting();
    void temporarilyDisableScrollWhenSelectPlaylistItem() {
        c_.state.mShouldScrollPlaylistWhenSelecting = false;
    }
    // Scrolls a row `rowsAbove` rows below the top, when the table holds it.
    void scrollTableViewToPutRowAtIndexPath(LibraryTable table, const IndexPath& indexPath,
                                            std::int64_t rowsAbove, bool animated);
    // "kNCselectedPlaylistItemsChanged", with no object.
    void postSelectedItemsChanged();

  private:
    bool tableIsEditing(LibraryTable table) { return c_.view->isTableEditing(table); }

    LibraryScreenContext& c_;
};

}  // namespace tickora
