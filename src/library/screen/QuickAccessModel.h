// The quick access in the library: its menu, new playlists and quick accesses
// by name, adding the loaded playlist to it, stepping to its next playlist,
// and the strip of cards above the loaded playlist (one card per playlist it
// links to and a last card that edits the list). The working quick access and
// its list belong to `AppData`; this model only reads and asks. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "main/state/MenuDescription.h"

namespace tickora {

inline constexpr const char* kQuickAccessMenuTitle = "Quick Access";
inline constexpr const char* kCollapseQuickAccess = "Collapse Quick Access";
inline constexpr const char* kViewEditContents = "View/Edit contents";
inline constexpr const char* kAddLinkToCurrentPlaylist = "Add Link to Current Playlist";
inline constexpr const char* kUseCurrentPlaylistAsQuickAccess = "Use Current Playlist As Quick Access";
inline constexpr const char* kNewQuickAccess = "New Quick Access";
inline constexpr const char* kLoadAQuickAccess = "Load a Quick Access";
inline constexpr const char* kEnterNameForQuickAccess = "Enter name for Quick Access";
inline constexpr const char* kEnterNameForPlaylist = "Enter name for Playlist";
inline constexpr const char* kWhoops = "Whoops";
inline constexpr const char* kForgotName = "You forgot to add a name";
inline constexpr const char* kQuickAccessPlaylistsTitle = "Quick Access Playlists";
inline constexpr const char* kQuickAccessExplained =
    "A Quick Access Playlist is a collection of links to other Playlists for quick loading. You can Create, Edit, "
    "and Load them with the ... button.";
inline constexpr const char* kShowMe = "Show Me";
inline constexpr const char* kTipEditQuickAccess = "Tap here to Edit or create Quick Access Playlists";
inline constexpr const char* kPlaylistAdded = "Playlist Added";
inline constexpr const char* kAddedToCurrentQuickAccess = "%@ added to current Quick Access";
// The strip's cards.
inline constexpr const char* kCardTitle = " %ld. %@ ";
inline constexpr const char* kItemRemoved = "Item Removed";
inline constexpr const char* kTapToLoad = "Tap to Load";
inline constexpr const char* kLastCardTitle = "---";
inline constexpr const char* kTapToEdit = "Tap to Edit";
inline constexpr const char* kSaveQuickAccess = "Save Quick Access";
inline constexpr const char* kEnterAName = "Enter A Name";
inline constexpr const char* kSaved = "Saved";
inline constexpr const char* kQuickAccessSaved = "\u26A1\uFE0FQuick Access has been saved";

class QuickAccessModel {
  public:
    static constexpr double kScrollToStripDelay = 0.5;
    static constexpr double kNewPlaylistDelay = 0.3;
    static constexpr double kStripFollowDelay = 0.1;
    static constexpr double kStripAppearDelay = 0.2;

    explicit QuickAccessModel(LibraryScreenContext& context) : c_(context) {}

    MenuItem quickAccessMenu();
    void editQuickAccess();
    void addLoadedSetlistToCurrentQuickAccess();
    // The strip's edit card: what a quick access is, and "Show Me" points at its button.
    void emptyQuickAccessItemTapped();

    // The name a new playlist gets: "⚡️" put in front for a quick access when
    // it lacks it; none for an empty name or the mark alone.
    static std::optional<std::string> nameForNewPlaylist(const std::string& entered, bool isQuickAccess);
    // Asks for the name, then makes the playlist and loads it. A caller that
    // gives `completion` (the playlists library's "+") loads it its own way: an
    // ordinary playlist then runs the completion once it is made, instead of
    // being loaded here.
    void createANewPlaylistIsQuickAccess(bool isQuickAccess, std::function<void()> completion = {});
    // The name alert's answer: refuses an empty name with "Whoops" (whose OK
    // asks again, without the completion) and answers null; else makes the playlist.
    Setlist::Ptr createPlaylistNamed(const std::string& entered, bool isQuickAccess,
                                     std::function<void()> completion = {});

    // Asks for a name, then keeps a hidden copy of the working quick access
    // under it (the working one takes the name too).
    void saveQuickAccessToPlaylist();
    // The copy, or none (refused with "Whoops") for an empty name or "⚡️" alone.
    Setlist::Ptr saveQuickAccessNamed(const std::string& entered);
    bool quickAccessIsSameContentsAndOrder();
    std::int64_t indexOfCurrentlyLoadedQuickAccessPlaylist();
    // The next playlist of the list (the first when the loaded one is not in
    // it); nothing at the end.
    void loadNextQuickAccessPlaylist();

    // ------------------------------------------------------------ the strip
    struct Card {
        std::string title;
        std::string subtitle;
    };
    std::int64_t numberOfCards();
    Card cardAt(std::int64_t index);
    void didSelectCard(std::int64_t index);
    // The offset the strip starts at when its row comes into view.
    double stripOffsetWhenShown();
    // The row left the screen with the strip at `offset`.
    void stripDidEndDisplaying(double offset);

  private:
    LibraryScreenContext& c_;
};

}  // namespace tickora
