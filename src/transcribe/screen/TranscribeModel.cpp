// Creating the transcribe model for one song, choosing and installing its
// player, handling the player's reports, and saving the song to the host.
#include "transcribe/screen/TranscribeModel.h"

#include <cmath>
#include <filesystem>

#include "exchange/attachments/FilePicker.h"
#include "main/state/PresetSaving.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "songs/model/AVSongPlayer.h"
#include "songs/model/AppleMusicSongPlayer.h"
#include "songs/model/SongFileLocation.h"
#include "songs/model/TranscribeError.h"
#include "songs/model/YouTubeMusicPlayer.h"
#include "transcribe/screen/TranscribeTexts.h"

namespace tickora {

namespace {

// Looks the song up in the music library through mediaItemFromSong and plays that library item. It
// fails with cannotFindAudioFile, naming the title or "unknown song", when no item matches or no
// player can be made for it. Both the appleMusic and the iPodLibrary cases fall back to it.
Result<std::shared_ptr<SongProvider>> libraryFallback(const TranscribedSong& song) {
    if (auto item = AppleMusicSongPlayer::mediaItemFromSong(song)) {
        // Only the library item identifies the song here: the store id and the persistent id are
        // passed empty.
        auto player = AppleMusicSongPlayer::create(std::nullopt, song.title, std::nullopt, item);
        if (player.ok()) {
            devlog("!! Found song with metaData");
            return std::shared_ptr<SongProvider>(player.value());
        }
    }
    devlog("!! Couldn't locate song");
    return TranscribeError::cannotFindAudioFile(song.title.value_or("unknown song")).asError();
}

}  // namespace

// Private, so create is the only way to make a model. The handlers installed later need
// weak_from_this, which works only once a shared_ptr owns the model.
TranscribeModel::TranscribeModel(TranscribedSong song, Handlers handlers)
    : currentSong_(std::move(song)), handlers_(std::move(handlers)),
      userLabelsModel_(std::make_unique<UserLabelsModel>()) {}

// Made on the first call and kept afterwards. The editor gets the model as a weak MarkerManager,
// so it does not keep the model alive.
MarkerEditViewModel& TranscribeModel::markerEditViewModel() {
    if (!markerEditViewModel_) {
        markerEditViewModel_ = std::make_unique<MarkerEditViewModel>(std::weak_ptr<MarkerManager>(weak_from_this()));
    }
    return *markerEditViewModel_;
}

// The observers are dropped first, and the player is paused before the model lets go of it. The
// clock is invalidated last, so no further tick is scheduled for this model.
TranscribeModel::~TranscribeModel() {
    observers_.clear();
    if (songPlayer_) {
        songPlayer_->pause();
        songPlayer_.reset();
    }
    if (timer_) timer_->invalidate();
}

// The player must be found before the save observers are registered, so a failed song returns its
// error and the half-made model is simply released.
Result<std::shared_ptr<TranscribeModel>> TranscribeModel::create(TranscribedSong song, Handlers handlers,
                                                                 ProviderFactory factory) {
    // Plain new rather than make_shared, because the constructor is private.
    std::shared_ptr<TranscribeModel> model(new TranscribeModel(song, std::move(handlers)));
    if (!factory) factory = &TranscribeModel::songProviderFor;
    // updateSongProvider uses weak_from_this, so it may only run after the shared_ptr above
    // exists; it replaces the copy of the song the constructor stored.
    if (auto status = model->updateSongProvider(std::move(song), factory); !status) return status.error();
    std::weak_ptr<TranscribeModel> weak = model;
    // The observers hold the model weakly, so they never keep it alive. Once the model is gone, a
    // notification saves nothing.
    auto save = [weak](const Notification&) {
        if (auto self = weak.lock()) self->saveCurrentSong();
    };
    model->observers_.push_back(observe(kUIApplicationWillResignActiveNotification, save));
    model->observers_.push_back(observe(kNC_SaveCurrentVozorEdozav, save));
    return model;
}

Result<std::shared_ptr<SongProvider>> TranscribeModel::songProviderFor(const TranscribedSong& song) {
    switch (song.sourceType) {
        case SongSourceType::appleMusic: {
            // An appleMusic song needs at least one of its two ids. Either alone is enough to try
            // the player.
            if (!song.playbackStoreID && !song.persistentID) return TranscribeError::noAppleId().asError();
            auto player = AppleMusicSongPlayer::create(song.playbackStoreID, song.title, song.persistentID,
                                                       std::nullopt);
            if (player.ok()) return std::shared_ptr<SongProvider>(player.value());
            // The desktop cannot stream catalogue songs: without a library copy of
            // it, the user learns why rather than "not found".
            if (!AppleMusicSongPlayer::mediaItemFromSong(song)) return TranscribeError::notAvailableOnMac().asError();
            return libraryFallback(song);
        }
        case SongSourceType::fileSystem: {
            // A song file that is not here (a library restored without it) is
            // named, so that the user can find it again.
            auto url = SongFileLocation::fileURL(song);
            // A failed file lookup is passed on unchanged, with the error SongFileLocation gave.
            if (!url.ok()) return url.error();
            auto player = AVSongPlayer::create(url.value(), song.title);
            if (!player.ok()) return player.error();
            return std::shared_ptr<SongProvider>(player.value());
        }
        case SongSourceType::youTubeUrl:
            // For this source the file name holds the video id or link. The video player's create
            // returns no Result, so a missing name is the only failure here.
            if (!song.fileName) return TranscribeError::missingFileName().asError();
            return std::shared_ptr<SongProvider>(YouTubeMusicPlayer::create(*song.fileName, song.title));
        case SongSourceType::iPodLibrary: {
            if (!song.fileName || song.fileName->empty()) return TranscribeError::missingFileName().asError();
            std::string path = *song.fileName;
            if (path.rfind("file://", 0) == 0) path.erase(0, 7);
            if (path.empty() || path.front() != '/') return TranscribeError::missingFileName().asError();
            auto player = AVSongPlayer::create(std::filesystem::path(path), song.title);
            // A file that does not open is looked up again in the library by its metadata.
            if (player.ok()) return std::shared_ptr<SongProvider>(player.value());
            return libraryFallback(song);
        }
    }
    // Reached only for a source type that none of the cases above handles.
    return TranscribeError::cannotFindAudioFile(song.title.value_or("unknown song")).asError();
}

Status TranscribeModel::updateSongProvider(TranscribedSong song, const ProviderFactory& factory) {
    // The song is stored and stamped before the factory runs, so the factory sees the new dates.
    // If the factory fails, the song is already replaced but the old player stays.
    currentSong_ = std::move(song);
    currentSong_.dateModified = Date::now();
    // newSong clears dateCreated, so a song's first open stamps it. Later opens keep the first
    // stamp.
    if (!currentSong_.dateCreated) currentSong_.dateCreated = Date::now();
    auto provider = factory(currentSong_);
    if (!provider.ok()) return provider.error();
    songPlayer_ = provider.value();
    // The handlers are installed before the settings are applied and before readiness is checked,
    // so reports from the new player reach this model.
    installProviderHandlers();
    applySongSettings(currentSong_);
    // A player that is already ready gets its duration read at once. Otherwise both the ready and
    // the metadata-title callbacks are installed and wait, so a ready player never renames the
    // song.
    if (songPlayer_->playerIsReady()) {
        devlog("£ READY CALLED - song Player was already loaded");
        tryToSetSongDurationIfNotSet();
    } else {
        std::weak_ptr<TranscribeModel> weak = weak_from_this();
        songPlayer_->onPlayerIsReadyAndLoaded = [weak] {
            if (auto self = weak.lock()) self->tryToSetSongDurationIfNotSet();
        };
        songPlayer_->updateSongNameFromMeta = [weak](const std::string& title) {
            if (auto self = weak.lock()) self->songTitleFromMetadata(title);
        };
    }
    return Status::success();
}

void TranscribeModel::installProviderHandlers() {
    std::weak_ptr<TranscribeModel> weak = weak_from_this();
    // Every player callback holds the model weakly and forwards to one model method. A callback
    // after the model is gone does nothing.
    songPlayer_->onPlaybackStateChanged = [weak](bool playing) {
        if (auto self = weak.lock()) self->playbackStateChanged(playing);
    };
    songPlayer_->onError = [weak](const std::string& message, bool stop) {
        if (auto self = weak.lock()) self->providerErrorReported(message, stop);
    };
}

void TranscribeModel::applySongSettings(const TranscribedSong& song) {
    // A song without stored settings gets speed 1.0 and empty flag and loop lists. scoreMode is
    // the inverse of useSectionBarNumbers and keeps its current value when the song stores none.
    currentSpeed = song.storedSpeed.value_or(1.0f);
    if (song.useSectionBarNumbers) scoreMode = !*song.useSectionBarNumbers;
    bars = song.bars;
    flagMarkers = song.flagMarkers.value_or(std::vector<Marker>{});
    loopMarkers = song.loopMarkers.value_or(std::vector<Marker>{});
}

std::optional<double> TranscribeModel::providerDuration() const {
    // No player and an unusable duration both give none, so callers need only one check.
    if (!songPlayer_) return std::nullopt;
    return usableDuration(songPlayer_->duration());
}

void TranscribeModel::tryToSetSongDurationIfNotSet() {
    // Does nothing once songPlayerIsReady is set. Without a usable duration it returns and relies
    // on a later ready callback.
    if (songPlayerIsReady) return;
    if (!providerDuration()) {
        devlog("£ No duration!!!");
        return;
    }
    std::weak_ptr<TranscribeModel> weak = weak_from_this();
    // setDuration runs later on the main queue, and only if the model still exists then.
    DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->setDuration();
    });
}

void TranscribeModel::providerErrorReported(const std::string& message, bool stop) {
    // Players may report from any thread; the model's state is the main thread's.
    std::weak_ptr<TranscribeModel> weak = weak_from_this();
    // The message is captured by value, because the caller's reference need not outlive the call.
    DispatchQueue::main().async([weak, message, stop] {
        auto self = weak.lock();
        if (!self) return;
        // A non-empty message is shown. An empty one clears the shown error and, if the user had
        // pressed play and the player is not playing now, presses play again through
        // notifyPlayButtonHandler.
        if (!message.empty()) {
            self->errorMessage = message;
        } else {
            self->errorMessage = std::nullopt;
            if (self->userHasPressedPlay) {
                devlog("Auto playing after error");
                if (!self->providerIsPlaying()) self->notifyPlayButtonHandler();
            }
        }
        // The stop request is handled whether or not there is a message, and only when the host
        // gave a stop handler.
        if (stop && self->handlers_.stopBecauseOfError) self->handlers_.stopBecauseOfError();
    });
}

// Mirrors applySongSettings. Stamping kSaveVersion (2) means the next load's updateIfOldVersion
// leaves the saved bar locations alone.
void TranscribeModel::copyStateIntoSong() {
    currentSong_.bars = bars.get();
    currentSong_.flagMarkers = flagMarkers.get();
    currentSong_.loopMarkers = loopMarkers.get();
    currentSong_.storedSpeed = currentSpeed;
    currentSong_.useSectionBarNumbers = !scoreMode.get();
    currentSong_.transcribeVersion = kSaveVersion;
}

void TranscribeModel::saveCurrentSongWithUpdatedTitle(const std::optional<std::string>& title) {
    // The screen's state is copied into the song first, even when the save later stops for want of
    // JSON or a handler.
    copyStateIntoSong();
    // A stored length that is not a number would make the song unencodable and
    // so unsaveable; such a length is no length.
    if (currentSong_.durationInSecs && !usableDuration(currentSong_.durationInSecs)) currentSong_.durationInSecs.reset();
    auto json = currentSong_.jsonData();
    // A song that cannot be encoded is not saved, and the host is not told.
    if (!json) {
        devlog("Couldn't get data");
        return;
    }
    if (!handlers_.onSave) return;
    std::int64_t seconds = 0;
    // The duration is cut to whole seconds, so 183.7 becomes 183. The bound keeps the conversion
    // inside the int64 range, and a missing duration sends 0.
    if (auto duration = providerDuration(); duration && *duration < 9.0e15) {
        seconds = static_cast<std::int64_t>(*duration);
    } else {
        devlog("!! can't get duration from song");
    }
    // A song without its own time signature is saved with a default-constructed TimeSignature.
    handlers_.onSave(currentSong_.id.uuidString(), *json, seconds, calculatedTempo.get(),
                     currentSong_.timeSig.value_or(notation::TimeSignature()), title);
}

void TranscribeModel::songTitleFromMetadata(const std::string& title) {
    // The metadata title is stored and saved at once, and it is also passed to the host as the new
    // title.
    currentSong_.title = title;
    saveCurrentSongWithUpdatedTitle(title);
}

void TranscribeModel::updateIfOldVersion() {
    // A song with no version, or version 1 or below, has every bar location multiplied by the
    // duration. The version itself only changes when the song is next saved.
    if (!currentSong_.transcribeVersion || *currentSong_.transcribeVersion <= 1) {
        devlog("££ This is an old version - needs an update");
        updateLocationMarkers();
    }
}

namespace {

// Title and mediaTitle start equal. dateCreated is cleared so that updateSongProvider stamps it
// when the song is first opened.
TranscribedSong newSong(const std::string& title) {
    TranscribedSong song;
    song.title = title;
    song.mediaTitle = title;
    song.dateCreated.reset();
    return song;
}

}  // namespace

TranscribedSong TranscribeModel::songFromFileName(const std::string& fileName, const std::string& title) {
    TranscribedSong song = newSong(title);
    // The file name's stem, without folders or extension, is parsed as a UUID. If it is not one,
    // the song keeps the id it was made with.
    if (auto id = notation::UUID::fromString(std::filesystem::path(fileName).stem().string())) song.id = *id;
    song.sourceType = SongSourceType::fileSystem;
    song.fileName = fileName;
    return song;
}

TranscribedSong TranscribeModel::songFromVideoLink(const std::string& videoIdOrLink, const std::string& title) {
    TranscribedSong song = newSong(title);
    song.sourceType = SongSourceType::youTubeUrl;
    song.fileName = videoIdOrLink;
    return song;
}

TranscribedSong TranscribeModel::songFromCatalogueItem(std::optional<std::string> playbackStoreID,
                                                       std::optional<std::uint64_t> persistentID,
                                                       const std::string& title, notation::UUID id) {
    TranscribedSong song = newSong(title);
    song.id = id;
    song.sourceType = SongSourceType::appleMusic;
    song.playbackStoreID = std::move(playbackStoreID);
    song.persistentID = persistentID;
    // No file name, so the song can only be found again by its ids.
    song.fileName.reset();
    return song;
}

Result<TranscribedSong> TranscribeModel::songFromMediaItem(const MusicLibraryItem& item, notation::UUID id,
                                                          const std::string& playbackStoreID) {
    // Empty text from the library is turned into none rather than stored as an empty string.
    auto present = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
    if (!item.file.empty()) {
        // The address as the library player reads it back: the file's absolute path after "file://".
        return songFromAssetURL("file://" + item.file.string(), item.title.empty() ? "Unknown Title" : item.title, id,
                                present(item.artist), present(item.albumTitle), item.playbackDuration);
    }
    // A persistent id of 0 counts as no id, so an item with neither id cannot be found again.
    if (playbackStoreID.empty() && item.persistentID == 0) {
        devlog("!! Apple music song appears to be edge case");
        return TranscribeError::noAppleId().asError();
    }
    return songFromCatalogueItem(playbackStoreID, item.persistentID,
                                 item.title.empty() ? "unknown title" : item.title, id);
}

TranscribedSong TranscribeModel::songFromAssetURL(const std::string& assetURL, const std::string& title,
                                                  notation::UUID id, std::optional<std::string> artist,
                                                  std::optional<std::string> albumTitle,
                                                  std::optional<double> duration) {
    TranscribedSong song = newSong(title);
    song.id = id;
    song.sourceType = SongSourceType::iPodLibrary;
    song.persistentID.reset();
    song.fileName = assetURL;
    song.artist = std::move(artist);
    song.albumTitle = std::move(albumTitle);
    song.duration = duration;
    return song;
}

bool TranscribeModel::isMarkerSelected(const notation::UUID& id) const {
    // A marker counts as selected when it is the selected bar or the selected loop marker.
    return selectedBarMarker.get().id == id || selectedLoopMarker.get().id == id;
}

std::optional<Marker> TranscribeModel::markerWithId(const notation::UUID& id) const {
    // Searches bars, then loop markers, then flags; the first marker with the id wins, and a copy
    // is returned.
    for (const auto* list : {&bars.get(), &loopMarkers.get(), &flagMarkers.get()}) {
        for (const auto& marker : *list) {
            if (marker.id == id) return marker;
        }
    }
    return std::nullopt;
}

std::optional<double> TranscribeModel::seekFraction(const Marker& marker) const {
    // The end must lie strictly after the start, which refuses zero-length markers and any
    // comparison that is false. For a marker from 10 to 14 with the last seek at 11, the answer is
    // 0.25; both ends are included.
    if (!marker.endLocation || !(*marker.endLocation > marker.location)) return std::nullopt;
    const double seek = lastSeekPosition;
    if (seek < marker.location || seek > *marker.endLocation) return std::nullopt;
    return (seek - marker.location) / (*marker.endLocation - marker.location);
}

void TranscribeModel::setPlaybackSpeed(float speed) {
    // The speed is stored even without a player, so copyStateIntoSong still saves it.
    currentSpeed = speed;
    if (songPlayer_) songPlayer_->setSpeed(speed);
}

}  // namespace tickora
