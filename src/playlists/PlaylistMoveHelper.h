// Moving chosen playlist items into another playlist: the "Move" menu offers the
// playlists the user came from by links ("Parent Playlists"), those the current
// one links to ("Child Playlists") and the full chooser; after a move a banner
// offers to open the destination. Stateless; main thread.
//
// The banner belongs to the inbox-and-tips subsystem, which installs how it is
// shown (setBannerPresenter); until then a move shows none and still completes.
// The menu itself is built in views/PlaylistMoveMenu.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class Menu;
class Setlist;
class SetlistSong;

class PlaylistMoveHelper {
  public:
    using Items = std::vector<std::shared_ptr<SetlistSong>>;
    using Playlists = std::vector<std::shared_ptr<Setlist>>;

    static constexpr const char* kMenuTitle = "Move";
    static constexpr const char* kParentPlaylists = "Parent Playlists";
    static constexpr const char* kChildPlaylists = "Child Playlists";
    static constexpr const char* kChooseAPlaylist = "Choose a Playlist";
    static constexpr const char* kUnnamedSetlist = "Unnamed Setlist";
    static constexpr const char* kBannerTitle = "Presets Moved";
    static constexpr const char* kBannerSubtitle = "Tap to open destination";
    static constexpr const char* kBannerSymbol = "list.number";
    static constexpr double kBannerDelay = 0.4;
    static constexpr double kBannerDuration = 5.0;

    struct Banner {
        std::string title;
        std::string subtitle;
        std::string systemImageName;
        double delayShowing = 0;
        double autoDismissAfter = 0;
        std::function<void()> tapAction;
    };
    using BannerPresenter = std::function<void(const Banner&)>;
    static void setBannerPresenter(BannerPresenter presenter);

    // The link back-history's playlists that still exist, without `current`.
    static Playlists parentPlaylistsExcluding(const Setlist& current);
    // The playlists `current` links to, without itself.
    static Playlists childPlaylistsOf(const Setlist& current);
    static std::string titleFor(const Setlist& playlist);

    // Appends the items, in the order given, to the destination; unsaved.
    static void moveSongs(const Items& items, const std::shared_ptr<Setlist>& destination);
    static void showBannerForDestinationWithLoadDestinationSetlist(std::function<void()> loadDestination);
    // moveSongs, the banner, then moveComplete: what each menu entry does.
    static void moveSongsFromMenu(const Items& items, const std::shared_ptr<Setlist>& destination,
                                  const std::function<void(const std::shared_ptr<Setlist>&)>& loadDestination,
                                  const std::function<void()>& moveComplete);
};

}  // namespace tickora
