/*
 * Plays the queue's first song through one MediaPlayer held at a time. prepareToPlay opens that
 * file, and once the player reports ready it records loadedFile_ and nowPlaying_. A later prepare
 * for the same loaded file reuses the open player. closeMedia drops the callbacks before releasing
 * the player. The object must be owned by a shared_ptr, since prepareToPlay takes weak_from_this.
 */
#include "platform/musiclibrary/MusicFolderPlayer.h"

#include "platform/DispatchQueue.h"

namespace tickora {

MusicFolderPlayer::MusicFolderPlayer(std::shared_ptr<MusicLibrary> library) : library_(std::move(library)) {}

MusicFolderPlayer::~MusicFolderPlayer() {
    closeMedia();
}

void MusicFolderPlayer::closeMedia() {
    if (!media_) return;
    // The callbacks are cleared first because mediaPlayer() hands out the shared_ptr; a player
    // kept alive elsewhere must no longer reach old completions.
    media_->onReadyToPlay = nullptr;
    media_->onFailed = nullptr;
    media_->pause();
    media_.reset();
    loadedFile_.reset();
}

void MusicFolderPlayer::setQueueWithQuery(const MusicLibraryQuery& query) {
    queue_ = library_ ? library_->items(query) : std::vector<MusicLibraryItem>();
}

void MusicFolderPlayer::setQueueWithItems(const std::vector<MusicLibraryItem>& items) {
    queue_ = items;
}

// Store ids are dropped, which leaves an empty queue; prepareToPlay then fails with
// kNothingToPlayMessage.
void MusicFolderPlayer::setQueueWithStoreIDs(const std::vector<std::string>&) {
    queue_.clear();
}

void MusicFolderPlayer::setNowPlayingItem(std::optional<MusicLibraryItem> item) {
    if (!item) closeMedia();
    nowPlaying_ = std::move(item);
}

void MusicFolderPlayer::prepareToPlay(PrepareCompletion completion) {
    // Results known at once are posted to the main queue instead of being called inside
    // prepareToPlay.
    auto later = [completion](Status status) {
        DispatchQueue::main().async([completion, status] { completion(status); });
    };
    if (queue_.empty()) return later(Error(kMusicFolderPlayerErrorDomain, 1, kNothingToPlayMessage));
    const MusicLibraryItem item = queue_.front();
    // loadedFile_ is set only when ready, so a prepare while an open is still pending opens the
    // file again.
    if (media_ && loadedFile_ == item.file) {
        nowPlaying_ = item;
        return later(Status());
    }
    closeMedia();
    auto media = MediaPlayer::make();
    if (!media.ok()) return later(media.error());
    media_ = media.value();
    // If the player is gone by the time the media is ready, the completion still runs but no state
    // is written.
    std::weak_ptr<MusicFolderPlayer> weak = weak_from_this();
    media_->onReadyToPlay = [weak, item, completion] {
        if (auto self = weak.lock()) {
            self->loadedFile_ = item.file;
            self->nowPlaying_ = item;
        }
        completion(Status());
    };
    media_->onFailed = [completion](const Error& error) { completion(error); };
    if (const auto opened = media_->open(item.file); !opened.ok()) {
        closeMedia();
        later(opened.error());
    }
}

void MusicFolderPlayer::stop() {
    if (!media_) return;
    media_->pause();
    media_->seek(0);
}

void MusicFolderPlayer::pause() {
    if (media_) media_->pause();
}

SystemMusicPlayer::PlaybackState MusicFolderPlayer::playbackState() const {
    // setNowPlayingItem(nullopt) closes the media, so either missing piece means stopped.
    if (!media_ || !nowPlaying_) return PlaybackState::stopped;
    return media_->isPlaying() ? PlaybackState::playing : PlaybackState::paused;
}

double MusicFolderPlayer::currentPlaybackTime() const {
    return media_ ? media_->currentTime().value_or(0.0) : 0.0;
}

void MusicFolderPlayer::setCurrentPlaybackTime(double seconds) {
    if (media_) media_->seek(seconds);
}

void MusicFolderPlayer::setCurrentPlaybackRate(float rate) {
    if (!media_) return;
    // A rate of 0 or below pauses. A positive rate, for example 1.0, sets that rate and plays.
    if (rate <= 0) return media_->pause();
    media_->setRate(rate);
    media_->play();
}

}  // namespace tickora
