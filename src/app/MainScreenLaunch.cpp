#include "app/MainScreenLaunch.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/LaunchServices.h"
#include "app/SettingsHooksLaunch.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/PreviouslyLoaded.h"
#include "main/screen/MainScreenLineEditors.h"
#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MainViewControllerTransport.h"
#include "main/screen/MetronomeView.h"
#include "main/screen/RhythmPanelsDelegate.h"
#include "main/screen/TempoEntryViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/Window.h"
#include "practice/log/DatabaseManager.h"
#include "preferences/Preferences.h"
#include "rhythm/lines/views/CustomNoteGroupViewController.h"
#include "rhythm/lines/views/LinePanelsPresenter.h"
#include "rhythm/lines/views/RhythmPanelFrames.h"

namespace tickora {

namespace {

// The pages the main screen opens, by their numbers, as they are named to the user.
std::string pageTitle(std::int64_t page) {
    switch (page) {
        case kPagePresets:
            return "Presets";
        case kPagePlaylistManager:
            return "Playlists";
        case kPageGoals:
            return "Goals";
        case kPagePlaylist:
            return "Playlist";
        case kPageInbox:
            return "Inbox";
        case kPagePreferences:
            return "Settings";
        case kPageBackups:
            return "Backups";
        case kPageHelp:
            return "Help";
        case kPagePublicLibrary:
            return "Public Library";
        default:
            return "Page " + std::to_string(page);
    }
}

// Until the coordinator registers the screens of the later subsystems, a page
// opened from the main screen says that it is not available yet.
void showPlaceholderPage(const std::weak_ptr<MainScreenViewController>& screen, const std::string& title) {
    auto presenter = screen.lock();
    if (!presenter || presenter->presentedViewController()) return;
    auto page = std::make_shared<PageNotAvailableScreen>(title);
    page->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    page->setPreferredContentSize(QSize(420, 260));
    presenter->present(page, true);
}

void installPlaceholderPages(const std::weak_ptr<MainScreenViewController>& screen) {
    AppDataServices pages = *AppDataServices::current();
    if (!pages.openPage) {
        pages.openPage = [screen](std::int64_t page) { showPlaceholderPage(screen, pageTitle(page)); };
        AppDataServices::install(std::move(pages));
    }
    MainScreenServices services = *MainScreenServices::current();
    if (!services.showPracticeLogWithFilterType)
        services.showPracticeLogWithFilterType = [screen](std::int64_t) {
            showPlaceholderPage(screen, "Practice Log");
        };
    MainScreenServices::install(std::move(services));
}

// Until the library screen takes the main screen's library pane, the playlist
// the last run had loaded is loaded here, so that the registry knows it and the
// next quit remembers it again.
class RememberedPlaylistStandIn : public DetachedLibraryPane {
  public:
    void loadSetlistAndMakeActive(const std::shared_ptr<Setlist>& setlist, bool) override {
        if (setlist) AppData::data().setCurrentlyLoadedSetlist(setlist);
    }
};

void installMainScreenServices() {
    MainScreenServices services = *MainScreenServices::current();
    services.previouslyLoadedPreset = [](ManagedObjectContext& context) {
        return PreviouslyLoaded::previouslyLoadedPresetInContext(context);
    };
    services.previouslyLoadedSetlist = [](ManagedObjectContext& context) {
        return PreviouslyLoaded::previouslyLoadedSetlistInContext(context);
    };
    services.appCrashedOnLastUse = [] { return MyCrashReporter::appCrashedOnLastUse(); };
    services.setPasteboardString = [](const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    };
    MainScreenServices::install(std::move(services));
    // A preset saved as new takes the labels the practice log filters on.
    MenusServices menus = *MenusServices::current();
    menus.tagsToFilterOn = [] { return DatabaseManager::sharedInstance().tagsToFilterOn(); };
    MenusServices::install(std::move(menus));
    // The tempo entry's custom multiplier is picked on the rhythm editors' tuplet picker.
    TempoEntryViewController::setCustomTupletEditorPresenter(
        [](ViewController& from, QWidget* anchor, CustomTupletEditorRequest request) {
            auto picker = CustomNoteGroupViewController::instantiateFromStoryboard();
            auto callbacks = std::make_unique<CustomNoteGroupCallbacks>();
            callbacks->rateChanged = std::move(request.topChanged);
            callbacks->bottomChanged = std::move(request.bottomChanged);
            callbacks->noteTypeChanged = std::move(request.noteTypeChanged);
            picker->setOwnedDelegate(std::move(callbacks));
            picker->setCalledByTempoEntry(true);
            picker->initialRate(request.top, request.bottom, request.noteType);
            picker->presentAsPopoverFrom(from, anchor);
        });
}

}  // namespace

MainScreenLaunch::MainScreenLaunch() = default;

// The screen and the model let go of each other before the model goes.
MainScreenLaunch::~MainScreenLaunch() {
    if (mvc_) {
        mvc_->lines().setEditors(nullptr);
        mvc_->setView(nullptr);
    }
    if (screen_) {
        if (screen_->panelsDelegate()) screen_->panelsDelegate()->setLineActions(nullptr);
        screen_->setTransport(nullptr);
        screen_->model().setLibrary(nullptr);
    }
}

std::shared_ptr<ViewController> MainScreenLaunch::makeMainScreen(ApplicationServices& services) {
    installMainScreenServices();
    // The application's services own the model (the lock-screen transport and
    // single sounds use it too); the screen is its view for as long as both live.
    mvc_ = &services.mainViewController();
    transport_ = std::make_unique<MainViewControllerTransport>(*mvc_);
    screen_ = std::make_shared<MainScreenViewController>();
    libraryStandIn_ = std::make_unique<RememberedPlaylistStandIn>();
    screen_->model().setLibrary(libraryStandIn_.get());
    installPlaceholderPages(screen_);
    screen_->setTransport(transport_.get());
    screen_->setTimerSoundDismisser([this] { mvc_->alarm().dismissTimerSound(); });
    mvc_->setView(screen_.get());
    screen_->setEngineSide(mvc_->engine().state(), &mvc_->properties(), &mvc_->pendulum());
    // The rhythm panels keep a zoom for each screen layout.
    LineActionServices lineServices = mvc_->lines().context().services;
    lineServices.currentLayoutMask = [screen = std::weak_ptr<MainScreenViewController>(screen_)] {
        auto s = screen.lock();
        return s ? s->model().layout().currentLayoutMask() : std::uint64_t(0);
    };
    mvc_->lines().setServices(std::move(lineServices));
    screen_->model().menus().setLineActions(&mvc_->lines().menuActions());
    screen_->model().hooks().setServices(makeSettingsHookServices(*screen_, *mvc_));
    // The flash settings reach the engine as soon as they change (the next beat
    // flashes as chosen), not only when the settings page closes. A setting
    // announces its value before storing it: the period is read on the next turn.
    const auto flashChanged = [screen = std::weak_ptr<MainScreenViewController>(screen_)] {
        DispatchQueue::main().async([screen] {
            if (auto s = screen.lock()) s->model().hooks().updateDisplaySettingPrefs();
        });
    };
    Preferences& preferences = Preferences::shared();
    flashSettings_.push_back(
        preferences.flashType.sink([flashChanged](const FlashType&) { flashChanged(); }));
    flashSettings_.push_back(
        preferences.flashPeriod.sink([flashChanged](const FlashPeriod&) { flashChanged(); }));
    screen_->model().hooks().setEngineState(&services.engine().state());
    // Built inside the window it goes into.
    if (Window* window = services.window()) screen_->setViewHost(window);
    screen_->loadViewIfNeeded();
    // The mixer panel and the sound screens answer the line models; the models
    // fill the panel and apply its faders.
    screen_->sounds()->setMixerModels(&mvc_->lines().mixerLayout(), &mvc_->lines().mixer());
    screen_->sounds()->setSwingDelayMarkers(&mvc_->lines().swing());
    // The panels' long presses and zooms are the line models' actions.
    screen_->panelsDelegate()->setLineActions(&mvc_->lines().lineActions());
    lineEditors_ = std::make_shared<MainScreenLineEditors>(*screen_, &mvc_->lines());
    LinePanelTargets targets;
    for (int line = 0; line < 2; ++line) {
        MetronomeView* panel = screen_->metronomeView(line);
        panelFrames_.push_back(
            std::make_unique<RhythmPanelFrames>(panel, panel->rhythmDisplayView(), panel->swingLabel()));
    }
    targets.met0 = panelFrames_[0].get();
    targets.met1 = panelFrames_[1].get();
    targets.mainScreenShuffleLockView = screen_->shuffleLockStrip();
    targets.openHelpPage = [](const std::string& key) {
        const auto menus = MenusServices::current();
        if (menus->openHelpPage) menus->openHelpPage(key);
    };
    linePanels_ = std::make_unique<LinePanelsPresenter>(*screen_, mvc_->lines(), *lineEditors_, std::move(targets));
    mvc_->lines().setEditors(linePanels_.get());
    screen_->loadMixer();
    // The menus change the loaded preset through the loader; the sound screens
    // report their edits and read the big numbers' opacity on the transport's side.
    screen_->model().menus().setLoader(&mvc_->loader());
    screen_->sounds()->setChangesMade([this] { mvc_->changes().changesMade(); });
    screen_->model().navigation().appDidFinishLaunchingWithShortCutItem(std::nullopt, true);
    return screen_;
}

}  // namespace tickora
