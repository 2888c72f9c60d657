#include "platform/media/MediaPlayer.h"

#include <mpv/client.h>

#include <clocale>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

std::mutex gConfigurationMutex;
MediaPlayer::Configuration gDefaultConfiguration;

Error playerError(std::int64_t code, std::string message) {
    return Error(kMediaPlayerErrorDomain, code, std::move(message));
}

// mpv refuses to start unless LC_NUMERIC is "C": it reads and writes numbers
// (options, properties, filter arguments) with the C library, whose decimal
// mark follows LC_NUMERIC, and does so on its own threads for as long as it
// runs. Qt's start-up sets every category from the environment, so under a
// locale with a decimal comma mpv would read "0.5" as 0. The category is
// therefore set to "C" before mpv is created and left there: restoring it would
// break mpv mid-run, and nothing of ours formats numbers through LC_NUMERIC
// (texts go through ICU, Qt's own QLocale and std::to_chars).
void useCNumericLocale() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    if (!current || std::strcmp(current, "C") != 0) std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

struct MediaPlayer::Wakeup {
    std::mutex mutex;
    std::condition_variable condition;
    std::uint64_t count = 0;
    std::uint64_t seen = 0;
    std::weak_ptr<MediaPlayer> owner;

    // On a thread of mpv's: hand the news to the main queue, then wake any waiter.
    static void notify(void* context) {
        auto* self = static_cast<Wakeup*>(context);
        std::weak_ptr<MediaPlayer> owner;
        {
            std::lock_guard lock(self->mutex);
            owner = self->owner;
        }
        DispatchQueue::main().async([owner] {
            if (auto player = owner.lock()) player->drainEvents();
        });
        {
            std::lock_guard lock(self->mutex);
            ++self->count;
        }
        self->condition.notify_all();
    }
};

void MediaPlayer::setDefaultConfiguration(Configuration configuration) {
    std::lock_guard lock(gConfigurationMutex);
    gDefaultConfiguration = std::move(configuration);
}

MediaPlayer::Configuration MediaPlayer::defaultConfiguration() {
    std::lock_guard lock(gConfigurationMutex);
    return gDefaultConfiguration;
}

Result<std::shared_ptr<MediaPlayer>> MediaPlayer::make() {
    return make(defaultConfiguration());
}

Result<std::shared_ptr<MediaPlayer>> MediaPlayer::make(Configuration configuration) {
    std::shared_ptr<MediaPlayer> player(new MediaPlayer());
    const auto started = player->start(configuration);
    if (!started.ok()) return started.error();
    return player;
}

::tickora::Status MediaPlayer::start(const Configuration& configuration) {
    useCNumericLocale();
    handle_ = mpv_create();
    if (!handle_) return playerError(kMediaPlayerCannotStart, "The media player could not be created.");

    const std::vector<std::pair<std::string, std::string>> required = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"hr-seek", "yes"},
        {"audio-pitch-correction", "yes"},
        // Nothing the file points at is followed: playlists, references, archives.
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        // No neighbouring files are looked for.
        {"audio-file-auto", "no"},
        {"sub-auto", "no"},
        {"audio-display", "no"},
        {"vo", configuration.videoOutput.empty() ? "null" : configuration.videoOutput},
    };
    // Built-in extras that an older or newer mpv may not know; each is off when known.
    const std::vector<std::pair<std::string, std::string>> optional = {
        {"load-stats-overlay", "no"}, {"load-osd-console", "no"}, {"load-auto-profiles", "no"},
        {"load-select", "no"},        {"cover-art-auto", "no"},   {"osc", "no"},
    };
    std::vector<std::pair<std::string, std::string>> audio;  // as asked, each required
    audio.emplace_back("keep-open", configuration.keepOpen ? "yes" : "no");
    if (!configuration.audioOutput.empty()) audio.emplace_back("ao", configuration.audioOutput);
    if (configuration.audioOutput == "pcm") audio.emplace_back("ao-pcm-file", configuration.pcmFile.string());
    if (configuration.untimedAudio) audio.emplace_back("ao-null-untimed", "yes");
    // Without a working sound device a song still plays, silently and paced by
    // the clock, as the metronome does: the time runs and the workspace follows
    // it, instead of a player stuck at its start with no duration.
    if (configuration.audioOutput != "null" && configuration.audioOutput != "pcm")
        audio.emplace_back("audio-fallback-to-null", "yes");

    for (const auto& options : {required, audio}) {
        for (const auto& [name, value] : options) {
            const int rc = mpv_set_option_string(handle_, name.c_str(), value.c_str());
            if (rc < 0)
                return playerError(kMediaPlayerCannotStart, "The media player refused the option " + name +
                                                                ": " + mpv_error_string(rc));
        }
    }
    for (const auto& [name, value] : optional) mpv_set_option_string(handle_, name.c_str(), value.c_str());

    if (const int rc = mpv_initialize(handle_); rc < 0)
        return playerError(kMediaPlayerCannotStart,
                           std::string("The media player could not start: ") + mpv_error_string(rc));
    mpv_observe_property(handle_, 0, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, 0, "paused-for-cache", MPV_FORMAT_FLAG);

    wakeup_ = std::make_shared<Wakeup>();
    wakeup_->owner = weak_from_this();
    mpv_set_wakeup_callback(handle_, &Wakeup::notify, wakeup_.get());
    return {};
}

MediaPlayer::~MediaPlayer() {
    if (!handle_) return;
    // Once this returns no wakeup is running or will start (mpv calls it under
    // the lock this takes), so the Wakeup may go with us.
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    mpv_terminate_destroy(handle_);
}

::tickora::Status MediaPlayer::open(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    if (ec || file.empty() || !fs::is_regular_file(absolute, ec))
        return playerError(kMediaPlayerNotALocalFile, "Not a local file: " + file.string());
    const std::string path = absolute.string();
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    if (const int rc = mpv_command(handle_, command); rc < 0)
        return playerError(kMediaPlayerCannotOpen,
                           std::string("The file could not be opened: ") + mpv_error_string(rc));
    status_ = Status::loading;
    hasVideo_ = false;
    return {};
}

std::optional<double> MediaPlayer::doubleProperty(const char* name) const {
    double value = 0.0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0) return std::nullopt;
    return value;
}

bool MediaPlayer::flagProperty(const char* name) const {
    int flag = 0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &flag) < 0) return false;
    return flag != 0;
}

std::optional<double> MediaPlayer::duration() const {
    if (status_ != Status::readyToPlay) return std::nullopt;
    return doubleProperty("duration");
}

std::optional<double> MediaPlayer::currentTime() const {
    if (status_ != Status::readyToPlay) return std::nullopt;
    return doubleProperty("time-pos");
}

bool MediaPlayer::isPlaying() const {
    return status_ == Status::readyToPlay && !flagProperty("pause") && !flagProperty("paused-for-cache");
}

void MediaPlayer::play() {
    int no = 0;
    mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &no);
}

void MediaPlayer::pause() {
    int yes = 1;
    mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &yes);
}

double MediaPlayer::rate() const {
    return doubleProperty("speed").value_or(1.0);
}

::tickora::Status MediaPlayer::setRate(double rate) {
    if (const int rc = mpv_set_property(handle_, "speed", MPV_FORMAT_DOUBLE, &rate); rc < 0)
        return playerError(kMediaPlayerRefusedValue,
                           std::string("The rate was refused: ") + mpv_error_string(rc));
    return {};
}

void MediaPlayer::seek(double seconds, std::function<void()> completion) {
    const std::uint64_t id = nextSeekID_++;
    seeks_.push_back({id, false, std::move(completion)});

    char seekName[] = "seek";
    char flags[] = "absolute+exact";
    mpv_node items[3];
    items[0].format = MPV_FORMAT_STRING;
    items[0].u.string = seekName;
    items[1].format = MPV_FORMAT_DOUBLE;
    items[1].u.double_ = seconds;
    items[2].format = MPV_FORMAT_STRING;
    items[2].u.string = flags;
    mpv_node_list list{3, items, nullptr};
    mpv_node args;
    args.format = MPV_FORMAT_NODE_ARRAY;
    args.u.list = &list;
    if (mpv_command_node_async(handle_, id, &args) < 0) {
        // Refused before it was queued: it is over at once, as far as callers care.
        std::weak_ptr<MediaPlayer> weak = weak_from_this();
        DispatchQueue::main().async([weak] {
            if (auto player = weak.lock()) player->finishSeeks(true);
        });
    }
}

bool MediaPlayer::hasVideoTrack() const {
    return hasVideo_;
}

void MediaPlayer::setVideoOutput(const std::string& output) {
    if (const int rc = mpv_set_property_string(handle_, "vo", output.c_str()); rc < 0)
        DevLog::write("The video output " + output + " was refused: " + mpv_error_string(rc));
}

bool MediaPlayer::waitForEvents(double timeoutSeconds) {
    std::unique_lock lock(wakeup_->mutex);
    const bool woken = wakeup_->condition.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                                   [this] { return wakeup_->count != wakeup_->seen; });
    wakeup_->seen = wakeup_->count;
    return woken;
}

void MediaPlayer::drainEvents() {
    // A callback may let go of the last reference to this player.
    const auto self = shared_from_this();
    while (true) {
        const mpv_event* event = mpv_wait_event(handle_, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) break;
        handleEvent(*event);
    }
}

namespace {

bool trackListHasVideo(mpv_handle* handle) {
    mpv_node tracks;
    if (mpv_get_property(handle, "track-list", MPV_FORMAT_NODE, &tracks) < 0) return false;
    bool found = false;
    if (tracks.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < tracks.u.list->num && !found; ++i) {
            const mpv_node& track = tracks.u.list->values[i];
            if (track.format != MPV_FORMAT_NODE_MAP) continue;
            bool isVideo = false;
            bool isCoverArt = false;
            for (int k = 0; k < track.u.list->num; ++k) {
                const char* key = track.u.list->keys[k];
                const mpv_node& value = track.u.list->values[k];
                if (std::strcmp(key, "type") == 0 && value.format == MPV_FORMAT_STRING)
                    isVideo = std::strcmp(value.u.string, "video") == 0;
                else if (std::strcmp(key, "albumart") == 0 && value.format == MPV_FORMAT_FLAG)
                    isCoverArt = value.u.flag != 0;
            }
            found = isVideo && !isCoverArt;
        }
    }
    mpv_free_node_contents(&tracks);
    return found;
}

}  // namespace

void MediaPlayer::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_FILE_LOADED:
            status_ = Status::readyToPlay;
            hasVideo_ = trackListHasVideo(handle_);
            if (onReadyToPlay) onReadyToPlay();
            break;
        case MPV_EVENT_END_FILE: {
            const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
            finishSeeks(true);
            if (ended && ended->reason == MPV_END_FILE_REASON_EOF && status_ == Status::readyToPlay) {
                if (onEnded) onEnded();
            } else if (ended && ended->reason == MPV_END_FILE_REASON_ERROR && status_ == Status::loading) {
                status_ = Status::failed;
                const Error error =
                    playerError(kMediaPlayerCannotOpen, std::string("The file could not be played: ") +
                                                            mpv_error_string(ended->error));
                if (onFailed) onFailed(error);
            }
            break;
        }
        case MPV_EVENT_COMMAND_REPLY:
            for (auto& seek : seeks_)
                if (seek.id == event.reply_userdata) seek.replied = true;
            // A seek mpv turned down (nothing loaded) never restarts playback.
            if (event.error < 0) finishSeeks(false);
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            finishSeeks(false);
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const bool playing = isPlaying();
            if (playing != lastPlaying_) {
                lastPlaying_ = playing;
                if (onPlayingChanged) onPlayingChanged(playing);
            }
            break;
        }
        default:
            break;
    }
}

void MediaPlayer::finishSeeks(bool all) {
    // Replies arrive in the order the seeks were asked, so every replied seek is
    // covered by this restart; later ones are still on their way.
    std::vector<PendingSeek> done;
    std::erase_if(seeks_, [&](PendingSeek& seek) {
        if (!all && !seek.replied) return false;
        done.push_back(std::move(seek));
        return true;
    });
    for (auto& seek : done)
        if (seek.completion) seek.completion();
}

}  // namespace tickora
