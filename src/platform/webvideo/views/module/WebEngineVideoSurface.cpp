// The browser-engine side of the video-site player, built as a module of its
// own (see WebVideoSurface.h): the page, held to our own document and the
// frames its host allows, with the web channel its script talks through.
#include <QFile>
#include <QObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <type_traits>

#include "platform/webvideo/views/WebVideoSurface.h"

namespace tickora {

namespace {

// Holds the page to our own document and what the host allows.
class GuardedVideoPage : public QWebEnginePage {
  public:
    GuardedVideoPage(WebVideoPageHost& host, QObject* parent) : QWebEnginePage(parent), host_(host) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Our own document, given with setHtml, arrives as a data address, once.
        if (isMainFrame && url.scheme() == "data" && !loadedOwnPage_) {
            loadedOwnPage_ = true;
            return true;
        }
        return host_.acceptsNavigation(url.toString().toStdString(), isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

  private:
    WebVideoPageHost& host_;
    bool loadedOwnPage_ = false;
};

}  // namespace

// The object the page's script talks to; its two calls are all the page can do.
class WebVideoChannelObject : public QObject {
    Q_OBJECT
  public:
    explicit WebVideoChannelObject(WebVideoPageHost& host, QObject* parent) : QObject(parent), host_(host) {}
    Q_INVOKABLE void pageReady() { host_.pageReady(); }
    Q_INVOKABLE void post(const QString& message) { host_.pageMessage(message.toStdString()); }

  signals:
    void command(const QString& json);

  private:
    WebVideoPageHost& host_;
};

class WebEngineVideoSurface : public QObject, public WebVideoSurface {
  public:
    WebEngineVideoSurface(WebVideoPageHost& host, const QString& html, const QUrl& baseUrl) {
        page_ = new GuardedVideoPage(host, this);
        auto* settings = page_->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);

        // The web channel's own script, from Qt's resources, runs before the page's.
        QFile channelScript(":/qtwebchannel/qwebchannel.js");
        channelScript.open(QIODevice::ReadOnly);
        QWebEngineScript script;
        script.setName("qwebchannel");
        script.setSourceCode(QString::fromUtf8(channelScript.readAll()));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        page_->scripts().insert(script);

        auto* channel = new QWebChannel(this);
        channelObject_ = new WebVideoChannelObject(host, this);
        channel->registerObject("bridge", channelObject_);
        page_->setWebChannel(channel);
        page_->setHtml(html, baseUrl);
    }

    void sendCommand(const std::string& json) override {
        emit channelObject_->command(QString::fromStdString(json));
    }

    QWidget* makeView(QWidget* parent) override {
        auto* view = new QWebEngineView(parent);
        view->setPage(page_);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        return view;
    }

  private:
    QWebEnginePage* page_ = nullptr;
    WebVideoChannelObject* channelObject_ = nullptr;
};

}  // namespace tickora

extern "C" __attribute__((visibility("default"))) tickora::WebVideoSurface* tickora_make_web_video_surface(
    tickora::WebVideoPageHost& host, const char* html, const char* baseUrl) {
    return new tickora::WebEngineVideoSurface(host, QString::fromUtf8(html),
                                              QUrl(QString::fromUtf8(baseUrl)));
}

static_assert(std::is_same_v<decltype(&tickora_make_web_video_surface), tickora::MakeWebVideoSurface>,
              "the exported function has the type the program looks it up as");

#include "WebEngineVideoSurface.moc"
