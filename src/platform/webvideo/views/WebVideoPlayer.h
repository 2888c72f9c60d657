// The desktop's embedded video-site player: a QtWebEngine page of our own that
// loads the site's published iframe player, driven through the web channel.
//
// The page (WebVideoPage.html, a resource) is fixed text: values reach it only
// as JSON commands that EmbeddedPlayerBridge has checked, and its events are
// read back through the same rules. Navigation is held to the page and frames
// on the embed origin (WebVideoPage); links the user follows open in the
// browser. Chromium's sandbox stays on.
//
// The player owns the page; a view (makeView) shows it and may come and go.
// QtWebEngine needs Qt::AA_ShareOpenGLContexts before the application object is
// made (prepareApplication).
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/webvideo/EmbeddedPlayerBridge.h"
#include "platform/webvideo/EmbeddedVideoPlayer.h"

class QWebEnginePage;
class QWebEngineView;
class QWebChannel;
class QWidget;

namespace tickora {

class WebVideoChannelObject;

class WebVideoPlayer : public QObject, public EmbeddedVideoPlayer {
    Q_OBJECT
  public:
    // The page stands in for the site's player on pages that must not go online (tests).
    WebVideoPlayer(std::optional<EmbeddedPlayerSource> source, EmbeddedPlayerConfiguration configuration,
                   std::optional<QString> pageForTesting = std::nullopt);
    ~WebVideoPlayer() override;

    // Call before the QApplication is made.
    static void prepareApplication();
    // Installs this player as the program's embedded player.
    static void install();

    Cancellable observePosition(double interval, std::function<void(double)> report) override;
    Cancellable observePlaybackState(std::function<void(EmbeddedPlaybackState)> report) override;
    Cancellable observePlayerState(std::function<void(EmbeddedPlayerState)> report) override;
    EmbeddedPlaybackState playbackState() const override { return playbackState_; }
    EmbeddedPlayerState playerState() const override { return playerState_; }
    void requestDuration(std::function<void(Result<double>)> completion) override;
    void requestTitle(std::function<void(Result<std::string>)> completion) override;
    void seek(double seconds, bool allowSeekAhead, std::function<void()> completion) override;
    void play() override;
    void pause() override;
    void setPlaybackRate(double rate) override;

    // A view of the page; the player keeps the page when the view goes.
    QWebEngineView* makeView(QWidget* parent = nullptr);
    QWebEnginePage* page() const { return page_; }
    // Every command sent to the page so far, in order (diagnostics and tests).
    const std::vector<std::string>& sentCommands() const { return sent_; }
    bool pageIsConnected() const { return connected_; }

  private:
    friend class WebVideoChannelObject;
    void pageConnected();
    void receive(const std::string& message);
    void send(const std::optional<std::string>& command);
    std::int64_t nextRequest() { return nextRequestId_++; }

    QWebEnginePage* page_;
    QWebChannel* channel_;
    WebVideoChannelObject* channelObject_;
    bool connected_ = false;
    std::deque<std::string> waiting_;
    std::vector<std::string> sent_;
    std::int64_t nextRequestId_ = 1;
    std::map<std::int64_t, std::function<void(const EmbeddedPlayerBridge::Reply&)>> replies_;
    EmbeddedPlaybackState playbackState_ = EmbeddedPlaybackState::unstarted;
    EmbeddedPlayerState playerState_ = EmbeddedPlayerState::idle;
    Signal<double> positions_;
    Signal<EmbeddedPlaybackState> playbackStates_;
    Signal<EmbeddedPlayerState> playerStates_;
};

// The object the page talks to; its two calls are all the page can do here.
class WebVideoChannelObject : public QObject {
    Q_OBJECT
  public:
    explicit WebVideoChannelObject(WebVideoPlayer* player) : QObject(player), player_(player) {}
    Q_INVOKABLE void pageReady() { player_->pageConnected(); }
    Q_INVOKABLE void post(const QString& message) { player_->receive(message.toStdString()); }

  signals:
    void command(const QString& json);

  private:
    WebVideoPlayer* player_;
};

}  // namespace tickora
