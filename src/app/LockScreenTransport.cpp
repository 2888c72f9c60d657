/*
 * Bridges an MPRIS media-player service on the session bus to the main screen. The constructor
 * builds the service's handlers, which turn bus commands into notifications or direct transport
 * calls. It also subscribes to the play-state notifications so status changes are pushed to the
 * service. Finally it installs begin, end and now-playing entries into the global AppDataServices,
 * so the audio session's set-up starts and stops the service and feeds it titles. The destructor
 * removes those three entries again.
 */
#include "app/LockScreenTransport.h"

#include "app/mpris/MprisService.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/ui/Window.h"

namespace tickora {

namespace {

void post(const char* name) {
    NotificationCenter::defaultCenter().post(name);
}

// Stopped whenever nothing plays, whatever the paused flag says; otherwise paused or playing
// follows TKState::isPaused.
MprisService::PlaybackStatus playbackStatus() {
    if (!TKState::isPlaying()) return MprisService::PlaybackStatus::stopped;
    return TKState::isPaused() ? MprisService::PlaybackStatus::paused : MprisService::PlaybackStatus::playing;
}

}  // namespace

LockScreenTransport::LockScreenTransport(MainViewController& mainViewController,
                                         std::function<Window*()> window) {
    // The lock screen's play and pause are one toggle for the main screen; a
    // desktop also sends them when they change nothing, so those are dropped.
    MprisService::Handlers handlers;
    handlers.play = [] {
        if (playbackStatus() != MprisService::PlaybackStatus::playing) post(kNC_CCPlay);
    };
    handlers.pause = [] {
        if (playbackStatus() == MprisService::PlaybackStatus::playing) post(kNC_CCPause);
    };
    // A bus toggle always posts the play notification, which the main screen treats as its own
    // play/pause toggle.
    handlers.playPause = [] { post(kNC_CCPlay); };
    // Stop only acts while playing, so a stop sent while stopped cannot start playback. The
    // controller is captured by reference and must outlive the service.
    handlers.stop = [&mainViewController] {
        if (TKState::isPlaying()) mainViewController.transport().toggleStartStop();
    };
    handlers.next = [] { post(kNC_CCNext); };
    handlers.previous = [] { post(kNC_CCPrevious); };
    // A null getter or a getter returning null leaves raise doing nothing.
    handlers.raise = [window = std::move(window)] {
        if (Window* shown = window ? window() : nullptr) {
            shown->raise();
            shown->activateWindow();
        }
    };
    handlers.status = &playbackStatus;
    mpris_ = std::make_unique<MprisService>(std::move(handlers));

    // Each of the three notifications only tells the service that status changed; the observers
    // live in observers_ for as long as the transport.
    for (const char* name : {kNC_playStateChanged, kNC_TickoraPaused, kNC_TickoraUnPaused})
        observers_.push_back(observe(name, [this](const Notification&) { mpris_->playbackStatusChanged(); }));

    // The current services are copied, three entries are replaced and the copy is reinstalled, so
    // every other entry stays as it was.
    AppDataServices services = *AppDataServices::current();
    services.beginReceivingEvents = [this] { beginReceivingEvents(); };
    services.endReceivingEvents = [this] { endReceivingEvents(); };
    services.nowPlaying = [this](const std::string& name, bool inPlaylist) { nowPlaying(name, inPlaylist); };
    AppDataServices::install(std::move(services));
}

LockScreenTransport::~LockScreenTransport() {
    // The installed entries capture this, so they are cleared before the transport goes.
    AppDataServices services = *AppDataServices::current();
    services.beginReceivingEvents = nullptr;
    services.endReceivingEvents = nullptr;
    services.nowPlaying = nullptr;
    AppDataServices::install(std::move(services));
}

void LockScreenTransport::beginReceivingEvents() {
    // Quietly absent without a session bus (a bare session, a container).
    if (mpris_->start()) DevLog::write("Media player controls offered on the session bus");
}

void LockScreenTransport::endReceivingEvents() {
    mpris_->stop();
}

void LockScreenTransport::nowPlaying(const std::string& name, bool isInPlaylist) {
    mpris_->setNowPlaying(name, isInPlaylist);
}

}  // namespace tickora
