// The desktop's embedded video-site player: a web page of our own that loads
// the site's published iframe player, driven through the web channel.
//
// The page (WebVideoPage.html, a resource) is fixed text: values reach it only
// as JSON commands that EmbeddedPlayerBridge has checked, and its events are
// read back through the same rules. Navigation is held to the page and frames
// on the embed origin; links the user follows open in the browser. Chromium's
// sandbox stays on.
//
// The page itself lives in the browser-engine module (WebVideoSurface.h),
// which the first player loads; this side is plain Qt Widgets, so the program
// starts without the web engine or OpenGL. Where the module cannot be loaded
// the player reports an error state and its view stays black.
//
// The player owns the page; a view (makeView) shows it and may come and go.
// QtWebEngine needs Qt::AA_ShareOpenGLContexts before the application object is
// made (prepareApplication), even though the engine itself comes later.
#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/webvideo/EmbeddedPlayerBridge.h"
#include "platform/webvideo/EmbeddedVideoPlayer.h"
#include "platform/webvideo/views/WebVideoSurface.h"

class QWidget;

namespace tickora {

class WebVideoPlayer : public EmbeddedVideoPlayer, private WebVideoPageHost {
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

    // A view of the page; the player keeps the page when the view goes. A
    // black stand-in when the web engine could not be loaded.
    QWidget* makeView(QWidget* parent = nullptr);
    // Every command sent to the page so far, in order (diagnostics and tests).
    const std::vector<std::string>& sentCommands() const { return sent_; }
    bool pageIsConnected() const { return connected_; }

  private:
    void pageReady() override;
    void pageMessage(const std::string& message) override;
    bool acceptsNavigation(const std::string& address, bool isMainFrame) override;
    void send(const std::optional<std::string>& command);
    std::int64_t nextRequest() { return nextRequestId_++; }

    std::unique_ptr<WebVideoSurface> surface_;
    // Guards the error report posted from the constructor against a player gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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

}  // namespace tickora
