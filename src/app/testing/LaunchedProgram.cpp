/*
 * Starts the whole program for tests of the real window. The constructor routes desktop links into
 * SwallowedLinks and installs the manual main queue. It points paths at the given home, launches
 * the real TickoraAppDelegate with an offline output unit and lets three virtual seconds pass.
 * Afterwards settle and advance drive all work, installDemoLibrary and loadPlaylistNamed act as a
 * user would, and the screen getters search the coordinator's navigation controller and the
 * delegate's window. The destructor drops the delegate and settles before resetting shared state
 * and paths, so queued shutdown work runs while the home is still set.
 */
#include "app/testing/LaunchedProgram.h"

#include <QDesktopServices>

#include "app/TickoraAppDelegate.h"
#include "app/tests/AppTestSupport.h"
#include "app/navigation/Coordinator.h"
#include "app/shell/MakerWebsite.h"
#include "engine/AudioEngine.h"
#include "exchange/import/ImportQueue.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/screen/MainScreenViewController.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora::apptest {
namespace {

// Links with these schemes would go to the desktop; each is routed to SwallowedLinks::openUrl
// instead.
const char* const kSwallowedSchemes[] = {"http", "https", "mailto", "file"};

// Counts the playlists with exactly this name in the view context; a failed count reads as 0.
std::size_t playlistsNamed(const std::string& name) {
    FetchRequest request("Setlist");
    request.predicate = Predicate::equals("name", name);
    const auto count = CoreDataManager::sharedManager().viewContext()->countForFetchRequest(request);
    return count ? *count : 0;
}

// Depth-first search of the screen itself, then its children and, for a navigation controller, its
// stacked controllers. The first match wins, and the result is null when there is none.
LibraryScreenViewController* findLibrary(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return nullptr;
    if (auto* library = dynamic_cast<LibraryScreenViewController*>(screen.get())) return library;
    std::vector<std::shared_ptr<ViewController>> inside = screen->childViewControllers();
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
        inside.insert(inside.end(), navigation->viewControllers().begin(), navigation->viewControllers().end());
    for (const auto& child : inside)
        if (auto* library = findLibrary(child)) return library;
    return nullptr;
}

}  // namespace

// Handlers are registered by slot name, so openUrl must stay a slot. The destructor unsets them so
// later links do not reach a destroyed object.
SwallowedLinks::SwallowedLinks() {
    for (const char* scheme : kSwallowedSchemes) QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

SwallowedLinks::~SwallowedLinks() {
    for (const char* scheme : kSwallowedSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void SwallowedLinks::openUrl(const QUrl& url) { links_.push_back(url.toString().toStdString()); }

LaunchedProgram::LaunchedProgram(const std::filesystem::path& home) {
    delegateTestApplication();
    links_ = std::make_unique<SwallowedLinks>();
    // The queue is installed before the launch, so each dispatch the launch makes lands on it and
    // runs only at settle or advance.
    queue_ = ManualMainQueue::install();
    Paths::setRootForTesting(home);
    resetDelegateLaunchShared();
    // In its season the year's wrap-up opens by itself at the start; the runs
    // here are about the rest of the window, so the user has declined it.
    UserDefaults::standardUserDefaults().setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
    // The demo library comes from the copy among the resources: nothing is fetched.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    // Links the program opens through the coordinator are recorded as swallowed and reported as
    // opened.
    Coordinator::shared().setURLOpener([this](const std::string& url) {
        links_->openUrl(QUrl(QString::fromStdString(url)));
        return true;
    });
    delegate_ = std::make_shared<TickoraAppDelegate>(false);
    delegate_->launch({});
    if (MainViewController* main = delegate_->mainViewController())
        main->engine().useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    settle();
    // The launch cover fades and the checks after the first layout run.
    advance(3.0);
}

LaunchedProgram::~LaunchedProgram() {
    delegate_.reset();
    settle();
    resetDelegateLaunchShared();
    MakerWebsite::resetSiteRootForTesting();
    sounds::setSoundsDefaults(nullptr);
    Paths::setRootForTesting({});
}

bool LaunchedProgram::installDemoLibrary() {
    // The demo check waits while the metronome plays, so the method returns false at once.
    if (TKState::isPlaying()) return false;
    // Becoming active starts the demo check, and the 3.5 s advance lets its delay pass.
    delegate_->applicationDidBecomeActive(*Application::sharedApplication());
    advance(3.5);
    // Settles up to 200 rounds until version 4 is recorded, the introduction playlist exists and
    // the store is safe to update. The final line tests the first two again, so running out of
    // rounds returns false.
    for (int i = 0; i < 200 && (ImportQueue::latestDemoVersionInstalled() < 4 ||
                                playlistsNamed("Playlists Introduction") == 0 ||
                                !CoreDataManager::sharedManager().isSafeToUpdate());
         ++i)
        settle();
    settle();
    return ImportQueue::latestDemoVersionInstalled() >= 4 && playlistsNamed("Playlists Introduction") > 0;
}

void LaunchedProgram::settle() { settleQueues(*queue_); }

void LaunchedProgram::advance(double seconds) {
    queue_->advance(seconds);
    settle();
}

bool LaunchedProgram::loadPlaylistNamed(const std::string& name) {
    LibraryScreenViewController* screen = library();
    auto context = CoreDataManager::sharedManager().viewContext();
    auto playlist = Setlist::getSetlistWithPredicate(Predicate::equals("name", name), *context);
    // Fails without changing anything when there is no library screen or no playlist of that name.
    if (!screen || !playlist) return false;
    screen->loadSetlistAndMakeActive(playlist, true);
    settle();
    return true;
}

LibraryScreenViewController* LaunchedProgram::library() const {
    // The coordinator's navigation controller is searched first; the window's root is the
    // fallback.
    if (auto* found = findLibrary(Coordinator::shared().navigationController())) return found;
    return window() ? findLibrary(window()->rootViewController()) : nullptr;
}

// Null when no delegate is alive.
Window* LaunchedProgram::window() const { return delegate_ ? delegate_->window() : nullptr; }

MainScreenViewController* LaunchedProgram::mainScreen() const {
    Window* w = window();
    return w ? dynamic_cast<MainScreenViewController*>(w->rootViewController().get()) : nullptr;
}

}  // namespace tickora::apptest
