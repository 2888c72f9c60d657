// The application's launch as the program runs it, with a window nobody sees and
// no sound device: each service the launch installs is asked the way its users
// ask it, so a service that only tests install shows up here as missing.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QImage>
#include <QUrl>
#include <QUrlQuery>

#include <fstream>
#include <sstream>

#include "AppTestSupport.h"
#include "app/AudioErrorAlertPresenter.h"
#include "app/LaunchServices.h"
#include "app/shell/HelpPages.h"
#include "app/RecordedAudioSaver.h"
#include "app/SampleSetLoading.h"
#include "app/shell/LogFile.h"
#include "app/shell/StartupCode.h"
#include "app/testing/LaunchedProgram.h"
#include "engine/AudioEngine.h"
#include "main/state/AppData.h"
#include "main/state/MainViewController.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "app/shell/ApplicationDelegateServices.h"
#include "practice/goals/model/StreakCalculator.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"
#include "rhythm/tools/presets/RhythmGeneratorImport.h"
#include "sounds/SoundDetails.h"
#include "sounds/SoundsDefaults.h"
#include "store/CoreDataManager.h"
#include "store/CrashReportLog.h"
#include "store/Metronome.h"
#include "store/PlaylistServices.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/RegistryFixFlag.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/TimePickers.h"

namespace tickora {
namespace {}  // namespace

// Takes the links handed to the desktop, in place of a mail program.
class LinkCatcher : public QObject {
    Q_OBJECT
  public:
    // Every URL handed to `open`, in arrival order. The audio-error test expects exactly one here
    // after Email Support is tapped.
    std::vector<QUrl> links;
  public slots:
    // QDesktopServices::setUrlHandler names this method by the string "open" and calls it with the
    // QUrl. It must therefore stay a slot with this signature, which is why the class has Q_OBJECT
    // and the file includes its .moc at the end.
    void open(const QUrl& url) { links.push_back(url); }
};

namespace {

// Reads the whole file in binary mode, so the recorded WAV can be compared byte for byte without
// newline translation. A file that cannot be opened yields an empty string rather than an
// exception.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own launched application in a fresh temporary directory, with a main queue
// that runs only when the test pumps it, and no audio readied.
class LaunchTest : public ::testing::Test {
  protected:
    // The order matters. The queue is installed before the launch so the work the launch posts
    // lands on it. The root is set before the launch so the files the launch opens through Paths
    // live in this test's directory.
    void SetUp() override {
        apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        resetShared();
        // readyAudio = false is what lets the main-screen test expect `didSetUp()` to be false.
        launched = launchApplication(std::make_shared<ViewController>(), LaunchSettings{.readyAudio = false});
        // Runs the work the launch queued, so each test starts from a finished launch.
        settle();
    }
    // Tears down in the reverse order of SetUp. The application goes first and the queues are
    // settled while shared state still exists, then the shared state, the sounds defaults the
    // launch installed and the test root are cleared.
    void TearDown() override {
        launched.reset();
        settle();
        resetShared();
        sounds::setSoundsDefaults(nullptr);
        Paths::setRootForTesting({});
    }
    static void resetShared() { apptest::resetLaunchShared(); }
    // The program quits and starts again on the same files.
    void relaunch() {
        launched.reset();
        settle();
        resetShared();
        launched = launchApplication(std::make_shared<ViewController>(), LaunchSettings{.readyAudio = false});
        settle();
    }
    void settle() { apptest::settleQueues(*queue); }
    // A raw pointer owned by `launched`. It is invalid after TearDown, and `relaunch` replaces it.
    Window* window() { return launched->window.get(); }

    // Collects the dev log so tests can search it (`quiet.contains`) instead of it being printed.
    DevLogCapture quiet;
    // Declared before `launched`, so the directory outlives the application even if TearDown were
    // skipped.
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<LaunchedApplication> launched;
};

TEST_F(LaunchTest, StoreServicesAnswerFromTheSoundsAndTheViews) {
    // The fader label of a spoken count comes from the sound details.
    EXPECT_EQ(StoreServices::getDetailsOfSoundIndex(0)[sounds::kSoundIndexResult_faderLabel].toString(),
              "1-12");

    auto view = CoreDataManager::sharedManager().viewContext();
    // A predicate that matches nothing makes getOrCreate always create a new preset. Other tests
    // use the same call to add a second, separate preset.
    auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    preset->setName("Warm-up");
    // The name is returned as HTML: an inline base64 PNG icon followed by the text, so the checks
    // look for both parts.
    const std::string text = preset->presetNameWithIcon();
    EXPECT_NE(text.find("<img src=\"data:image/png;base64,"), std::string::npos);
    EXPECT_NE(text.find("Warm-up"), std::string::npos);
}

TEST_F(LaunchTest, PlaylistServicesDrawPlaylistNames) {
    auto view = CoreDataManager::sharedManager().viewContext();
    auto playlist = Setlist::createSetlistInManagedObjectContext(*view);
    playlist->setName("Gig");
    // Playlists get the same icon-plus-name HTML as presets.
    const std::string text = playlist->setlistNameWithIcon();
    EXPECT_NE(text.find("<img src=\"data:image/png;base64,"), std::string::npos);
    EXPECT_NE(text.find("Gig"), std::string::npos);
}

TEST_F(LaunchTest, StyledViewsGetTheSharedControlsInPlaceOfTheirStandIns) {
    std::int64_t hours = 0, minutes = 0, seconds = 0;
    // Each Binding reads and writes a local by reference. The locals are declared before `wheels`,
    // so they outlive the picker that holds the bindings.
    auto bind = [](std::int64_t& v) {
        return Binding<std::int64_t>([&v] { return v; }, [&v](const std::int64_t& n) { v = n; });
    };
    std::unique_ptr<QWidget> wheels(
        SharedControlsPort::hoursMinsSecsPicker(7200, bind(hours), bind(minutes), bind(seconds)));
    // The cast succeeds only if the port returned the real HoursMinsSecsPicker widget.
    EXPECT_NE(qobject_cast<HoursMinsSecsPicker*>(wheels.get()), nullptr);
    // Compared pixel for pixel at size 96, so the port must hand out the icon factory's own image.
    EXPECT_EQ(SharedControlsPort::playButtonImage().toImage(),
              TKIconFactory::playButtonImage()->pixmap(96).toImage());
}

TEST_F(LaunchTest, AudioErrorsReachTheAlertTheLogsAndSupport) {
    std::vector<std::string> crashLines;
    const CrashReportLog::Writer launchWriter =
        CrashReportLog::setWriter([&](const std::string& line) { crashLines.push_back(line); });
    EXPECT_TRUE(launchWriter);  // the launch gave the crash log somewhere to go
    LinkCatcher catcher;
    // Routes every mailto link to `catcher.open`, so tapping Email Support opens no mail program.
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");

    // With only the built-in placeholder address nothing offers to mail it.
    engine::AudioErrorReporter::handleAudioErrorWithMessage("Can't find default output", 0);
    queue->runPending();
    // Without a configured support address the alert offers only OK.
    EXPECT_EQ(uitest::alertButtonTitles(window()), (std::vector<std::string>{"OK"}));
    ASSERT_TRUE(uitest::tapAlertAction("OK", window()));
    queue->runPending();
    crashLines.clear();

    // A configured support address gets the mail.
    const std::string support = "help@tickora-support.org";
    // The support address is read from the help-URLs dictionary in user defaults under
    // HelpPages::kSupportEmail.
    UserDefaults::standardUserDefaults().setObject(
        Value(Dictionary{{HelpPages::kSupportEmail, Value(support)}}), kHelpUrlsKey);
    engine::AudioErrorReporter::handleAudioErrorWithMessage("Can't find default output", 0);
    queue->runPending();

    auto alert = uitest::topAlert(window());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Audio Error");
    EXPECT_EQ(alert->message(), "Can't find default output");  // no status appended for 0
    auto buttons = uitest::alertButtonTitles(window());
    // Sorted because only the set of buttons is checked, not their order.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "Email Support"}));
    // The log file gets the message after a ": " separator.
    EXPECT_NE(contentsOf(LogFile::logFile()).find(": Can't find default output"), std::string::npos);
    EXPECT_EQ(crashLines, (std::vector<std::string>{"Can't find default output"}));

    const std::string shot = uitest::screenshotPath("app_audio_error_alert.png");
    ASSERT_TRUE(uitest::saveScreenshot(window(), shot));
    // The alert's view must lie wholly inside the window, not merely exist.
    EXPECT_TRUE(window()->rect().contains(alert->view()->geometry()));

    // Tapping Email Support builds a mailto link and hands it to QDesktopServices, which here
    // delivers it to `catcher`.
    ASSERT_TRUE(uitest::tapAlertAction("Email Support", window()));
    queue->runPending();
    ASSERT_EQ(catcher.links.size(), 1u);
    const QUrl mail = catcher.links.front();
    EXPECT_EQ(mail.scheme(), "mailto");
    // The link's path is the configured address, its subject is the alert title and its body is
    // the alert message.
    EXPECT_EQ(mail.path().toStdString(), support);
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Audio Error");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Can't find default output");

    // An error with a description gets a single OK and no mail.
    const Error error("NSOSStatusErrorDomain", -50, "bad format");
    engine::AudioErrorReporter::handleAudioErrorWithMessage("Error setting stream format", &error);
    queue->runPending();
    EXPECT_EQ(uitest::alertButtonTitles(window()), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(uitest::topAlert(window())->message(), "Error setting stream format: bad format");

    QDesktopServices::unsetUrlHandler("mailto");
    CrashReportLog::setWriter(launchWriter);
}

TEST_F(LaunchTest, RecordToggleAndFinishedRecordingReachTheUser) {
    auto& engine = launched->services->engine();
    engine.state().channelCount = 2;  // what the audio set-up gives a stereo device
    // `offline` keeps a plain pointer to the unit after ownership moves to the engine, so the test
    // can pull audio through it by hand.
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    auto* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();

    std::filesystem::path suggested;
    const std::filesystem::path destination = dir.path() / "saved" / "take.wav";
    std::filesystem::create_directories(destination.parent_path());
    // Replaces the save dialog. It records the suggested path and answers at once with
    // `destination`, which must already have its folder.
    launched->services->recordedAudioSaver().setDestinationChooser(
        [&](const std::filesystem::path& s,
            std::function<void(std::optional<std::filesystem::path>)> chosen) {
            suggested = s;
            chosen(destination);
        });

    // Recording is switched on the way the UI does it, through the notification, not by calling
    // the engine.
    NotificationCenter::defaultCenter().post(engine::kNC_toggleRecord);
    ASSERT_TRUE(engine.recordEnabled());
    engine.startPlayback();
    // Renders 44100 frames through the engine while recording.
    offline->pull(44100);
    ASSERT_TRUE(engine.endRecording());  // what the transport does when playback stops
    // Saving the finished take is queued on the main queue, so it runs only when the queue is
    // pumped.
    queue->runPending();

    EXPECT_EQ(suggested.filename(), "tickora_recording.wav");
    ASSERT_TRUE(std::filesystem::exists(destination));
    // The saved copy must be byte-identical to the engine's own recording file. Its size must be
    // at least 44100 × 8 = 352800 bytes.
    EXPECT_EQ(contentsOf(destination), contentsOf(engine::AudioEngine::pathToRecordedAudio()));
    EXPECT_GE(std::filesystem::file_size(destination), 44100u * 8);

    NotificationCenter::defaultCenter().post(engine::kNC_toggleRecord);
    // A toggle flips the state. Seeing it on here shows that endRecording left recording off, and
    // the next toggle turns it off again.
    EXPECT_TRUE(engine.recordEnabled());
    NotificationCenter::defaultCenter().post(engine::kNC_toggleRecord);
    EXPECT_FALSE(engine.recordEnabled());
}

TEST_F(LaunchTest, TheMainScreensModelRunsTheTransportThatTheServicesAsk) {
    MainViewController& screen = launched->services->mainViewController();
    // The global AppData must point at the very controller the launch's services own, not a copy.
    EXPECT_EQ(AppData::data().mainViewControllerInstance(), &screen);
    EXPECT_FALSE(screen.audio().didSetUp());  // this launch readies no audio

    auto& engine = launched->services->engine();
    engine.state().channelCount = 2;
    // No audioUnitSystemStart: the transport's start/stop and the playing flags work without the
    // unit running.
    engine.useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
    auto view = CoreDataManager::sharedManager().viewContext();
    auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    preset->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    AppData::data().loadPreset(preset);
    screen.transport().toggleStartStop();
    // Both service tables must answer from the same transport the screen just started.
    EXPECT_TRUE(PlaylistServices::playing());
    EXPECT_TRUE(AppDataServices::playing());
    screen.transport().toggleStartStop();
    EXPECT_FALSE(PlaylistServices::playing());
    // Clears the preset this test loaded into the global app data.
    AppData::resetForTesting();
}

TEST_F(LaunchTest, AStoreFlaggedAsBrokenIsRepairedAtTheNextLaunchOnly) {
    auto view = CoreDataManager::sharedManager().viewContext();
    // An item whose playlist has gone, and a nameless stray preset.
    auto orphan = SetlistSong::newInstanceInManagedObjectContext(*view);
    auto own = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    // Distinct creation dates keep the two presets apart, since presets are identified by that
    // date elsewhere.
    own->setDateCreated(Date::fromTimeIntervalSince1970(100000));
    own->setName("Orphan's own");
    orphan->setPreset(own);
    Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view)
        ->setDateCreated(Date::fromTimeIntervalSince1970(100001));
    ASSERT_TRUE(view->save());
    // Drops this context before relaunch, so nothing from the first launch's store is held across
    // it.
    view.reset();

    // Without the flag, the orphaned item survives a relaunch.
    relaunch();  // not flagged: nothing is repaired
    EXPECT_EQ(SetlistSong::allInstancesInManagedObjectContext(*CoreDataManager::sharedManager().viewContext())
                  ->size(),
              1u);
    flagStoreForRegistryFix();
    relaunch();
    view = CoreDataManager::sharedManager().viewContext();
    EXPECT_TRUE(SetlistSong::allInstancesInManagedObjectContext(*view)->empty());
    // A missing result from getNullPresetsInMoc is read as an empty list.
    EXPECT_TRUE(Preset::getNullPresetsInMoc(*view).value_or(Preset::List{}).empty());
    EXPECT_TRUE(quiet.contains("Registry Fix Run on launch"));
    const std::string log = contentsOf(LogFile::logFile());
    // The repair's summary line must count exactly one dead playlist item and nothing else. The
    // log is printed if it is missing.
    EXPECT_NE(
        log.find(": 0 corrupt Presets repaired, 1 dead Playlist Songs removed, 0 empty songs removed, 0 "
                 "empty Setlists deleted\n"),
        std::string::npos)
        << log;
    // The flag is cleared after the repair, which is why only the next launch repairs.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(kDefault_flaggedForRegistryFix));
}

TEST_F(LaunchTest, QuittingWhileTheSamplesDecodeEndsTheDecodingAndHandsNothingOver) {
    bool handedOver = false;
    {
        SampleSetLoading loading;
        // The scope ending destroys `loading` while its worker may still be decoding, as quitting
        // would.
        loading.loadAllSamples([&](const engine::SampleBanks&) { handedOver = true; });
    }  // the program quits: the worker has left the sample tables when this returns
    // Runs anything the worker might have posted to the main queue. The handover must not have
    // been posted at all.
    settle();
    EXPECT_FALSE(handedOver);
}

TEST_F(LaunchTest, LongSoundsSwitchReachesTheSampleLoader) {
    EXPECT_FALSE(
        sounds::soundsDefaults()->objectForKey(sounds::kDisableLoadingLongSoundsIntoMemoryKey).toBool());
    // Setting the preference writes through to the sounds defaults the launch installed, which the
    // sample loader reads.
    Preferences::shared().disableLoadingLongSoundsIntoMemory = true;
    EXPECT_TRUE(
        sounds::soundsDefaults()->objectForKey(sounds::kDisableLoadingLongSoundsIntoMemoryKey).toBool());
}

// The delegate's store-ready step brings the streaks up to date from the log.
TEST_F(LaunchTest, TheStreaksAreSyncedFromThePracticeLogOnceTheStoreIsReady) {
    auto view = CoreDataManager::sharedManager().viewContext();
    auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    preset->setName("Scales");
    PracticeEvent::savePracticeEventWithPreset(*preset, std::nullopt, 100, 60, Date::now());
    // Runs the store-ready step by hand. The settle lets the work it queues finish before the
    // streak is read.
    ApplicationDelegateServices::run(&ApplicationDelegateServices::syncStreaksFromPracticeLogIfNeeded);
    settle();
    // A single practice event dated now gives a current streak of 1.
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kStreakKey_currentStreak), 1);
}

// A rhythm-generator file opened after the launch becomes a preset of the
// library, made as the library makes its base presets.
TEST_F(LaunchTest, ARhythmGeneratorFileBecomesALibraryPreset) {
    const auto path = Paths::temporary() / "groove.rpat";
    // The t and s values in the link are what the checks below read back as tempo 90 and a
    // time-signature top of 7.
    std::ofstream(path, std::ios::binary) << "https://share.example/d?v=2&t=90&s=7,8&n=4(1,1,1,1)";
    std::vector<Preset::Ptr> made;
    Error error;
    ASSERT_TRUE(RhythmGeneratorImport::createPresetFromRhythmGenerator(
        path, nullptr, 0, &error, [&made](const Preset::Ptr& preset) { made.push_back(preset); }));
    // The preset is handed to the callback through the queue, so the list is checked only after
    // settling.
    settle();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->tempoValue(), 90);
    EXPECT_EQ(made[0]->met0()->timeSignatureTopValue(), 7);
    auto view = CoreDataManager::sharedManager().viewContext();
    // Looking it up among presets that belong to no playlist finds the same object, so it went
    // into the library itself.
    EXPECT_EQ(Preset::getNonePlaylistPresetWithName(made[0]->name(), *view), made[0]);
}

// The daily-log presets the saved store holds, read on a context of its own.
struct SavedDailyLogs {
    // The number of presets whose creation date is the daily-log date.
    std::size_t count = 0;
    // Set only when exactly one such preset exists.
    ObjectID kept;
    // That one preset's practice-event count, or 0 when `count` is not 1.
    std::size_t events = 0;
};

SavedDailyLogs savedDailyLogs() {
    // A fresh background context reads what is saved in the store, not unsaved changes in the view
    // context. performAndWait runs the block on that context and waits for it.
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    SavedDailyLogs saved;
    context->performAndWait([&] {
        const auto logs = Preset::allInstancesWithPredicate(
                              Predicate::equals("dateCreated", Value(Date::fromTimeIntervalSince1970(
                                                                   Preset::kDailyLogPresetSeconds))),
                              *context)
                              .value_or(Preset::List{});
        saved.count = logs.size();
        if (logs.size() != 1) return;
        saved.kept = logs.front()->objectID();
        saved.events = logs.front()->practiceEventsCount();
    });
    return saved;
}

// A first start makes the daily-log record once, on the view context where the
// global state finds it too (a background job made a second one beside it);
// a store that already holds two, from a build before, is left with one that
// carries every practice event of both.
TEST(DailyLogLaunchTest, TheDailyLogIsOneRecordFromTheFirstStartOnAndTwoBecomeOne) {
    // A plain test rather than the fixture, so two launches can share one home directory.
    DevLogCapture quiet;
    TemporaryDirectory home;
    {
        apptest::LaunchedProgram program(home.path());
        // Moves the program on five seconds so the launch's queued and background work has run
        // before the records are counted.
        program.advance(5.0);
        const SavedDailyLogs first = savedDailyLogs();
        ASSERT_EQ(first.count, 1u) << "a fresh store";
        auto cached = AppData::data().dailyLogPreset();
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->objectID(), first.kept) << "the global state uses the saved one";
        EXPECT_EQ(cached->name(), "Daily Log");

        // As an older build left it: a second record at the same date, each with practice.
        auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
        context->performAndWait([&] {
            const Date date = Date::fromTimeIntervalSince1970(Preset::kDailyLogPresetSeconds);
            auto other = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *context);
            other->setDateCreated(date);
            other->setName("Daily Log");
            auto original = Preset::getPresetCreatedOnDate(date, *context);
            ASSERT_TRUE(original);
            const Date now = Date::now();
            // The practice is spread so both records own some: one event on one, and two on the
            // other dated one and two days (86400 and 172800 s) back, three in all.
            PracticeEvent::savePracticeEventWithPreset(*original, std::nullopt, 0, 60, now);
            PracticeEvent::savePracticeEventWithPreset(*other, std::nullopt, 0, 120, now.addingTimeInterval(-86400));
            PracticeEvent::savePracticeEventWithPreset(*other, std::nullopt, 0, 180, now.addingTimeInterval(-172800));
            ASSERT_TRUE(context->save());
        });
        ASSERT_EQ(savedDailyLogs().count, 2u);
        // Quits as the application would, then lets the quit work run before `program` is
        // destroyed at the end of the scope.
        program.delegate().applicationWillTerminate(*Application::sharedApplication());
        program.settle();
    }
    // The second launch opens the same home and must merge the two records into one.
    apptest::LaunchedProgram program(home.path());
    const SavedDailyLogs merged = savedDailyLogs();
    ASSERT_EQ(merged.count, 1u);
    // 1 + 2 = 3: the merged record carries every event of both.
    EXPECT_EQ(merged.events, 3u) << "no practice is lost";
    auto cached = AppData::data().dailyLogPreset();
    ASSERT_TRUE(cached);
    // The global state must point at the surviving record, not the one removed.
    EXPECT_EQ(cached->objectID(), merged.kept);
    EXPECT_EQ(cached->practiceEventsCount(), 3u);
}

}  // namespace
}  // namespace tickora

#include "LaunchTests.moc"
