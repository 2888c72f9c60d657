// The menus of the library's two panes: the shared menu-button request by
// type (5 to 15; any other type has no menu) and the playlist title menu, whose
// entries depend on whether the loaded playlist has items and on the quick
// access. The entries that open other screens call the screen's operations,
// so a missing neighbour leaves its entry doing nothing. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

inline constexpr const char* kRenamePlaylist = "Rename Playlist";
inline constexpr const char* kDuplicatePlaylist = "Duplicate Playlist";
inline constexpr const char* kViewPracticeLog = "View Practice Log";
inline constexpr const char* kChangePlaylistSounds = "Change Playlist Sounds";
inline constexpr const char* kShuffle = "Shuffle";
inline constexpr const char* kEmailPlaylistAsText = "Email Playlist as Text";
inline constexpr const char* kPdfOfPlaylist = "PDF of Playlist";
inline constexpr const char* kTextSize = "Text Size";
inline constexpr const char* kAddToQuickAccess = "Add To Quick Access";
inline constexpr const char* kSharePlaylist = "Share Playlist";

class LibraryPaneMenus {
  public:
    explicit LibraryPaneMenus(LibraryScreenContext& context) : c_(context) {}

    std::optional<MenuItem> menuForType(std::int64_t type);
    MenuItem playlistTitleMenu();
    // The loaded playlist as a plain-text mail: its name as the subject, one
    // item a line as the body, both percent-encoded into a mailto: link.
    std::string mailLinkForLoadedPlaylist();

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
