// The playlists the user came from by following playlist links, most recent
// first, so the library screen can go back one step (a swipe) or to any of them
// (the back button's menu). In memory only: empty at every launch. One entry per
// creation date; the default and import playlists are never recorded. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace tickora {

class Menu;
class Setlist;

class PlaylistLinkHistory {
  public:
    struct Entry {
        Date dateCreated;
        std::string name;  // as it was when recorded
    };
    using LoadWithDate = std::function<void(Date)>;
    using ShowAllPlaylists = std::function<void()>;

    static constexpr const char* kBackMenuTitle = "Back";
    static constexpr const char* kLibraryActionTitle = "Playlists Library";
    static constexpr const char* kLibraryActionImage = "books.vertical.fill";

    static PlaylistLinkHistory& shared();

    const std::vector<Entry>& playlists() const { return playlists_; }
    // The recorded playlists that still exist in the view context, most recent first.
    std::vector<std::shared_ptr<Setlist>> parentPlaylists() const;
    void updatePlaylistWithDate(Date dateCreated, const std::string& name);
    void addSetlistToRecents(const Setlist& playlist);
    void removeFromList(const Setlist& playlist);
    // Removes entries 0 to `position` inclusive; nothing when it is past the end.
    void removePlaylistsWithUpTo(std::size_t position);
    bool hasRecentItems() const { return !playlists_.empty(); }
    void clearHistory() { playlists_.clear(); }
    // One step back, or the playlist library when there is nowhere to go.
    void backWithLoadWithDate(const LoadWithDate& load, const ShowAllPlaylists& showAll);

  private:
    void removeDate(Date date);
    std::vector<Entry> playlists_;
};

}  // namespace tickora
