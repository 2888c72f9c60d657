// A user's whole library carried to another machine, as the program does it:
// the program launched in its own home with its demo library; presets with a
// PDF, a picture and a transcribe song of their own, a playlist, practice, and
// an edit of a demo preset; a backup made on the backups page (or one library
// file of every preset); then the program launched in a fresh home, the file
// restored there, and everything compared: every record, every attached file
// byte for byte, the song of the transcribe preset, and the demo preset's edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "AppTestSupport.h"
#include "app/TickoraAppDelegate.h"
#include "app/navigation/Coordinator.h"
#include "backup/views/BackupListView.h"
#include "backup/views/BackupPageView.h"
#include "backup/views/ShareSheetView.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/import/ImportQueue.h"
#include "exchange/import/ZEFImporter.h"
#include "exchange/share/ShareManager.h"
#include "library/manage/PresetHelpers.h"
#include "library/screen/views/LibraryScreenViewController.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/ui/Application.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/testing/UITesting.h"
#include "songs/model/TranscribedSong.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "transcribe/screen/views/ParentTranscribeView.h"
#include "transcribe/screen/views/TranscribeView.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

Data bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Data(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// What the user would call their library: each preset with what they set and
// what it carries, each playlist with its items, each practice event.
struct PresetFacts {
    std::string name;
    std::int64_t tempo = 0;
    std::string linkedDoc;
    std::string songFile;  // the transcribe song's media file, when it has one
    bool operator==(const PresetFacts&) const = default;
};
struct LibraryFacts {
    std::map<double, PresetFacts> presets;  // by creation date
    std::map<double, std::vector<std::string>> playlists;
    std::vector<std::tuple<double, double, std::int32_t>> events;  // preset, time, seconds
};

std::ostream& operator<<(std::ostream& out, const PresetFacts& f) {
    return out << "{" << f.name << ", " << f.tempo << " BPM, doc '" << f.linkedDoc << "', song '"
               << f.songFile << "'}";
}

std::string songFileOf(const Preset& preset) {
    const Data data = preset.transcribeData();
    if (data.empty()) return {};
    auto song =
        TranscribedSong::decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    return song.ok() ? song->fileName.value_or("") : std::string("(unreadable)");
}

LibraryFacts libraryFactsIn(ManagedObjectContext& context) {
    auto* view = &context;
    LibraryFacts facts;
    for (const auto& preset : Preset::getAllPresetsInManagedObjectContext(*view).value_or(Preset::List{})) {
        if (!preset->dateCreated() || preset->createdBySetlistValue()) continue;
        facts.presets[preset->dateCreated()->timeIntervalSinceReferenceDate] = {
            preset->name(), preset->tempoValue(), preset->linkedDoc(), songFileOf(*preset)};
    }
    for (const auto& playlist : Setlist::getAllSetlistsInManagedObjectContext(*view)) {
        std::vector<std::string> items;
        for (const auto& item : playlist->setlistSongs())
            items.push_back(item->preset() ? item->preset()->name() : "");
        facts.playlists[playlist->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate] = items;
    }
    for (const auto& event :
         PracticeEvent::getAllPracticeEventsInManagedObjectContext(*view).value_or(PracticeEvent::List{}))
        facts.events.emplace_back(
            event->preset() ? event->preset()->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate
                            : -1,
            event->timeStamp().value_or(Date()).timeIntervalSinceReferenceDate, event->secondsValue());
    std::sort(facts.events.begin(), facts.events.end());
    return facts;
}

// Read from the saved store on a context of its own: the program's view context
// keeps the objects its screens show.
LibraryFacts libraryFacts() {
    auto view = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    LibraryFacts facts;
    view->performAndWait([&] { facts = libraryFactsIn(*view); });
    return facts;
}

class BackupRoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application = &apptest::delegateTestApplication();
        queue = ManualMainQueue::install();
        MediaPlayer::setDefaultConfiguration(mediatest::headless());
        enterHome(homeA.path());
    }
    void TearDown() override {
        endRun();
        apptest::resetDelegateLaunchShared();
        TranscribeWrapper::resetForTesting();
        MediaPlayer::setDefaultConfiguration({});
        Paths::setRootForTesting({});
    }

    // The program quits (if it ran) and starts in `home`, with its demo library
    // installed as a first launch does (unless `withDemoLibrary` is false).
    void enterHome(const fs::path& home, bool withDemoLibrary = true) {
        endRun();
        Paths::setRootForTesting(home);
        apptest::resetDelegateLaunchShared();
        delegate = std::make_shared<TickoraAppDelegate>(false);
        application->setDelegate(delegate);
        delegate->launch({});
        settle();
        if (!withDemoLibrary) return;
        int demoImports = 0;
        auto counted = observe(kNC_importDidFinish, [&](const Notification&) { ++demoImports; });
        ImportQueue::shared().reImportDemoFiles();
        ASSERT_TRUE(pumpUntil([&] { return demoImports == 2; })) << "the demo library was not installed";
    }
    void endRun() {
        if (!delegate) return;
        application->setDelegate(nullptr);
        delegate.reset();
        settle();
    }
    void settle() { apptest::settleQueues(*queue); }
    Window* window() { return delegate->window(); }

    // Store jobs run on workers and hop back to the main queue.
    template <class Done>
    bool pumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
            if (queue->runPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }

    ManagedObjectContext& view() { return *CoreDataManager::sharedManager().viewContext(); }

    // "New Preset", then a file attached to it through the attachment picker's road.
    Preset::Ptr presetWithAttachment(const std::string& name, const fs::path& file) {
        Preset::Ptr made;
        PresetHelpers::createBasePresetWithName(name, nullptr, -1, std::nullopt, view(),
                                                [&](const Preset::Ptr& p) { made = p; });
        EXPECT_TRUE(made);
        if (!made) return nullptr;
        auto stored = FilePicker::saveToAppropriatePlace(file, name);
        EXPECT_TRUE(stored.ok());
        PresetHelpers::attachFileWithPreset(made, stored.value(), nullptr, [](bool) {});
        EXPECT_TRUE(view().save());
        return made;
    }

    // The backups page, opened as the settings open it, showing local storage.
    BackupPageView* openBackupsPageOnLocalStorage() {
        Coordinator::shared().showBackups();
        settle();
        auto* page = window()->findChild<BackupPageView*>();
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        page->model().setShowiCloudStore(false);
        page->model().localStore().refresh();
        settle();
        return page;
    }

    // "+ Create Backup" on the backups page.
    fs::path backUpOnTheBackupsPage() {
        auto* page = openBackupsPageOnLocalStorage();
        if (!page) return {};
        EXPECT_TRUE(uitest::tap(page->createButton()));
        EXPECT_TRUE(pumpUntil([&] { return !page->model().isBackupInProgress(); }));
        settle();
        EXPECT_FALSE(page->model().alert().has_value()) << page->model().alert()->message;
        const auto files = page->model().localStore().files();
        EXPECT_EQ(files.size(), 1u);
        page->model().dismissPage();
        settle();
        return files.empty() ? fs::path() : files.front().url;
    }

    // On the other machine: the file put into its backups folder, chosen there and restored.
    std::string restoreOnTheBackupsPage(const fs::path& backup) {
        const fs::path folder = Paths::documents() / "Backups";
        fs::create_directories(folder);
        fs::copy_file(backup, folder / backup.filename());
        auto* page = openBackupsPageOnLocalStorage();
        if (!page) return {};
        const auto files = page->model().localStore().files();
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        page->model().backupTapped(files.front());
        settle();
        return importAndReadSummary([&] {
            EXPECT_TRUE(uitest::tap(page->importButton()));
            settle();
            EXPECT_TRUE(uitest::tapAlertAction(BackupPageModel::kRestoreButton, window()));
        });
    }

    // Runs `start`, waits for the import's end and answers its summary.
    template <class Start>
    std::string importAndReadSummary(Start start) {
        int finished = 0;
        auto counted = observe(kNC_importDidFinish, [&](const Notification&) { ++finished; });
        start();
        EXPECT_TRUE(pumpUntil([&] { return finished == 1; })) << "the import never finished";
        settle();
        EXPECT_EQ(uitest::labelText(window(), "alertTitle"), kImportCompleteTitle);
        const std::string summary = uitest::labelText(window(), "alertMessage");
        uitest::tapAlertAction("Close", window());
        settle();
        return summary;
    }

    // The library of home A: two presets with documents, a transcribe song, a
    // playlist of them, practice on each, and a demo preset's tempo changed and saved.
    void makeTheLibrary() {
        const fs::path downloads = homeA.path() / "Downloads";
        writeBytes(downloads / "Chart.pdf", "%PDF-1.4\n% a chart\n" + std::string(3000, 'c') + "\n%%EOF\n");
        writeBytes(downloads / "Photo.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\x7f'));
        ASSERT_TRUE(mediatest::writeSineWav(downloads / "Sine Song.wav", 2.0));

        auto chart = presetWithAttachment("Chart", downloads / "Chart.pdf");
        auto photo = presetWithAttachment("Photo", downloads / "Photo.png");
        ASSERT_TRUE(chart && photo);
        Preset::Ptr song;
        ASSERT_TRUE(TranscribeWrapper::createPresetFromFileURL(downloads / "Sine Song.wav", nullptr, 0,
                                                               [&](const Preset::Ptr& p) { song = p; })
                        .ok());
        settle();
        ASSERT_TRUE(song);
        ASSERT_FALSE(songFileOf(*song).empty());

        auto gig = Setlist::createSetlistWithName("Gig", view());
        SetlistSong::createNewSetlistSongFor(gig, chart, -1);
        SetlistSong::createNewSetlistSongFor(gig, photo, -1);
        const Date end = Date::now().addingTimeInterval(-3600);
        PracticeEvent::savePracticeEventWithPreset(*chart, std::nullopt, 100, 120, end);
        PracticeEvent::savePracticeEventWithPreset(*photo, std::string("Gig"), 90, 60,
                                                   end.addingTimeInterval(-600));
        ASSERT_TRUE(view().save());

        // A demo preset, loaded, its tempo changed and saved as the save button does.
        auto demos = Preset::getAllDemoPresetsInManagedObjectContext(view());
        ASSERT_FALSE(demos.empty());
        editedDemo = demos.front()->dateCreated()->timeIntervalSinceReferenceDate;
        AppData::data().loadPreset(demos.front());
        settle();
        demos.front()->setTempoValue(static_cast<std::int16_t>(demos.front()->tempoValue() == 61 ? 62 : 61));
        AppData::data().updatePreset(*demos.front());
        settle();
    }

    // Every attachment a preset links to, read from the attachments folders.
    static std::map<std::string, Data> attachedFiles(const LibraryFacts& facts) {
        std::map<std::string, Data> files;
        for (const auto& [date, preset] : facts.presets)
            for (const std::string& name : {preset.linkedDoc, preset.songFile}) {
                if (name.empty()) continue;
                auto found = FilePicker::getURLForFilename(name);
                files[name] = found.ok() ? bytesOf(*found) : Data();
            }
        return files;
    }

    void expectTheSameLibrary(const LibraryFacts& before, const std::map<std::string, Data>& filesBefore) {
        const LibraryFacts after = libraryFacts();
        for (const auto& [date, preset] : before.presets) {
            const auto found = after.presets.find(date);
            if (found == after.presets.end()) {
                ADD_FAILURE() << "missing preset " << preset;
                continue;
            }
            EXPECT_EQ(found->second, preset) << (date == editedDemo ? "(the edited demo preset)" : "");
        }
        for (const auto& [date, items] : before.playlists) {
            const auto found = after.playlists.find(date);
            ASSERT_NE(found, after.playlists.end()) << "a playlist is missing";
            EXPECT_EQ(found->second, items);
        }
        EXPECT_EQ(after.events, before.events);
        const auto filesAfter = attachedFiles(after);
        for (const auto& [name, bytes] : filesBefore) {
            ASSERT_TRUE(filesAfter.count(name)) << name;
            EXPECT_FALSE(filesAfter.at(name).empty()) << "not back: " << name;
            EXPECT_TRUE(filesAfter.at(name) == bytes) << "not the same bytes: " << name;
        }
    }

    // The library screen in the main screen's pane.
    LibraryScreenViewController* libraryScreen() {
        std::vector<std::shared_ptr<ViewController>> open{window()->rootViewController()};
        while (!open.empty()) {
            auto next = open.back();
            open.pop_back();
            if (!next) continue;
            if (auto* library = dynamic_cast<LibraryScreenViewController*>(next.get())) return library;
            for (const auto& child : next->childViewControllers()) open.push_back(child);
        }
        return nullptr;
    }

    // In the presets pane: select mode, "Select All", "Actions (n)", "Share",
    // "Share as File", and the share panel's "Save a Copy…" onto the disk.
    fs::path shareEveryPresetAsOneFile() {
        auto* library = libraryScreen();
        EXPECT_TRUE(library);
        if (!library) return {};
        library->showPresetsPane();
        library->model().operations().editTouched();
        settle();
        QWidget* toolbar = library->presetActionToolBar();
        EXPECT_TRUE(uitest::tapControl(toolbar, "Select All"));
        settle();
        const std::size_t chosen = library->model().state().selectedPresets.size();
        EXPECT_GE(chosen, 3u) << "Select All chose too few presets";
        const std::string actions = "Actions (" + std::to_string(chosen) + ")";
        EXPECT_TRUE(uitest::findControl(toolbar, actions)) << "the button does not read " << actions;
        fs::path saved;
        ShareSheetView::Environment environment;
        environment.chooseSaveLocation = [&](QWidget*, const fs::path& file,
                                             ShareSheetView::Environment::SaveLocationAnswer answer) {
            saved = disk.path() / file.filename();
            answer(saved);
        };
        ShareSheetView::setEnvironment(environment);
        EXPECT_TRUE(uitest::tapControl(toolbar, actions));
        settle();
        EXPECT_TRUE(uitest::chooseMenuItem("Share"));
        settle();
        EXPECT_TRUE(uitest::tapAlertAction(ShareManager::kShareAsFile, window()));
        settle();
        auto* panel = window()->findChild<ShareSheetView*>();
        EXPECT_TRUE(panel) << "no share panel";
        if (panel) {
            EXPECT_TRUE(uitest::tapControl(panel, SharePanelModel::kSaveACopy));
            settle();
        }
        ShareSheetView::setEnvironment({});
        return saved;
    }

    DevLogCapture quiet;
    TemporaryDirectory homeA, homeB;
    TemporaryDirectory disk;  // where the backup travels between the two machines
    Application* application = nullptr;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<TickoraAppDelegate> delegate;
    double editedDemo = 0;
};

// The demo library's "Playlists Introduction" takes the default playlist's date
// in both homes: the restore leaves one playlist there, holding the backed-up items.
TEST_F(BackupRoundTripTest, ABackupRestoredInAFreshHomeBringsBackEveryRecordFileAndEdit) {
    makeTheLibrary();
    const LibraryFacts before = libraryFacts();
    const auto filesBefore = attachedFiles(before);
    ASSERT_EQ(filesBefore.size(), 3u);
    const fs::path backup = backUpOnTheBackupsPage();
    ASSERT_FALSE(backup.empty());
    const fs::path carried = disk.path() / backup.filename();
    fs::copy_file(backup, carried, fs::copy_options::overwrite_existing);

    enterHome(homeB.path());
    const std::string summary = restoreOnTheBackupsPage(carried);
    EXPECT_NE(summary.find("Practice Events"), std::string::npos) << summary;
    expectTheSameLibrary(before, filesBefore);
}

// The names of the saved playlists by creation date: a date is a playlist's
// identity, so each date should name one playlist.
std::multimap<double, std::string> savedPlaylistsByDate() {
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    std::multimap<double, std::string> names;
    context->performAndWait([&] {
        for (const auto& playlist : Setlist::getAllSetlistsInManagedObjectContext(*context))
            names.emplace(playlist->dateCreated().value_or(Date()).timeIntervalSinceReferenceDate,
                          playlist->name());
    });
    return names;
}

void expectOnePlaylistPerDate(const std::multimap<double, std::string>& names) {
    for (auto it = names.begin(); it != names.end(); it = names.upper_bound(it->first)) {
        std::string all;
        for (auto same = names.equal_range(it->first); same.first != same.second; ++same.first)
            all += "'" + same.first->second + "' ";
        EXPECT_EQ(names.count(it->first), 1u) << "one date, several playlists: " << all;
    }
}

// The launch makes the default, quick-access and clipboard playlists in the
// window's context, and the screens make the "Importing" playlist there when an
// import starts; an import matching records by date in its own context must see
// them. A home with the demo library holds "Playlists Introduction" once, and a
// backup of it restored in a fresh home (before its demo library came) leaves
// one playlist per date: the introduction once, not beside a "Default Playlist"
// or a second copy of itself.
TEST_F(BackupRoundTripTest, ARestoreLeavesOnePlaylistPerDateAndTheIntroductionOnce) {
    const auto home = savedPlaylistsByDate();
    expectOnePlaylistPerDate(home);
    const fs::path backup = backUpOnTheBackupsPage();
    ASSERT_FALSE(backup.empty());
    const fs::path carried = disk.path() / backup.filename();
    fs::copy_file(backup, carried, fs::copy_options::overwrite_existing);

    enterHome(homeB.path(), false);
    restoreOnTheBackupsPage(carried);
    ASSERT_TRUE(view().save());  // what the window's context held lands too
    settle();
    const auto restored = savedPlaylistsByDate();
    expectOnePlaylistPerDate(restored);
    const auto introductions = std::count_if(restored.begin(), restored.end(), [](const auto& entry) {
        return entry.second == kPlaylistsIntroductionName;
    });
    EXPECT_EQ(introductions, 1);
    EXPECT_EQ(restored.size(), home.size());
}

// One library file of every preset, made with "Select All" and "Actions (n)",
// opened on the other machine: every preset with its document or song file.
// (A file shared this way is taken as another user's: its presets come in
// labelled and renamed with a trailing space, and it never replaces the
// built-in presets, so the demo preset's edit travels in backups only.)
// The window is not in front here, as a menu can leave it: the share options
// still come up over it.
TEST_F(BackupRoundTripTest, OneLibraryFileOfEveryPresetCarriesTheirDocumentsAndSongs) {
    makeTheLibrary();
    LibraryFacts before = libraryFacts();
    const auto filesBefore = attachedFiles(before);
    const fs::path file = shareEveryPresetAsOneFile();
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(fs::exists(file));

    enterHome(homeB.path());
    importAndReadSummary([&] {
        OpenURLOptions outside;
        outside.fromSecondInstance = true;
        outside.openInPlace = true;
        application->deliverOpenedItem(SingleInstance::itemForArgument(file.string(), "/"), outside);
        settle();
        EXPECT_TRUE(uitest::tapAlertAction("Import", window()));
    });
    const LibraryFacts after = libraryFacts();
    for (const auto& [date, preset] : before.presets) {
        if (date == editedDemo) continue;
        const auto found = after.presets.find(date);
        ASSERT_NE(found, after.presets.end()) << "missing " << preset;
        PresetFacts came = found->second;
        if (came.name.size() == preset.name.size() + 1 && came.name.back() == ' ') came.name.pop_back();
        EXPECT_EQ(came, preset);
    }
    const auto filesAfter = attachedFiles(after);
    for (const auto& [name, bytes] : filesBefore) {
        ASSERT_TRUE(filesAfter.count(name)) << name;
        EXPECT_TRUE(filesAfter.at(name) == bytes) << "not the same bytes: " << name;
    }
}

// A transcribe preset whose song file did not come along (a library file made
// without it) names the file in its area and offers to locate it; the file
// chosen takes the missing name and the song opens.
TEST_F(BackupRoundTripTest, ATranscribePresetWithoutItsSongFileNamesItAndFindsItAgain) {
    const fs::path song = homeA.path() / "Downloads" / "Sine Song.wav";
    fs::create_directories(song.parent_path());
    ASSERT_TRUE(mediatest::writeSineWav(song, 2.0));
    auto made = apptest::songPresetFromFile(song, [this] { settle(); });
    ASSERT_TRUE(made);
    const std::string name = songFileOf(*made);
    auto stored = FilePicker::getURLForFilename(name);
    ASSERT_TRUE(stored.ok());
    fs::remove(*stored);

    AppData::data().loadPreset(made);
    settle();
    auto* area = window()->findChild<ParentTranscribeView*>();
    ASSERT_TRUE(area);
    EXPECT_NE(area->errorLabel()->text().toStdString().find(name), std::string::npos)
        << area->errorLabel()->text().toStdString();
    ASSERT_TRUE(area->locateButton()->isVisible());
    ASSERT_TRUE(uitest::saveScreenshot(window(), uitest::screenshotPath("transcribe_missing_song_file.png")));

    EXPECT_TRUE(uitest::tap(area->locateButton()));
    settle();
    QFileDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) dialog = found;
    if (!dialog) dialog = window()->findChild<QFileDialog*>();
    ASSERT_TRUE(dialog) << "no file chooser";
    dialog->selectFile(QString::fromStdString(song.string()));
    static_cast<QDialog*>(dialog)->accept();
    settle();
    auto back = FilePicker::getURLForFilename(name);
    ASSERT_TRUE(back.ok()) << "the chosen file was not put in place under its name";
    EXPECT_TRUE(bytesOf(*back) == bytesOf(song));
    ASSERT_TRUE(TranscribeWrapper::shared().songModel()) << "the song did not open again";
}

}  // namespace
}  // namespace tickora
