/*
 * Implements EmbeddedVideoPlayer on a web surface made by the engine module, which shows the page
 * from resources and calls back into pageReady, pageMessage and acceptsNavigation. Commands are
 * built by EmbeddedPlayerBridge and held in waiting_ until pageReady, then flushed in order; later
 * commands go straight to the surface. Incoming messages go through parseEvent and are fanned out
 * to the position and state streams, or to the one-shot handler stored in replies_ under their
 * request id. install makes this class the factory behind EmbeddedVideoPlayer::make.
 */
#include "platform/webvideo/views/WebVideoPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <QWidget>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/webvideo/views/WebVideoModule.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void initWebVideoResources() {
    // Registers the resources compiled into this static library, so the page path below resolves.
    Q_INIT_RESOURCE(WebVideoPage);
}

namespace tickora {

namespace {

using Bridge = EmbeddedPlayerBridge;

QString pageText() {
    // The page is a resource of this static library, which the program must load once.
    static const bool loaded = [] {
        initWebVideoResources();
        return true;
    }();
    (void)loaded;
    QFile file(":/tickora/webvideo/WebVideoPage.html");
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

void WebVideoPlayer::prepareApplication() {
    // Qt honors this attribute only when it is set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebVideoPlayer::install() {
    EmbeddedVideoPlayer::setFactory(
        [](std::optional<EmbeddedPlayerSource> source, const EmbeddedPlayerConfiguration& configuration) {
            // Each make() call builds a new player for that source and configuration.
            return std::make_shared<WebVideoPlayer>(std::move(source), configuration);
        });
}

WebVideoPlayer::WebVideoPlayer(std::optional<EmbeddedPlayerSource> source,
                               EmbeddedPlayerConfiguration configuration,
                               std::optional<QString> pageForTesting) {
    if (source) {
        // This runs before any surface exists, so the load is queued in waiting_ and becomes the
        // first command the page receives; a refused id sends nothing.
        const auto load = Bridge::loadCommand(*source, configuration);
        if (!load) DevLog::write("!!Refused to load a video whose id is not of the site's form");
        send(load);
    }
    const auto make = WebVideoModule::load();
    if (!make) {
        DevLog::write("!!" + make.error().localizedDescription);
        // Reported on a later turn, once the song player has started to listen.
        DispatchQueue::main().async([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            playerState_ = EmbeddedPlayerState::error;
            playerStates_.send(playerState_);
        });
        // Without a surface, commands stay in waiting_ and makeView shows a black placeholder.
        return;
    }
    const QByteArray html = (pageForTesting ? *pageForTesting : pageText()).toUtf8();
    // The page's address is the embed origin's root, the one main-frame address navigationFor
    // allows; html and the temporary address string both outlive this call.
    surface_.reset(make.value()(*this, html.constData(), (std::string(Bridge::kEmbedOrigin) + "/").c_str()));
}

WebVideoPlayer::~WebVideoPlayer() {
    // The page goes first, while everything it could report to is still here.
    surface_.reset();
}

QWidget* WebVideoPlayer::makeView(QWidget* parent) {
    if (surface_) return surface_->makeView(parent);
    auto* blank = new QWidget(parent);
    blank->setStyleSheet("background: black;");
    return blank;
}

bool WebVideoPlayer::acceptsNavigation(const std::string& address, bool isMainFrame) {
    switch (Bridge::navigationFor(address, isMainFrame)) {
        case Bridge::Navigation::allow:
            return true;
        case Bridge::Navigation::openOutside:
            // For openOutside the address is handed to the application when one exists, and the
            // view itself stays where it is.
            if (auto* application = Application::sharedApplication()) application->openURL(address);
            return false;
        case Bridge::Navigation::refuse:
            // The logged address has its query removed.
            DevLog::write("Video page: refused to go to " +
                          QUrl(QString::fromStdString(address)).toString(QUrl::RemoveQuery).toStdString());
            return false;
    }
    return false;
}

void WebVideoPlayer::pageReady() {
    connected_ = true;
    // Queued commands are flushed in the order they were sent.
    while (!waiting_.empty()) {
        surface_->sendCommand(waiting_.front());
        waiting_.pop_front();
    }
}

void WebVideoPlayer::send(const std::optional<std::string>& command) {
    if (!command) return;
    // sent_ records every command, whether it goes out now or is queued.
    sent_.push_back(*command);
    // A command goes out directly only once the page is ready and a surface exists.
    if (connected_ && surface_)
        surface_->sendCommand(*command);
    else
        waiting_.push_back(*command);
}

void WebVideoPlayer::pageMessage(const std::string& message) {
    const auto event = Bridge::parseEvent(message);
    if (!event) return;
    if (std::holds_alternative<Bridge::Ready>(*event)) {
        playerState_ = EmbeddedPlayerState::ready;
        playerStates_.send(playerState_);
    } else if (std::holds_alternative<Bridge::PlayerError>(*event)) {
        playerState_ = EmbeddedPlayerState::error;
        playerStates_.send(playerState_);
    } else if (const auto* state = std::get_if<Bridge::PlaybackStateChanged>(&*event)) {
        playbackState_ = state->state;
        playbackStates_.send(playbackState_);
    } else if (const auto* time = std::get_if<Bridge::Time>(&*event)) {
        positions_.send(time->seconds);
    } else if (const auto* reply = std::get_if<Bridge::Reply>(&*event)) {
        // A reply with no pending handler, including a second reply to the same id, is ignored.
        const auto found = replies_.find(reply->requestId);
        if (found == replies_.end()) return;
        auto answer = std::move(found->second);
        // The handler is moved out and its entry erased before it runs, so a handler that starts
        // another request and changes replies_ disturbs nothing still in use.
        replies_.erase(found);
        answer(*reply);
    }
}

// The interval is ignored, so reports arrive at whatever rate the page sends time events.
Cancellable WebVideoPlayer::observePosition(double, std::function<void(double)> report) {
    // The page reports every half second, the interval the song player asks for.
    return positions_.sink(std::move(report));
}

Cancellable WebVideoPlayer::observePlaybackState(std::function<void(EmbeddedPlaybackState)> report) {
    return playbackStates_.sink(std::move(report));
}

Cancellable WebVideoPlayer::observePlayerState(std::function<void(EmbeddedPlayerState)> report) {
    return playerStates_.sink(std::move(report));
}

void WebVideoPlayer::requestDuration(std::function<void(Result<double>)> completion) {
    const auto id = nextRequest();
    replies_[id] = [completion](const Bridge::Reply& reply) {
        // A failed reply, or one without a number, holds no double and so completes with error
        // code 2.
        if (const auto* duration = std::get_if<double>(&reply.value)) return completion(*duration);
        completion(Error("EmbeddedVideoPlayer", 2, "The video's duration could not be read."));
    };
    send(Bridge::durationCommand(id));
}

void WebVideoPlayer::requestTitle(std::function<void(Result<std::string>)> completion) {
    const auto id = nextRequest();
    replies_[id] = [completion](const Bridge::Reply& reply) {
        // Likewise, a failed reply or one without a title completes with error code 3.
        if (const auto* title = std::get_if<std::string>(&reply.value)) return completion(*title);
        completion(Error("EmbeddedVideoPlayer", 3, "The video's title could not be read."));
    };
    send(Bridge::titleCommand(id));
}

void WebVideoPlayer::seek(double seconds, bool allowSeekAhead, std::function<void()> completion) {
    // An id is used up even if the command is refused below.
    const auto id = nextRequest();
    const auto command = Bridge::seekCommand(seconds, allowSeekAhead, id);
    if (!command) {
        // Out-of-range seconds send nothing but still complete on a later main-queue turn.
        if (completion) DispatchQueue::main().async(completion);
        return;
    }
    // Any reply to this id completes the seek, whether it failed or not.
    replies_[id] = [completion](const Bridge::Reply&) {
        if (completion) completion();
    };
    send(command);
}

void WebVideoPlayer::play() {
    send(Bridge::playCommand());
}
void WebVideoPlayer::pause() {
    send(Bridge::pauseCommand());
}
void WebVideoPlayer::setPlaybackRate(double rate) {
    // A rate outside 0.25 to 2.0 yields no command, and send drops it without a word.
    send(Bridge::rateCommand(rate));
}

}  // namespace tickora
