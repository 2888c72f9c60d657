// The song player of songs from the music library (and, on the phone, the music
// catalogue): it finds the song by what it was given, queues it on the
// application music player, prepares it with timed retries and reports
// progress, readiness and failures through the SongProvider handlers.
//
// Look-up order: a library item handed over, then the library persistent id,
// then the catalogue store id. The desktop's music player cannot play store ids
// (MusicLibrary.h), so a song that only has one fails `load` at once with
// "Couldn't Find Song On Device", and the transcribe model falls back to a
// library look-up by title, artist and album (mediaItemFromSong).
//
// Retries: a failed prepare is tried again three times, a failed load-and-play
// twice, each one second later on the main queue (with a cancel token, so a
// released player schedules nothing more).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DispatchTimer.h"
#include "platform/Error.h"
#include "platform/musiclibrary/MusicLibrary.h"
#include "songs/model/SongProvider.h"
#include "songs/model/TranscribedSong.h"

namespace tickora {

class AppleMusicSongPlayer : public SongProvider, public std::enable_shared_from_this<AppleMusicSongPlayer> {
  public:
    static constexpr const char* kClearingTitle = "Non_Existant_Song_Name";
    static constexpr const char* kLoadingMessage = "Loading...";
    static constexpr const char* kCannotFindMessage = "Couldn't Find Song On Device";
    static constexpr const char* kLoadErrorPrefix = "Error loading song: ";
    static constexpr const char* kPrepareErrorPrefix = "'Prepare to play error'. Please try again:\n";
    static constexpr const char* kLoadAndPlayErrorPrefix =
        "Load and Play error. \nCheck you're online and try again.\n";
    static constexpr const char* kNoItemOrIDMessage = "No mediaItem or persistentID available";
    static constexpr int kPrepareRetries = 3;
    static constexpr int kLoadAndPlayRetries = 2;
    static constexpr double kRetryDelay = 1.0;

    // Where the library and the player come from; the program's own by default.
    struct Dependencies {
        std::shared_ptr<MusicLibrary> library;
        std::function<std::shared_ptr<SystemMusicPlayer>()> makePlayer;
    };

    // Runs load(); fails with its error (no handler is installed yet, so its
    // messages reach nobody).
    static Result<std::shared_ptr<AppleMusicSongPlayer>> create(std::optional<std::string> playbackStoreID,
                                                                std::optional<std::string> title,
                                                                std::optional<std::uint64_t> persistentID,
                                                                std::optional<MusicLibraryItem> mediaItem,
                                                                Dependencies dependencies = {});
    ~AppleMusicSongPlayer() override;

    // Clears the player and queues the song.
    Status load();

    std::optional<double> duration() override;
    float currentPosition() override;
    void seekTo(double seconds) override;
    void play() override;
    void pause() override;
    void setSpeed(float rate) override;
    bool isPlaying() override;
    bool canRealtimeScrub() const override { return false; }
    bool playerIsReady() const override { return playerIsReady_; }
    VideoPlayerType videoPlayerType() const override { return VideoPlayerType::none(); }

    // The first library song with the song's title, artist and album (each only
    // when the song has it), or none.
    static std::optional<MusicLibraryItem> mediaItemFromSong(const TranscribedSong& song,
                                                             MusicLibrary& library);
    static std::optional<MusicLibraryItem> mediaItemFromSong(const TranscribedSong& song);

    float speed() const { return speed_; }
    const std::optional<double>& specifiedLocation() const { return specifiedLocation_; }

  private:
    AppleMusicSongPlayer(std::optional<std::string> storeID, std::optional<std::string> title,
                         std::optional<std::uint64_t> persistentID, std::optional<MusicLibraryItem> mediaItem,
                         Dependencies dependencies);
    SystemMusicPlayer& player();
    void reportError(const std::string& message, bool stop);
    // Asks the player to prepare: on success `succeeded` runs on the main queue,
    // on failure `retry` runs a second later with one retry less, and with none
    // left the final message (the prefix and the failure's text) stops the screen.
    void prepare(int retries, void (AppleMusicSongPlayer::*retry)(int), const char* finalErrorPrefix,
                 std::function<void(AppleMusicSongPlayer&)> succeeded);
    void preparePlay(int retries);
    void loadAndPlay(int retries);
    void songDidLoad();
    void later(double seconds, std::function<void(AppleMusicSongPlayer&)> work);

    bool playerIsReady_ = false;
    bool actualSongIsLoaded_ = false;
    std::optional<std::string> title_;
    std::optional<std::string> playbackStoreID_;
    std::optional<std::uint64_t> persistentID_;
    std::optional<MusicLibraryItem> mediaItem_;
    float speed_ = 1.0f;
    std::optional<double> specifiedLocation_;
    Dependencies dependencies_;
    std::shared_ptr<SystemMusicPlayer> player_;
    std::vector<CancelToken> pending_;
};

}  // namespace tickora
