// The music library and the application's music player as the song players of
// the transcribe workspace see them. On a desktop the library is the user's
// music folder (MusicFolderLibrary) and the player plays its files through the
// media layer (MusicFolderPlayer); tests put fakes behind these interfaces.
//
// A catalogue song (a store id) cannot be played here: there is no catalogue
// service on the desktop, so a player says so through canQueueStoreIDs() and
// the caller takes its "song not on this device" path at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

struct MusicLibraryItem {
    // Stable across runs while the file keeps its place in the folder; never 0.
    std::uint64_t persistentID = 0;
    std::string title = {};
    std::string artist = {};
    std::string albumTitle = {};
    // Seconds.
    double playbackDuration = 0;
    std::filesystem::path file = {};

    friend bool operator==(const MusicLibraryItem&, const MusicLibraryItem&) = default;
};

// Filters that must all hold (each an exact, case-sensitive equality); none set
// matches every song.
struct MusicLibraryQuery {
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> artist = std::nullopt;
    std::optional<std::string> albumTitle = std::nullopt;
    std::optional<std::uint64_t> persistentID = std::nullopt;

    bool matches(const MusicLibraryItem& item) const;
};

class MusicLibrary {
  public:
    virtual ~MusicLibrary() = default;
    // The songs that match, in the library's own order.
    virtual std::vector<MusicLibraryItem> items(const MusicLibraryQuery& query) = 0;

    // The library of the running program (the music folder unless replaced).
    static std::shared_ptr<MusicLibrary> shared();
    // Null restores the music folder.
    static void setShared(std::shared_ptr<MusicLibrary> library);
};

// The application's own music player: one queue, one current item.
class SystemMusicPlayer {
  public:
    enum class PlaybackState { stopped, playing, paused, interrupted, seekingForward, seekingBackward };
    using PrepareCompletion = std::function<void(Status)>;

    virtual ~SystemMusicPlayer() = default;

    virtual void setQueueWithQuery(const MusicLibraryQuery& query) = 0;
    virtual void setQueueWithItems(const std::vector<MusicLibraryItem>& items) = 0;
    virtual bool canQueueStoreIDs() const = 0;
    virtual void setQueueWithStoreIDs(const std::vector<std::string>& storeIDs) = 0;

    virtual std::optional<MusicLibraryItem> nowPlayingItem() const = 0;
    virtual void setNowPlayingItem(std::optional<MusicLibraryItem> item) = 0;
    // Loads the queue's current item; the completion may run on any thread.
    virtual void prepareToPlay(PrepareCompletion completion) = 0;

    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual PlaybackState playbackState() const = 0;
    virtual double currentPlaybackTime() const = 0;
    virtual void setCurrentPlaybackTime(double seconds) = 0;
    // A rate above 0 plays at that rate.
    virtual void setCurrentPlaybackRate(float rate) = 0;

    // A new player of the running program (over the music folder unless replaced).
    static std::shared_ptr<SystemMusicPlayer> applicationMusicPlayer();
    // Tests: what applicationMusicPlayer() makes; null restores the folder player.
    static void setFactory(std::function<std::shared_ptr<SystemMusicPlayer>()> factory);
};

}  // namespace tickora
