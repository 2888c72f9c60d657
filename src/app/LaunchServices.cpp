#include "app/LaunchServices.h"

#include "app/AudioErrorAlertPresenter.h"
#include "app/CrossSubsystemServices.h"
#include "app/FileServicesLaunch.h"
#include "app/LibraryMenusLaunch.h"
#include "app/LockScreenTransport.h"
#include "app/RecordedAudioSaver.h"
#include "app/RhythmDisplaySounds.h"
#include "app/SampleSetLoading.h"
#include "app/SharedControlsLink.h"
#include "app/CrashNotice.h"
#include "app/StoreInUseAlert.h"
#include "app/WindowGreetings.h"
#include "app/navigation/Coordinator.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include "app/shell/ApplicationDelegateServices.h"
#include "app/shell/CurrentlyLoadedCoreDataItems.h"
#include "app/shell/LaunchAlertHoldOff.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/shell/PreviouslyLoaded.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "app/shell/StartupCode.h"
#include "app/shell/URLHelper.h"
#include "app/shell/UserActionCounter.h"
#include "engine/AudioEngine.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/import/views/ImportServicesInstall.h"
#include "engine/CountIn.h"
#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "library/manage/PresetHelpers.h"
#include "library/manage/views/LibraryManageViews.h"
#include "main/state/MenusAndPromptsPort.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/keychain/Keychain.h"
#include "platform/ui/Window.h"
#include "platform/webvideo/views/WebVideoPlayer.h"
#include "songs/lookup/youtube/YouTubePicker.h"
#include "playlists/PlaylistHelpers.h"
#include "library/manage/views/FindReplaceTextViewController.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/views/LibraryFindingViews.h"
#include "playlists/views/FilterView.h"
#include "playlists/views/PlaylistsLaunch.h"
#include "practice/log/DatabaseManager.h"
#include "playlists/PlaylistPracticeLogHandOver.h"
#include "practice/goals/archive/PracticeLogArchiver.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/StreakCalculator.h"
#include "practice/log/PracticeLogServices.h"
#include "preferences/Preferences.h"
#include "preferences/UserDefaultsSync.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "songs/lookup/StreamingLinkLookup.h"
#include "songs/lookup/views/SongLookupInterface.h"
#include "sounds/MelodicSounds.h"
#include "sounds/SoundDetailsWrapper.h"
#include "sounds/SoundFiles.h"
#include "sounds/SoundPreviews.h"
#include "sounds/SoundsDefaults.h"
#include "sounds/TKSounds.h"
#include "store/CoreDataCleanUp.h"
#include "store/CoreDataManager.h"
#include "store/CoreDataTagOperations.h"
#include "store/CrashReportLog.h"
#include "store/PlaylistServices.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/StoreServices.h"
#include "store/views/NameWithIcon.h"
#include "ui/helpers/DeviceInfo.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Lower layers read a few settings and screen facts without depending on the
// layers that own them, and the styled views reach the shared controls; the
// application connects them here.
void installReaders() {
    TimeSignatureHelper::setCompoundSignaturePreferenceReader(
        [] { return Preferences::shared().useCompoundTimeSignature(); });
    engine::CountIn::setPulseRule([](int top, int bottom, bool compoundSettingOn) {
        return TimeSignatureHelper::pulseIn16thsForTimeSig(top, bottom, compoundSettingOn);
    });
    PrettyName::setAutoCapitalizeNamesReader(
        [] { return Preferences::shared().shouldAutoCapitalizeNames(); });
    DeviceInfo::setScreenSizeReader([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return DeviceInfo::Size{};
        const QSize size = screen->availableSize();
        return DeviceInfo::Size{static_cast<double>(size.width()), static_cast<double>(size.height())};
    });
    sounds::setSoundsDefaults(std::make_shared<sounds::FunctionSoundsDefaults>(
        [](const std::string& key) { return UserDefaults::standardUserDefaults().objectForKey(key); },
        [](const Value& value, const std::string& key) {
            UserDefaults::standardUserDefaults().setObject(value, key);
        }));
    installRhythmDisplaySounds();
    linkSharedControls();
}

// What the store's entities ask of the layers above the store, as far as those
// layers exist: which preset and playlist are loaded (the registry), whether the
// metronome plays (the transport's flags), the link helpers, the sound details
// with their fader labels and the melodic note counts, the names shown with
// their symbols, the diagnostics log, the installed fonts and the attachment
// folders. The preset records of library files keep their fallbacks until
// their owner adds them here. One install each: an install replaces every entry.
void installStoreServices() {
    StoreServices store;
    store.currentlyLoadedPresetID = [] {
        return CurrentlyLoadedCoreDataItems::shared().currentlyLoadedPresetObjectID();
    };
    store.isValidURL = [](const std::string& text) { return URLHelper::isValidURL(text); };
    store.extractVideoCodeFrom = [](const std::string& text) {
        return URLHelper::extractVideoCodeFrom(text);
    };
    store.youtubeIDWithUrlString = [](const std::string& text) {
        return URLHelper::youtubeIDWithUrlString(text);
    };
    store.detailsOfSoundIndex = [](std::int64_t soundIndex) {
        return sounds::SoundDetailsWrapper::getDetailsOfSoundIndex(static_cast<int>(soundIndex));
    };
    store.melodicKeysCount = [] {
        return static_cast<std::int64_t>(sounds::MelodicSounds::shared().arrayOfKeysFilesAndNames.size());
    };
    store.melodicBassCount = [] {
        return static_cast<std::int64_t>(sounds::MelodicSounds::shared().arrayOfBassFilesAndNames.size());
    };
    storeviews::addNameViews(store);
    store.writeToDiagnosticsLog = [](const std::string& message) { LogFile::write(message); };
    store.installedFonts = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> families;
        for (const QString& family : QFontDatabase::families()) {
            std::vector<std::string> fonts;
            for (const QString& style : QFontDatabase::styles(family))
                fonts.push_back((family + "-" + style).toStdString());
            families.emplace_back(family.toStdString(), std::move(fonts));
        }
        return families;
    };
    store.iCloudFileAttachmentsDir = [] { return FilePicker::iCloudFileAttachmentsDir(); };
    store.localFileAttachmentsDir = [] { return FilePicker::localFileAttachmentsDir(); };
    store.zippedFilesForPresets = [](const std::vector<std::shared_ptr<Preset>>& presets, std::int64_t includeType) {
        auto zip = PresetHelpers::zippedFilesForPresetsWithPresets(presets, includeType);
        return zip ? std::optional<Value>(Value(std::move(*zip))) : std::nullopt;
    };
    StoreServices::install(std::move(store));

    PlaylistServices playlists;
    playlists.isPlaying = [] { return TKState::isPlaying(); };
    playlists.currentlyLoadedSetlistID = [] {
        return CurrentlyLoadedCoreDataItems::shared().currentlyLoadedSetlistObjectID();
    };
    storeviews::addNameViews(playlists);
    playlists.zippedFilesForPlaylists = [](const std::vector<std::shared_ptr<Setlist>>& setlists,
                                           std::int64_t includeType) {
        auto zip = PlaylistHelpers::zippedFilesForPlaylistsWithPlaylists(setlists, includeType);
        return zip ? std::optional<Value>(Value(std::move(*zip))) : std::nullopt;
    };
    PlaylistServices::install(std::move(playlists));
}

// The label filters of the library's lists are the practice-log engine's.
class PracticeLogLabelFilters : public LibraryLabelFilters {
  public:
    std::vector<std::shared_ptr<Tag>> tagsToFilterOn() const override {
        return DatabaseManager::sharedInstance().tagsToFilterOn();
    }
    void setTagsToFilterOn(std::vector<std::shared_ptr<Tag>> tags) override {
        DatabaseManager::sharedInstance().setTagsToFilterOn(std::move(tags));
    }
    std::vector<std::shared_ptr<TagForPlaylists>> tagsToFilterOnPlaylist() const override {
        return DatabaseManager::sharedInstance().tagsToFilterOnPlaylist();
    }
    void setTagsToFilterOnPlaylist(std::vector<std::shared_ptr<TagForPlaylists>> tags) override {
        DatabaseManager::sharedInstance().setTagsToFilterOnPlaylist(std::move(tags));
    }
};

// Tells the library when find and replace is over.
struct FindReplaceFinished : FindReplaceTextViewControllerDelegate {
    std::function<void()> finished;
    void findReplaceTextViewControllerDidFinish() override {
        if (finished) finished();
    }
};

class LibraryFilterBarDelegate : public QObject, public FilterViewDelegate {
  public:
    LibraryFilterBarDelegate(QObject* owner, std::function<void()> filter, std::function<void()> close)
        : QObject(owner), filter_(std::move(filter)), close_(std::move(close)) {}
    void filterButtonTapped() override {
        if (filter_) filter_();
    }
    void filterCloseButtonTapped() override {
        if (close_) close_();
    }

  private:
    std::function<void()> filter_, close_;
};

// What finding presets in the library reaches of the library management: the
// label filters, renaming an item's preset, the one filter bar and find and replace.
void installLibraryFinding() {
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.labelFilters = std::make_shared<PracticeLogLabelFilters>();
    library.renamePreset = [](const std::shared_ptr<Preset>& preset, std::function<void(const std::string&)> done) {
        PresetHelpers::renamePreset(preset, promptCallerOverFrontScreen(), std::move(done));
    };
    LibraryScreenServices::install(std::move(library));

    LibraryFindingViews views;
    views.makeFilterBar = [](QWidget* parent, std::function<void()> filter, std::function<void()> close) {
        auto* bar = new FilterView(parent);
        // The delegate lives as long as the bar.
        bar->setDelegate(new LibraryFilterBarDelegate(bar, std::move(filter), std::move(close)));
        return LibraryFilterBar{bar, [bar](const std::vector<std::string>& items) {
                                    bar->configureWithFilterItems(items);
                                }};
    };
    views.makeFindReplace = [](const std::vector<std::shared_ptr<Preset>>& presets, std::function<void()> finished) {
        auto page = FindReplaceTextViewController::instantiateFromStoryboard();
        auto delegate = std::make_shared<FindReplaceFinished>();
        delegate->finished = std::move(finished);
        page->delegate = delegate;
        page->presetsToModify = presets;
        return std::static_pointer_cast<ViewController>(page);
    };
    LibraryFindingViews::install(std::move(views));
}

// The library's preset operations where other layers reach them: the counts
// logged on resigning active, renaming from the main screen's menu (prompted
// over the front screen), the deleter's progress on the heads-up display, and
// the base presets the rhythm tools make.
void installLibraryManagement() {
    ApplicationDelegateServices delegate = ApplicationDelegateServices::installed();
    delegate.logPresetCounts = [] { PresetHelpers::logPresetCounts(); };
    ApplicationDelegateServices::install(std::move(delegate));
    MenusServices menus = *MenusServices::current();
    menus.renamePreset = [](Preset& preset, std::function<void(const std::string&)> completion) {
        PresetHelpers::renamePreset(std::static_pointer_cast<Preset>(preset.shared_from_this()),
                                    promptCallerOverFrontScreen(), std::move(completion));
    };
    MenusServices::install(std::move(menus));
    installDeleterProgressOnGlobalHUD();
    registerPresetEditorScreens();
    installLibraryFinding();
    // The rhythm tools' imports (generator files, polyrhythm presets) make
    // their presets as the library makes a base preset.
    RhythmPresetServices rhythm = RhythmPresetServices::installed();
    rhythm.createBasePreset = [](const std::string& name, const std::shared_ptr<Setlist>& playlist, std::int64_t index,
                                 const std::vector<std::shared_ptr<Tag>>& tags, ManagedObjectContext& context,
                                 const RhythmPresetServices::Configure& configure) {
        PresetHelpers::createBasePresetWithName(name, playlist, index, tags, context, configure);
    };
    // The polyrhythm generator's playlist items are stand-alone named copies.
    rhythm.duplicatePresetIntoPlaylist = [](const std::shared_ptr<Preset>& preset,
                                            const std::shared_ptr<Setlist>& playlist, const std::string& name,
                                            std::int64_t index) {
        return PresetHelpers::duplicatePreset(preset, playlist, name, index, true);
    };
    RhythmPresetServices::install(std::move(rhythm));
    // Song and playlist links opened into the program are looked up online.
    StreamingLinkLookup::install();
    // The preset factory opens the song lookup screen.
    SongLookupInterface::install();
}

// The start-up tasks' store repair, run when an entity flagged a broken record
// during the last run, and the attachment folder's tasks.
void installStartupServices() {
    StartupServices startup;
    startup.fixRegistryWithCompletionHandler = [](std::function<void()> completion) {
        CoreDataCleanUp::fixRegistryWithCompletionHandler([completion = std::move(completion)](bool) {
            if (completion) completion();
        });
    };
    startup.addReadMeWithOverwriteExisting = [](bool overwrite) {
        FilePicker::addReadMeWithOverwriteExisting(overwrite);
    };
    startup.checkForLocalAttachmentsThatShouldBeMoved = [] { FilePicker::checkForLocalAttachmentsThatShouldBeMoved(); };
    StartupServices::install(std::move(startup));
}

// The global state's loaded items reach the registry (which the store's
// entities ask whether they are the loaded one) on every change, and are
// remembered by creation date for the next launch; the launch alerts' hold-off
// is the global state's one flag.
void installLoadedItemsServices() {
    AppDataServices services = *AppDataServices::current();
    services.mirrorLoadedPreset = [](const std::shared_ptr<Preset>& preset) {
        CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedPreset(preset);
    };
    services.mirrorLoadedSetlist = [](const std::shared_ptr<Setlist>& setlist) {
        CurrentlyLoadedCoreDataItems::shared().setCurrentlyLoadedSetlist(setlist);
    };
    services.rememberLoadedPreset = [](const Preset& preset) {
        PreviouslyLoaded::rememberLoadedPreset(preset);
    };
    services.rememberLoadedSetlist = [](const Setlist& setlist) {
        PreviouslyLoaded::rememberLoadedSetlist(setlist);
    };
    services.canShowAlerts = [] { return TKState::canShowAlerts(); };
    services.temporarilyDisableShowingOfLaunchAlerts = [] {
        LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
    };
    AppDataServices::install(std::move(services));
}

// The goals' steps of the application delegate, added to what others installed;
// a step installed before the launch (a test's) is kept.
void installGoalServices() {
    // The playlists library's "View Practice Log": the goal manager carries the
    // handed-over playlist or presets, which the log's filter types 6 and 7 read.
    PlaylistPracticeLogHandOver::setOpener([](const PlaylistPracticeLogRequest& request) {
        GoalManager& goals = GoalManager::shared();
        goals.submittedPlaylistToFilterOn = request.playlist;
        goals.submittedPresetsToFilterOn = request.presets;
        Coordinator::shared().showPracticeLogWithFilterType(request.filterType);
    });
    PlaylistPracticeLogHandOver::setTestEventGenerator(
        [](std::int64_t year, const std::vector<std::shared_ptr<Setlist>>& playlists, std::function<void()> done) {
            PracticeLogArchiver::generateTestPracticeEventsForYearWithYear(
                year, playlists, [done = std::move(done)](std::int64_t) {
                    if (done) done();
                });
        });
    ApplicationDelegateServices services = ApplicationDelegateServices::installed();
    if (services.syncStreaksFromPracticeLogIfNeeded) return;
    services.syncStreaksFromPracticeLogIfNeeded = [] { StreakCalculator::syncFromPracticeLogIfNeeded(); };
    ApplicationDelegateServices::install(std::move(services));
}

// The daily-log record is found or made on the view context, where the global
// state looks for it too, and saved before any later job can look: made on a
// background context as well, each side made its own before it saw the other's
// save, and a first start left two. A store that already holds several keeps
// one, with every practice event (day summaries find it by its date).
void settleDailyLogPreset() {
    const auto& view = CoreDataManager::sharedManager().viewContext();
    if (!view) return;
    Preset::mergePresetsCreatedOnDate(Date::fromTimeIntervalSince1970(Preset::kDailyLogPresetSeconds), *view);
    AppData::data().setDailyLogPreset(Preset::getOrCreateDailyLogPresetInManagedObjectContext(*view));
    if (const auto saved = view->save(); !saved)
        DevLog::write("The daily log could not be saved: " + saved.error().localizedDescription);
}

// What runs once the store has loaded, in this order, each step named in the
// developer log as it starts: the daily-log record, the practice log's filter
// back to its defaults, the start-up tasks (the store repair among them), the
// label clean-up and then the default labels (two background jobs that may
// overlap), and the streaks brought up to date. Steps of subsystems not
// installed are skipped.
void whenStoreIsReady() {
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"daily-log preset", [] { settleDailyLogPreset(); }},
        {"practice-log filter",
         [] { ApplicationDelegateServices::run(&ApplicationDelegateServices::practiceLogDefaultSetup); }},
        {"start-up checks",
         [] {
             const auto& startup = StartupCode::sharedInstance();
             devlog("First run of this build: %s; of this version: %s",
                    startup.isFirstTimeRunningThisBuild() ? "yes" : "no",
                    startup.isFirstTimeRunningThisVersion() ? "yes" : "no");
         }},
        {"empty labels removed", [] { CoreDataTagOperations::cleanEmptyTags(); }},
        {"default labels", [] { CoreDataTagOperations::ensureDefaultTagsAreCreated(); }},
        {"streaks",
         [] {
             ApplicationDelegateServices::run(
                 &ApplicationDelegateServices::syncStreaksFromPracticeLogIfNeeded);
         }},
    };
    for (const auto& [name, step] : steps) {
        DevLog::write(std::string(kStoreReadyStepPrefix) + name);
        step();
    }
}

}  // namespace

ScopedObserver startCoreServices() {
    // Asked only when a web service first needs its credential.
    Keychain::installOnFirstUse();
    Preferences::shared();
    UserDefaultsSync::syncAppropriateKeys();
    installReaders();
    installStoreServices();
    installLoadedItemsServices();
    installLibraryManagement();
    installStartupServices();
    installGoalServices();
    installPlaylistServices();
    installLibraryMenuServices();
    installPracticeLogServices();
    installFileServices();
    installImportServices();
    installCrossSubsystemServices();
    // The video search sheet, for the transcribe sources' video-site choice.
    registerYouTubeSearchScreen();
    // Video-site songs play in a web page of our own.
    WebVideoPlayer::install();
    // Until a crash-report client takes them, its lines go to the developer log.
    CrashReportLog::setWriter([](const std::string& line) { DevLog::write("Crash log: " + line); });

    // Observed before the store is created; the store posts its readiness on a
    // later turn of the main queue, so the observer cannot miss it. Its work runs once.
    ScopedObserver storeReady = observe(kCoreDataIsReady, [done = false](const Notification&) mutable {
        if (!std::exchange(done, true)) whenStoreIsReady();
    });
    CoreDataManager::sharedManager();
    // Before the main screen's first load, which opens the default preset after a crash.
    MyCrashReporter::checkForCrash();
    return storeReady;
}

void finishLaunching(const void* delegate, bool launchedWithOptions, bool readyAudio) {
    MyCrashReporter::initializeCrashReporting();
    if (launchedWithOptions)
        LaunchAlertHoldOff::temporarilyDisableShowingOfLaunchAlerts();
    else
        NotificationCenter::defaultCenter().post(kDidFinishLaunchingWithNoOptions, delegate);
    // The audio is readied once the window shows: the samples decode off the
    // main thread and reach the engine when they are all in.
    if (readyAudio) NotificationCenter::defaultCenter().post(kNC_SetUpToneUnit, delegate);
}

void recordEnteredBackground() {
    LogFile::logEnterBackground();
    UserDefaults::standardUserDefaults().synchronize();
}

void recordBecameActive() {
    LogFile::logEnterForeground();
}

void recordTermination() {
    LogFile::logTerminate();
    UserDefaults::standardUserDefaults().synchronize();
    CloudKeyValueStore::defaultStore().synchronize();
    // Only a clean quit ends the run: focus loss on the desktop is not the
    // phone's resign-active, and a crash after it must still be caught.
    MyCrashReporter::resignWithoutCrash();
}

ApplicationServices::ApplicationServices(std::function<Window*()> window)
    : window_(window),
      presenter_(std::make_shared<AudioErrorAlertPresenter>(window)),
      saver_(std::make_shared<RecordedAudioSaver>(window)) {
    engine::AudioErrorReporter::setPresenter(presenter_);
    // Single sounds play on the engine's own output from the start.
    sampler_ = std::make_unique<engine::SamplerEngine>(engine_.oneShots(), sounds::soundsFolder(),
                                                       [this] { startOutputForSingleSound(); });
    engine::SamplerEngine::setShared(sampler_.get());
    // The sound screens' previews are heard through the same sampler.
    sounds::playPreviewsThroughSamplePlayer(sounds::TKSounds::shared());
    samples_ = std::make_unique<SampleSetLoading>();
    mainViewController_ = std::make_unique<MainViewController>(engine_);
    mainViewController_->audio().setSampleLoading(samples_.get());
    lockScreen_ = std::make_unique<LockScreenTransport>(*mainViewController_, window);
    // The engine hands a closed recording over on the main queue; the saver may
    // be gone by then when the application is quitting.
    engine().setRecordingFinishedHandler(
        [weak = std::weak_ptr<RecordedAudioSaver>(saver_)](const std::filesystem::path& recording) {
            if (auto saver = weak.lock()) saver->shareRecordedAudio(recording);
        });
    toggleRecord_ =
        observe(engine::kNC_toggleRecord, [this](const Notification&) { engine().toggleRecordEnable(); });
}

ApplicationServices::~ApplicationServices() {
    lockScreen_.reset();
    mainViewController_.reset();
    // The single sounds' player plays through this sampler: it goes first.
    engine::SamplePlayer::releaseShared();
    engine::SamplerEngine::setShared(nullptr);
    engine::AudioErrorReporter::setPresenter(nullptr);
}

void ApplicationServices::startOutputForSingleSound() {
    if (!mainViewController_ || !mainViewController_->audio().didSetUp() || TKState::isPaused()) return;
    AudioOutputUnit* unit = engine_.outputUnit();
    if (unit && !unit->isRunning()) mainViewController_->outputUnit().audioUnitSystemStart();
}

LaunchedApplication::~LaunchedApplication() {
    // What is on screen points into the services' models: it goes first.
    crashNotice.reset();
    greetings.reset();
    storeInUse.reset();
    window.reset();
}

std::unique_ptr<LaunchedApplication> launchApplication(std::shared_ptr<ViewController> rootViewController,
                                                       LaunchSettings settings) {
    return launchApplication(
        [&rootViewController](ApplicationServices&) { return std::move(rootViewController); }, settings);
}

std::unique_ptr<LaunchedApplication> launchApplication(
    const std::function<std::shared_ptr<ViewController>(ApplicationServices&)>& makeRootViewController,
    LaunchSettings settings) {
    auto launched = std::make_unique<LaunchedApplication>();
    launched->storeReady = startCoreServices();
    UserActionCounter::numberOfTimesAlertShownWithKey(kDefault_AppDidLaunchCount, true);
    launched->window = std::make_unique<Window>();
    Window* window = launched->window.get();
    launched->services = std::make_unique<ApplicationServices>([window] { return window; });
    window->setWindowTitle("Tickora");
    window->resize(1024, 768);
    window->setRootViewController(makeRootViewController(*launched->services));
    window->makeKeyAndVisible();
    launched->storeInUse = std::make_unique<StoreInUseAlert>(*window);
    launched->greetings = std::make_unique<WindowGreetings>(*window);
    launched->crashNotice = std::make_unique<CrashNotice>(*window);
    finishLaunching(settings.delegate, settings.launchedWithOptions, settings.readyAudio);
    launched->shortcutGiven = settings.openLaunchItem && settings.openLaunchItem();
    if (!launched->shortcutGiven) MyCrashReporter::clearCrashState();
    return launched;
}

}  // namespace tickora
