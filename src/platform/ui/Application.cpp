/*
 * Wraps the process's single QApplication and drives the delegate through launch, life cycle,
 * opened items and termination. run first offers the command line's items to an already running
 * instance and returns if that instance takes them. Otherwise it listens for later hand-overs,
 * builds launch options, launches the delegate, watches its window and delivers the items before
 * entering the event loop. The window's visibility and minimised state choose Active or
 * Background, and each change calls the delegate's hooks and posts matching notifications. Closing
 * the window, termination signals and aboutToQuit all reach terminate, which runs the delegate's
 * termination hook at most once.
 */
#include "platform/ui/Application.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>

#include <unistd.h>
#include <csignal>
#include <utility>

#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/ui/FrameClockAnimationDriver.h"
#include "platform/ui/PopupClickThrough.h"
#include "platform/ui/QtMainQueue.h"
#include "platform/ui/Window.h"

namespace tickora {
namespace {

// Set by the constructor and cleared by the destructor, so the signal and aboutToQuit handlers,
// which capture nothing, find the instance here and do nothing once it is gone.
Application* gShared = nullptr;
// This is a self-pipe: the signal handler writes to [1] and the event loop reads [0]. Both ends
// stay -1 until the pipe is made, and it is made once per process.
int gSignalPipe[2] = {-1, -1};

// Qt keeps one application object per process. A second one takes over qApp
// without a word, and what the first installed on it (the filter that lets a
// click closing a menu reach what lies under it, the frame clock) no longer
// sees a single event: clicks are lost far from the cause. It is refused.
int& firstApplicationOnly(int& argc) {
    if (QCoreApplication::instance())
        qFatal("An application object exists already: Tickora makes exactly one per process");
    // Returning argc lets the check run inside qt_'s initializer, before the QApplication is
    // built.
    return argc;
}

void onTerminationSignal(int) {
    // The handler is installed only after the pipe exists, so the write end is valid here; the
    // byte's value carries nothing.
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] auto n = ::write(gSignalPipe[1], &byte, 1);
}

const char* lifeCycleNotificationName(LifeCycleHook hook) {
    switch (hook) {
        case LifeCycleHook::WillResignActive:
            return kUIApplicationWillResignActiveNotification;
        case LifeCycleHook::DidEnterBackground:
            return kUIApplicationDidEnterBackgroundNotification;
        case LifeCycleHook::WillEnterForeground:
            return kUIApplicationWillEnterForegroundNotification;
        case LifeCycleHook::DidBecomeActive:
            return kUIApplicationDidBecomeActiveNotification;
    }
    return "";
}

std::string lowercasedScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

Application::Application(int& argc, char** argv) : qt_(firstApplicationOnly(argc), argv) {
    gShared = this;
    QApplication::setApplicationName("Tickora");
    QApplication::setOrganizationName("Tickora");
    QApplication::setDesktopFileName("tickora");
    QtMainQueue::install();
    FrameClockAnimationDriver::install();
    PopupClickThrough::install();
}

Application::~Application() {
    if (gShared == this) gShared = nullptr;
}

Application* Application::sharedApplication() {
    return gShared;
}

std::vector<std::string> Application::launchItems() const {
    std::vector<std::string> items;
    const QStringList arguments = QCoreApplication::arguments();
    const std::string cwd = QDir::currentPath().toStdString();
    // Starts at 1 to skip the program's own path. Each argument is passed along with the current
    // folder, and any that itemForArgument turns into an empty string is dropped.
    for (int i = 1; i < arguments.size(); ++i) {
        std::string item = SingleInstance::itemForArgument(arguments[i].toStdString(), cwd);
        if (!item.empty()) items.push_back(std::move(item));
    }
    return items;
}

int Application::run(std::shared_ptr<ApplicationDelegate> delegate) {
    const auto items = launchItems();
    instance_ = std::make_unique<SingleInstance>(socketPath_);
    // Tried before listening: if a running instance takes the items, this process returns 0 with
    // no delegate launch and no event loop.
    if (instance_->handOff(items)) {
        DevLog::write("Handed over to the running instance");
        return 0;
    }
    if (!instance_->listen()) devlog("Running without the single-instance socket");
    // The receiver reads delegate_ when an item arrives, not when it is set, so it reaches the
    // delegate installed below.
    instance_->setReceiver([this](const std::string& item) {
        OpenURLOptions options;
        options.fromSecondInstance = true;
        deliverOpenedItem(item, options);
        // A hand-over brings the running instance forward.
        if (delegate_ && delegate_->window()) {
            delegate_->window()->showNormal();
            delegate_->window()->raise();
            delegate_->window()->activateWindow();
        }
    });

    // run needs a non-null delegate, because the launch below calls it without a check.
    setDelegate(std::move(delegate));

    LaunchOptions options;
    // The first shortcut item gives shortcutItem (the text after its first colon), and the first
    // other item gives url. Later items only come through the delivery loop below.
    for (const auto& item : items) {
        if (lowercasedScheme(item) == SingleInstance::kShortcutScheme) {
            if (!options.shortcutItem) options.shortcutItem = item.substr(item.find(':') + 1);
        } else if (!options.url) {
            options.url = item;
        }
    }
    DevLog::write("didFinishLaunchingWithOptions");
    // A delegate that took the launch's shortcut answers false: it is not delivered again.
    const bool deliverShortcut = delegate_->didFinishLaunchingWithOptions(*this, options);
    // Watching starts after the launch, so the window the delegate made there is the one followed.
    watchSystemState();
    // Every item is delivered, the launch URL included, although it is already in options.
    for (const auto& item : items) {
        if (!deliverShortcut && lowercasedScheme(item) == SingleInstance::kShortcutScheme) continue;
        deliverOpenedItem(item, {});
    }

    return qt_.exec();
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
    // Resets the per-delegate state so a delegate set again, as tests do, starts unterminated and
    // inactive. Dropping windowWatch_ removes the old window's filter and connections.
    terminated_ = false;
    state_ = State::Inactive;
    windowWatch_.reset();
    quitOnTerminationSignals();
    // The window's close is caught before it hides, so the last window closing
    // does not end the loop on its own.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    static bool connected = false;
    // Connected once per process, even across delegates; the handler finds the current instance
    // through gShared.
    if (!std::exchange(connected, true)) {
        // Whatever ends the loop another way still passes the delegate's hook.
        QObject::connect(&qt_, &QCoreApplication::aboutToQuit, &qt_, [] {
            // After quit the hook has already run, and terminate's flag keeps it from running
            // twice.
            if (gShared) gShared->terminate();
        });
    }
}

void Application::terminate() {
    // Without a delegate nothing happens and the flag stays clear, so a delegate set later can
    // still be told.
    if (terminated_ || !delegate_) return;
    terminated_ = true;
    DevLog::write("applicationWillTerminate");
    delegate_->applicationWillTerminate(*this);
}

void Application::deliverOpenedItem(const std::string& item, const OpenURLOptions& options) {
    const std::string scheme = lowercasedScheme(item);
    if (!delegate_) return;
    if (scheme == SingleInstance::kShortcutScheme) {
        delegate_->performActionForShortcutItem(*this, item.substr(item.find(':') + 1));
    } else if (scheme == "https" &&
               item.rfind(std::string("https://") + SingleInstance::kUniversalLinkHost + "/", 0) == 0) {
        delegate_->continueUserActivity(*this, item);
    } else if (scheme == "tickora" || scheme == "file") {
        delegate_->openURL(*this, item, options);
    } else {
        devlog("Ignored an opened item that is neither a tickora link, one of our addresses nor a file");
    }
}

namespace {

// Closing the main window is quitting, through the one path, while the window
// still shows what the user had in it.
class CloseIsQuit : public QObject {
  public:
    CloseIsQuit(Application& application, QWidget* window, QObject* owner)
        : QObject(owner), application_(application), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Close) application_.quit();
        // Returns false so the Close still reaches the window. quit only ends the loop later, so
        // the termination hook runs while the window is still on screen.
        return false;
    }

  private:
    Application& application_;
    QWidget* window_;
};

}  // namespace

void Application::watchSystemState() {
    windowWatch_ = std::make_unique<QObject>();
    Window* window = delegate_ ? delegate_->window() : nullptr;
    // Minimising, hiding and showing again are the life cycle; focus is not.
    if (window) {
        window->installEventFilter(new CloseIsQuit(*this, window, windowWatch_.get()));
        // windowHandle() is null until a native window exists. Asking for winId creates one, so
        // the connections below are made even before the first show.
        window->winId();  // the native window whose state is watched
        if (QWindow* handle = window->windowHandle()) {
            QObject::connect(handle, &QWindow::windowStateChanged, windowWatch_.get(),
                             [this](Qt::WindowState) { updateFromWindows(); });
            QObject::connect(handle, &QWindow::visibleChanged, windowWatch_.get(),
                             [this](bool) { updateFromWindows(); });
        }
    }
    // Sets the starting state now: a window not yet visible moves to Background at once, and with
    // no window the state is left as it is.
    updateFromWindows();
}

void Application::updateFromWindows() {
    // Once terminated, a window hiding during shutdown triggers no more hooks.
    if (terminated_) return;
    Window* window = delegate_ ? delegate_->window() : nullptr;
    if (window && (window->isMinimized() || !window->isVisible()))
        transitionTo(State::Background);
    else if (window)
        transitionTo(State::Active);
}

void Application::transitionTo(State next) {
    // The state is stored before the hooks run, so they read the new state, and the shared
    // life-cycle state is updated even without a delegate. Each hook is followed by its own
    // notification.
    const auto hooks = hooksForTransition(state_, next);
    state_ = next;
    ApplicationLifeCycle::setState(next);
    if (!delegate_) return;
    for (LifeCycleHook hook : hooks) {
        switch (hook) {
            case LifeCycleHook::WillResignActive:
                DevLog::write("applicationWillResignActive");
                delegate_->applicationWillResignActive(*this);
                break;
            case LifeCycleHook::DidEnterBackground:
                DevLog::write("applicationDidEnterBackground");
                delegate_->applicationDidEnterBackground(*this);
                break;
            case LifeCycleHook::WillEnterForeground:
                DevLog::write("applicationWillEnterForeground");
                delegate_->applicationWillEnterForeground(*this);
                break;
            case LifeCycleHook::DidBecomeActive:
                DevLog::write("applicationDidBecomeActive");
                delegate_->applicationDidBecomeActive(*this);
                break;
        }
        NotificationCenter::defaultCenter().post(lifeCycleNotificationName(hook));
    }
}

bool Application::canOpenURL(const std::string& url) {
    const std::string scheme = lowercasedScheme(url);
    // The comparison is on the lowercased scheme, so MAILTO:x is allowed; every other scheme, file
    // included, is refused.
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tickora";
}

bool Application::openURL(const std::string& url) {
    const std::string scheme = lowercasedScheme(url);
    // Our own links never reach the desktop: they go back to the delegate and count as opened.
    if (scheme == "tickora") {
        deliverOpenedItem(url, {});
        return true;
    }
    if (!canOpenURL(url)) {
        devlog("Refused to open a link with the scheme \"%s\"", scheme.c_str());
        return false;
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool Application::openLocalItem(const std::filesystem::path& item) {
    std::error_code ec;
    // canonical resolves symbolic links and .. parts, so a link inside the tree that points
    // outside is judged by where it leads.
    const auto resolved = std::filesystem::canonical(item, ec);
    const auto ours = std::filesystem::canonical(Paths::root(), ec);
    const auto relative = resolved.lexically_relative(ours);
    // Inside means a relative path that does not start with ... With root R, R/notes/a gives
    // notes/a and passes, while R itself gives . and a path beside R gives ../x, and both are
    // refused.
    const bool inside = !ec && !relative.empty() && *relative.begin() != ".." && relative != ".";
    const auto status = std::filesystem::status(resolved, ec);
    if (!inside || ec ||
        !(std::filesystem::is_directory(status) || std::filesystem::is_regular_file(status))) {
        devlog("Refused to open \"%s\": not an item of Tickora's own folders", item.c_str());
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(resolved.string())));
}

void Application::quit() {
    // The hook runs first, while the loop still runs; aboutToQuit then finds the flag already set.
    terminate();
    QCoreApplication::quit();
}

void Application::quitOnTerminationSignals() {
    // The pipe is made once per process. If it cannot be made, the signals keep their default
    // action.
    if (gSignalPipe[0] >= 0 || ::pipe(gSignalPipe) != 0) return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes the system calls a signal interrupts.
    action.sa_flags = SA_RESTART;
    for (int quitting : {SIGTERM, SIGINT, SIGHUP}) sigaction(quitting, &action, nullptr);
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &qt_);
    QObject::connect(notifier, &QSocketNotifier::activated, &qt_, [] {
        char byte;
        // One byte is read per wake-up. Several signals each lead to quit, but the hook still runs
        // only once.
        [[maybe_unused]] auto n = ::read(gSignalPipe[0], &byte, 1);
        DevLog::write("Quitting on a termination signal");
        if (gShared) gShared->quit();
    });
}

}  // namespace tickora
