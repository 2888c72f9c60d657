/*
 * Builds and runs a player for one local or cloud-drive media file. create checks the path, makes
 * a MediaPlayer and opens the file, and only then installs handlers, because they capture
 * weak_from_this and need the shared owner. Readiness arrives later through onReadyToPlay, which
 * notes any video track and calls becomeReady. While seeks are pending, the reported position
 * holds at the seek target and does not step back behind it. play applies the stored speed after
 * kSpeedDelay through a cancellable main-queue task, and the destructor clears the handlers and
 * cancels that task.
 */
#include "songs/model/AVSongPlayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "exchange/files/CloudDrive.h"
#include "exchange/files/iCloudHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/audio/AudioSession.h"
#include "songs/model/TranscribeError.h"
#include "store/iCloudError.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// Uses %g for the log: 245.5 gives "245.5", and the -1 used for a missing duration gives "-1".
std::string formatSeconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

// Checks in this order: no path or an empty one, then a path that does not exist, then a path that
// is not a regular file, such as a folder. The error_code overloads turn a failed filesystem query
// into false, so it counts as missing or invalid rather than throwing.
Status AVSongPlayer::checkFile(const std::optional<fs::path>& fileURL) {
    if (!fileURL || fileURL->empty()) {
        DevLog::write("!!Can't load nil file");
        return TranscribeError::invalidFileURL().asError();
    }
    std::error_code ec;
    if (!fs::exists(*fileURL, ec)) {
        DevLog::write("!!File Doesn't Exist (maybe not downloaded");
        DevLog::write("!!Attempt to start download");
        // Only a cloud-drive item that is still on its way can turn up later; a
        // file missing anywhere else is simply not there.
        const auto status = CloudDrive::statusOfItem(*fileURL);
        // If the status cannot be read, or the item is not in the cloud, or it is not marked
        // notDownloaded, the file is simply invalid. Otherwise a download is started, and only a
        // stillDownloading answer from the iCloud domain becomes the not-downloaded message.
        if (status.ok() && status->isUbiquitousItem &&
            status->downloadingStatus == UbiquitousItemDownloadingStatus::notDownloaded) {
            const Error answer = iCloudHelpers::attemptToDownloadFileFromiCloudWithFileURL(*fileURL);
            if (answer.domain == kiCloudErrorDomain &&
                answer.code == static_cast<std::int64_t>(iCloudError::Case::stillDownloading))
                return Error(kiCloudErrorDomain, answer.code, kNotDownloadedMessage);
        }
        return TranscribeError::invalidFileURL().asError();
    }
    if (!fs::is_regular_file(*fileURL, ec)) return TranscribeError::invalidFileURL().asError();
    return {};
}

Result<std::shared_ptr<AVSongPlayer>> AVSongPlayer::create(std::optional<fs::path> fileURL,
                                                           std::optional<std::string> title) {
    DevLog::write("£ Attempt to load file " + (fileURL ? fileURL->string() : std::string("nil")));
    if (const auto checked = checkFile(fileURL); !checked.ok()) return checked.error();

    auto media = MediaPlayer::make();
    if (!media.ok()) {
        DevLog::write("!!" + media.error().localizedDescription);
        return media.error();
    }
    // The private constructor builds the player straight into a shared_ptr, so weak_from_this
    // works during the setup below. An open failure is logged, and the caller gets invalidFileURL
    // either way.
    std::shared_ptr<AVSongPlayer> player(new AVSongPlayer(std::move(fileURL), std::move(title)));
    player->player_ = media.value();
    if (const auto opened = player->player_->open(*player->fileURL_); !opened.ok()) {
        DevLog::write("!!" + opened.error().localizedDescription);
        return TranscribeError::invalidFileURL().asError();
    }
    DevLog::write("£ Load successful? Otherwise should have thrown");
    player->setupAudioSessionAndCheckVideo();
    return player;
}

// The media player is shared and handed out by player() and videoPlayerType(), so it may outlive
// this object; that is why its handlers are cleared here.
AVSongPlayer::~AVSongPlayer() {
    pendingSpeed_.cancel();
    if (player_) {
        player_->onReadyToPlay = nullptr;
        player_->onFailed = nullptr;
        player_->onPlayingChanged = nullptr;
    }
}

void AVSongPlayer::setupAudioSessionAndCheckVideo() {
    DevLog::write("£ setupAudioSessionAndCheckVideo");
    // The handlers below are installed only after the session category is set; if that fails, the
    // method returns and none of them is set.
    const auto session = AudioSession::sharedInstance().setCategory(
        AudioSession::Category::playback, AudioSession::kModeDefault, AudioSession::none);
    if (!session.ok()) {
        DevLog::write("£ An error occurred setting up the AVAudioSession: " +
                      session.error().localizedDescription);
        return;
    }
    DevLog::write("£ AVAudioSession is set up correctly");

    // The track list is read once the file has loaded, on the main queue.
    std::weak_ptr<AVSongPlayer> weak = weak_from_this();
    player_->onReadyToPlay = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // hasVideo_ is set before becomeReady, so the ready handler already sees whether the file
        // has a picture.
        if (self->player_->hasVideoTrack()) {
            DevLog::write("£ The file has a video component.");
            self->hasVideo_ = true;
        } else {
            DevLog::write("£ The file does NOT have a video component.");
        }
        self->becomeReady();
    };
    // The file could not be read as media at all: the screen is told and stops;
    // the player never becomes ready.
    player_->onFailed = [weak](const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        DevLog::write("£ An error occurred while loading video tracks: " + error.localizedDescription);
        if (self->onError) self->onError(error.localizedDescription, true);
    };
    // The end of the file pauses the media player by itself.
    player_->onPlayingChanged = [weak](bool playing) {
        auto self = weak.lock();
        // A "playing" report is ignored because play() reports that itself. A stop is passed on
        // only if the screen was last told "playing", so pause() followed by the player's own
        // pause is reported once.
        if (!self || playing || !self->reportedPlaying_) return;
        self->reportedPlaying_ = false;
        if (self->onPlaybackStateChanged) self->onPlaybackStateChanged(false);
    };
}

void AVSongPlayer::becomeReady() {
    // The ready handler runs before playerIsReady_ is set, so playerIsReady() still answers false
    // inside it.
    if (onPlayerIsReadyAndLoaded) onPlayerIsReadyAndLoaded();
    const auto seconds = duration();
    DevLog::write("£ AVPlayler - duration = " + formatSeconds(seconds.value_or(-1.0)));
    playerIsReady_ = true;
}

std::optional<double> AVSongPlayer::duration() {
    // Gives no value before the file has loaded. Once it has loaded, a media player that knows no
    // duration gives NaN rather than no value.
    if (player_->status() != MediaPlayer::Status::readyToPlay) {
        DevLog::write("AFERROR- couldn't get duration");
        return std::nullopt;
    }
    return player_->duration().value_or(std::numeric_limits<double>::quiet_NaN());
}

float AVSongPlayer::currentPosition() {
    if (pendingSeeks_ > 0) return static_cast<float>(specifiedLocation_.value_or(0.0));
    const double now = player_->currentTime().value_or(0.0);
    // Outside a seek the position only moves forward. After a seek to 30 with the player still at
    // 29.8, it returns 30; at 30.1 the player's time becomes the stored location and is returned.
    // A missing time counts as 0.
    if (specifiedLocation_ && now < *specifiedLocation_) return static_cast<float>(*specifiedLocation_);
    specifiedLocation_ = now;
    return static_cast<float>(now);
}

void AVSongPlayer::seekTo(double seconds) {
    specifiedLocation_ = seconds;
    // Counted rather than flagged: an earlier seek finishing must not end the
    // hold while a later one is still on its way.
    ++pendingSeeks_;
    std::weak_ptr<AVSongPlayer> weak = weak_from_this();
    player_->seek(seconds, [weak] {
        // Clamped at zero, so an extra completion cannot make the count negative.
        if (auto self = weak.lock()) self->pendingSeeks_ = std::max(0, self->pendingSeeks_ - 1);
    });
}

void AVSongPlayer::play() {
    // Playing starts at the normal rate; the stored speed follows a moment later.
    player_->setRate(1.0);
    player_->play();
    // Any earlier delayed speed change is cancelled, so only the latest play() applies the speed,
    // and it is skipped while the player is not ready.
    pendingSpeed_.cancel();
    std::weak_ptr<AVSongPlayer> weak = weak_from_this();
    pendingSpeed_ = asyncAfterCancellable(DispatchQueue::main(), kSpeedDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->player_->status() != MediaPlayer::Status::readyToPlay) {
            DevLog::write("Player is not ready to set speed");
            return;
        }
        self->player_->setRate(self->speed_);
    });
    reportedPlaying_ = true;
    if (onPlaybackStateChanged) onPlaybackStateChanged(true);
}

void AVSongPlayer::pause() {
    pendingSpeed_.cancel();
    player_->pause();
    reportedPlaying_ = false;
    if (onPlaybackStateChanged) onPlaybackStateChanged(false);
    // Clearing the hold lets the next position read follow the player, even if it is behind the
    // last seek.
    specifiedLocation_.reset();
}

void AVSongPlayer::setSpeed(float rate) {
    speed_ = rate;
    // While paused, the rate is only stored; play() applies it after kSpeedDelay.
    if (player_->isPlaying()) player_->setRate(rate);
}

bool AVSongPlayer::isPlaying() {
    return player_->isPlaying();
}

VideoPlayerType AVSongPlayer::videoPlayerType() const {
    return hasVideo_ ? VideoPlayerType::av(player_) : VideoPlayerType::none();
}

}  // namespace tickora
