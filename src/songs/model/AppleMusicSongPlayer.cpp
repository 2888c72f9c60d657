/*
 * Plays library songs through the system music player. load empties the player, then posts a
 * main-queue task that queues the song from the item it was given, the persistent id or the store
 * id, in that order, and prepares it. prepare retries failures after kRetryDelay, and on success
 * songDidLoad marks the player ready once. play falls back to loadAndPlay when nothing is queued.
 * All deferred work goes through later, whose tasks hold a weak pointer, and the destructor
 * cancels the tokens of the delayed ones.
 */
#include "songs/model/AppleMusicSongPlayer.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "songs/model/TranscribeError.h"

namespace tickora {

namespace {

// A store id that reads as the whole number 0 ("0", "-00") names no song; any
// other text, numeric or not, is passed on as it is.
bool isZeroStoreID(const std::string& id) {
    // A leading sign is skipped. "0" and "-00" give true; "", "-" and "10" give false, the first
    // two because no digit follows.
    std::size_t start = (!id.empty() && (id[0] == '+' || id[0] == '-')) ? 1 : 0;
    if (start == id.size()) return false;
    return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(start), id.end(),
                       [](char c) { return c == '0'; });
}

}  // namespace

AppleMusicSongPlayer::AppleMusicSongPlayer(std::optional<std::string> storeID,
                                           std::optional<std::string> title,
                                           std::optional<std::uint64_t> persistentID,
                                           std::optional<MusicLibraryItem> mediaItem,
                                           Dependencies dependencies)
    : title_(std::move(title)),
      playbackStoreID_(std::move(storeID)),
      persistentID_(persistentID),
      mediaItem_(std::move(mediaItem)),
      dependencies_(std::move(dependencies)) {
    // Missing dependencies fall back to the shared library and the application player, and the
    // player itself is made only on first use, in player().
    if (!dependencies_.library) dependencies_.library = MusicLibrary::shared();
    if (!dependencies_.makePlayer)
        dependencies_.makePlayer = [] { return SystemMusicPlayer::applicationMusicPlayer(); };
}

Result<std::shared_ptr<AppleMusicSongPlayer>> AppleMusicSongPlayer::create(
    std::optional<std::string> playbackStoreID, std::optional<std::string> title,
    std::optional<std::uint64_t> persistentID, std::optional<MusicLibraryItem> mediaItem,
    Dependencies dependencies) {
    std::shared_ptr<AppleMusicSongPlayer> player(
        new AppleMusicSongPlayer(std::move(playbackStoreID), std::move(title), persistentID,
                                 std::move(mediaItem), std::move(dependencies)));
    if (const auto loaded = player->load(); !loaded.ok()) return loaded.error();
    return player;
}

AppleMusicSongPlayer::~AppleMusicSongPlayer() {
    // Only delayed tasks have tokens; zero-delay tasks are stopped by their weak pointer instead.
    for (const auto& token : pending_) token.cancel();
}

SystemMusicPlayer& AppleMusicSongPlayer::player() {
    if (!player_) player_ = dependencies_.makePlayer();
    return *player_;
}

void AppleMusicSongPlayer::reportError(const std::string& message, bool stop) {
    if (onError) onError(message, stop);
}

void AppleMusicSongPlayer::later(double seconds, std::function<void(AppleMusicSongPlayer&)> work) {
    std::weak_ptr<AppleMusicSongPlayer> weak = weak_from_this();
    auto task = [weak, work = std::move(work)] {
        if (auto self = weak.lock()) work(*self);
    };
    // A zero or negative delay posts a plain task with no token. For a real delay, tokens that
    // already report cancelled are pruned first, so the list does not keep growing.
    if (seconds <= 0) return DispatchQueue::main().async(std::move(task));
    std::erase_if(pending_, [](const CancelToken& token) { return token.isCancelled(); });
    pending_.push_back(asyncAfterCancellable(DispatchQueue::main(), seconds, std::move(task)));
}

Status AppleMusicSongPlayer::load() {
    // Empty the player first, so that nothing of an earlier song can play.
    player().setQueueWithQuery({.title = kClearingTitle});
    player().setNowPlayingItem(std::nullopt);
    player().stop();

    // The song is queued by a posted task, so load returns before anything has been queued.
    if (mediaItem_) {
        later(0, [item = *mediaItem_](AppleMusicSongPlayer& self) {
            self.player().setQueueWithItems({item});
            self.preparePlay(kPrepareRetries);
        });
        return {};
    }

    std::optional<Error> failure;
    // A persistent id of 0 counts as none, and an id is used only when the library finds an item
    // for it.
    if (!persistentID_ || *persistentID_ == 0) {
        failure = Error("", 0, kNoItemOrIDMessage);
    } else {
        const MusicLibraryQuery query{.persistentID = *persistentID_};
        if (!dependencies_.library->items(query).empty()) {
            later(0, [query](AppleMusicSongPlayer& self) {
                self.player().setQueueWithQuery(query);
                self.preparePlay(kPrepareRetries);
            });
            return {};
        }
        failure = TranscribeError::appleMusicSongForPersistentIDNotFound().asError();
    }
    // The library failure is reported with stop set before the store id is tried. A later prepare
    // success sends an empty message that replaces it.
    reportError(kLoadErrorPrefix + failure->localizedDescription, true);

    // No catalogue playback here: a store id the player cannot queue is as good
    // as none, and the caller's look-up by title decides.
    if (!playbackStoreID_ || isZeroStoreID(*playbackStoreID_) || !player().canQueueStoreIDs()) {
        reportError(kCannotFindMessage, true);
        // The error names the song by its title, or "Unknown" when there is none.
        return TranscribeError::cannotFindAudioFile(title_.value_or("Unknown")).asError();
    }
    later(0, [storeID = *playbackStoreID_](AppleMusicSongPlayer& self) {
        self.player().setQueueWithStoreIDs({storeID});
        self.preparePlay(kPrepareRetries);
    });
    return {};
}

void AppleMusicSongPlayer::prepare(int retries, void (AppleMusicSongPlayer::*retry)(int),
                                   const char* finalErrorPrefix,
                                   std::function<void(AppleMusicSongPlayer&)> succeeded) {
    std::weak_ptr<AppleMusicSongPlayer> weak = weak_from_this();
    // Trace for preparePlay(3): each failure runs it again with 2, then 1, then 0, so there are
    // four attempts in all. Each retry follows a "Loading..." message that does not stop the
    // screen. loadAndPlay(2) makes three attempts.
    player().prepareToPlay([weak, retries, retry, finalErrorPrefix, succeeded](Status status) {
        auto self = weak.lock();
        if (!self) return;
        if (status.ok()) {
            self->later(0, succeeded);
        } else if (retries >= 1) {
            self->later(0, [retries, retry](AppleMusicSongPlayer& player) {
                player.reportError(kLoadingMessage, false);
                player.later(kRetryDelay,
                             [retries, retry](AppleMusicSongPlayer& again) { (again.*retry)(retries - 1); });
            });
        } else {
            // The handler may be called from any thread; the model moves it to the main queue.
            self->reportError(finalErrorPrefix + status.error().localizedDescription, true);
        }
    });
}

void AppleMusicSongPlayer::preparePlay(int retries) {
    prepare(retries, &AppleMusicSongPlayer::preparePlay, kPrepareErrorPrefix,
            [](AppleMusicSongPlayer& player) {
                // An empty, non-stopping message clears any earlier loading or error text before
                // the song counts as loaded.
                player.reportError("", false);
                player.songDidLoad();
            });
}

void AppleMusicSongPlayer::songDidLoad() {
    // The guard is set before the now-playing check. So if the first call finds no item, the
    // player stays not ready, and later calls return here at once.
    if (actualSongIsLoaded_) return;
    actualSongIsLoaded_ = true;
    if (!player().nowPlayingItem()) {
        DevLog::write("£ Apple Music - songDidLoad BUT NO DURATION");
        return;
    }
    if (onPlayerIsReadyAndLoaded) onPlayerIsReadyAndLoaded();
    playerIsReady_ = true;
    specifiedLocation_ = 0;
    player().setCurrentPlaybackTime(0);
}

// Failures in load reach the handlers through reportError, so its result is not needed.
void AppleMusicSongPlayer::loadAndPlay(int retries) {
    (void)load();
    // Asked at once, before the tasks that load() posted have queued the song.
    prepare(retries, &AppleMusicSongPlayer::loadAndPlay, kLoadAndPlayErrorPrefix,
            [](AppleMusicSongPlayer& player) {
                player.play();
                player.reportError("", false);
            });
}

std::optional<double> AppleMusicSongPlayer::duration() {
    const auto item = player().nowPlayingItem();
    if (!item) return std::nullopt;
    return item->playbackDuration;
}

float AppleMusicSongPlayer::currentPosition() {
    // With no item the position reads as 0. Otherwise it moves only forward: after a seek to 30
    // with the player at 29.8, it reports 30.
    if (!player().nowPlayingItem()) return 0;
    const double time = player().currentPlaybackTime();
    if (specifiedLocation_ && time < *specifiedLocation_) return static_cast<float>(*specifiedLocation_);
    specifiedLocation_ = time;
    return static_cast<float>(time);
}

void AppleMusicSongPlayer::seekTo(double seconds) {
    specifiedLocation_ = seconds;
    player().setCurrentPlaybackTime(seconds);
}

void AppleMusicSongPlayer::play() {
    // With nothing queued, play loads again with two retries and plays once prepared. Otherwise
    // only the stored rate is set, and the handler is told isPlaying() as read back, not a fixed
    // true.
    if (!player().nowPlayingItem()) return loadAndPlay(kLoadAndPlayRetries);
    player().setCurrentPlaybackRate(speed_);
    if (onPlaybackStateChanged) onPlaybackStateChanged(isPlaying());
}

void AppleMusicSongPlayer::pause() {
    player().pause();
    if (onPlaybackStateChanged) onPlaybackStateChanged(isPlaying());
    specifiedLocation_.reset();
}

void AppleMusicSongPlayer::setSpeed(float rate) {
    speed_ = rate;
    // While not playing, the rate is only stored for the next play().
    if (player().playbackState() == SystemMusicPlayer::PlaybackState::playing)
        player().setCurrentPlaybackRate(rate);
}

bool AppleMusicSongPlayer::isPlaying() {
    if (!player().nowPlayingItem()) return false;
    const auto state = player().playbackState();
    // Seeking forward still counts as playing.
    return state == SystemMusicPlayer::PlaybackState::playing ||
           state == SystemMusicPlayer::PlaybackState::seekingForward;
}

std::optional<MusicLibraryItem> AppleMusicSongPlayer::mediaItemFromSong(const TranscribedSong& song,
                                                                        MusicLibrary& library) {
    const MusicLibraryQuery query{
        .title = song.mediaTitle, .artist = song.artist, .albumTitle = song.albumTitle};
    // When several items match, the first one the library returns is used.
    auto items = library.items(query);
    if (items.empty()) return std::nullopt;
    return items.front();
}

std::optional<MusicLibraryItem> AppleMusicSongPlayer::mediaItemFromSong(const TranscribedSong& song) {
    return mediaItemFromSong(song, *MusicLibrary::shared());
}

}  // namespace tickora
