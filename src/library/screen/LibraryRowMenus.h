// What a right-click or a long press on a row of the library's tables opens,
// and the item menu that the playlist actions button shows too: which menu
// each table offers, the selection it acts on (outside select mode the pressed
// row becomes the whole selection), the preview of a several-item selection,
// the playlist item menu with its entries in order and under their conditions,
// the website-link menu and the website editor's answer. The entries' work belongs to the chosen-items, playlist-command and
// presets-menu models. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"
#include "platform/ui/IndexPath.h"

namespace tickora {

class LibraryChosenItems;
class LibraryPlaylistCommands;
class LibraryPopups;
class LibraryPresetsMenus;

inline constexpr const char* kPresetsSelectedFormat = "%ld Presets selected";
inline constexpr const char* kItemsSelectedFormat = "%ld items selected";
inline constexpr const char* kRenameItem = "Rename";
inline constexpr const char* kSelectSectionContents = "Select Section Contents";
inline constexpr const char* kSelectRowEntry = "Select";
inline constexpr const char* kCopyItemFormat = "Copy Item%@";
inline constexpr const char* kAddToPresetLibrary = "Add To Preset Library";
inline constexpr const char* kPdfVisibility = "PDF Visibility";
inline constexpr const char* kShowInPdf = "Show";
inline constexpr const char* kHideInPdf = "Hide";
inline constexpr const char* kRepeatsMenuTitle = "Repeats";
inline constexpr const char* kChooseRepeats = "Choose Repeats";
inline constexpr const char* kLinkMenuTitle = "Link";
inline constexpr const char* kEditLink = "Edit Link";

// A row's context menu: its entries, built when the menu opens, and the text
// standing in for the row while several are chosen (empty: the row itself).
struct LibraryContextMenu {
    std::function<std::optional<MenuItem>()> actions;
    std::string multiItemPreview;
};

class LibraryRowMenus {
  public:
    LibraryRowMenus(LibraryScreenContext& context, LibraryChosenItems& chosen, LibraryPlaylistCommands& commands,
                    LibraryPresetsMenus& presetsMenus, LibraryPopups& popups)
        : c_(context), chosen_(chosen), commands_(commands), presetsMenus_(presetsMenus), popups_(popups) {}

    // Presets: the presets menu; the playlist: the item menu for rows of the
    // items section; nothing for other rows or tables.
    std::optional<LibraryContextMenu> contextMenuConfigurationForRowAtIndexPath(LibraryTable table,
                                                                               const std::optional<IndexPath>& indexPath);
    std::optional<LibraryContextMenu> menuForPresetAtIndexPath(const std::optional<IndexPath>& indexPath);
    LibraryContextMenu menuForPlaylistAtIndexPath(const IndexPath& indexPath);

    // The selection's item menu (the actions button).
    MenuItem playlistMenu() { return *playlistMenuTriggeredFromIndexPath(std::nullopt); }
    std::optional<MenuItem> playlistMenuTriggeredFromIndexPath(const std::optional<IndexPath>& indexPath);
    void selectSingleSetlistSongAtIndexPath(const IndexPath& indexPath);
    std::optional<MenuItem> menuEditWebsiteLinkForIndexPath(const IndexPath& indexPath);
    void handleEditWebsiteWithSetlistSong(const SetlistSong::Ptr& item);

  private:
    MenuItem deleteGroup();
    MenuItem copyPasteMenu(bool onlySections);
    MenuItem duplicateMenu(bool onlySections);
    void copyEntry();
    LibraryScreenContext& c_;
    LibraryChosenItems& chosen_;
    LibraryPlaylistCommands& commands_;
    LibraryPresetsMenus& presetsMenus_;
    LibraryPopups& popups_;
};

}  // namespace tickora
