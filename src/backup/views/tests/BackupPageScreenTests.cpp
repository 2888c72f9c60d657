// The backup page on screen over a scripted cloud drive: both lists with their
// rows and badges (screenshots), the download notice, the two questions (delete
// and restore) answered through their alerts, and the page reached through the
// registry in place of its placeholder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <fstream>

#include "app/navigation/ScreenRegistry.h"
#include "backup/views/BackupListView.h"
#include "backup/views/BackupPageView.h"
#include "exchange/files/CloudDrive.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/HUD.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// The device part of this name matches thisDevice in show(), so its row reads "This Device"; the
// selection description test expects the counts this name carries.
constexpr const char* kMine =
    "{backup}Tickora-_2025_03_03_14_05_09-_PR-120_PL-8_PRA-950-_Studio Desk-9F3C-_.zef";
// Made with a pending download of 37.5 in the first test, so its row shows a percent and a badge.
constexpr const char* kArriving =
    "{backup}Tickora-_2025_02_01_09_00_00-_PR-90_PL-4_PRA-300-_Laptop-12AB-_.zef";
// Another device's backup; made with pending 0, so selecting it starts a download.
constexpr const char* kRemote = "{backup}Tickora-_2024_12_24_18_30_00-_PR-10_PL-1_PRA-0-_Tablet-77FF-_.zef";

// Each test gets a temporary root, a manual main queue and a scripted cloud drive as backend;
// show() builds the page over a Port that records calls instead of acting.
class BackupPageScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // With the manual queue, async blocks run only when settle or runPending drains them, so
        // later turns happen at known points.
        queue = ManualMainQueue::install();
        UserDefaults::resetForTesting();
        // Redirects Paths so Documents/Backups lies inside the temporary folder.
        Paths::setRootForTesting(dir.path());
        drive = std::make_shared<ScriptedCloudDrive>(dir.path() / "cloud");
        CloudDrive::setBackend(drive);
    }
    void TearDown() override {
        // Widgets and model go first, then the queue is drained while the drive backend is still
        // installed; the backend and the registry are reset after.
        window.reset();
        page.reset();
        model.reset();
        queue->runPending();
        CloudDrive::setBackend(nullptr);
        ScreenRegistry::resetForTesting();
        Paths::setRootForTesting({});
        UserDefaults::resetForTesting();
    }
    fs::path cloudFolder() const { return dir.path() / "cloud" / "Documents" / "Backups"; }
    // The 2048 bytes show as "2 KB" in the rows and are the 2048 the restore imports; a pending
    // value marks the file as still arriving at that fraction.
    void cloudFile(const char* name, std::optional<double> pending = std::nullopt) {
        fs::create_directories(cloudFolder());
        std::ofstream(cloudFolder() / name) << std::string(2048, 'z');
        if (pending) drive->setPending(cloudFolder() / name, *pending);
    }

    void show() {
        BackupPageModel::Port port;
        // Records the folder and keeps the done callback; a test finishes the backup later by
        // calling backupDone itself.
        port.createBackup = [this](const fs::path& folder, std::function<void(const Status&)> done) {
            backups.push_back(folder);
            backupDone = std::move(done);
        };
        // Reads the real file, so the restore sees the bytes cloudFile wrote; a missing file gives
        // an error.
        port.readFile = [](const fs::path& file) -> Result<Data> {
            std::ifstream in(file, std::ios::binary);
            if (!in) return Error("test", 1, "gone");
            return Data(std::istreambuf_iterator<char>(in), {});
        };
        // Records size, action and source for the restore assertions.
        port.importArchiveData = [this](const Data& bytes, std::uint64_t action,
                                        TKDataSourceOrDestination source) {
            imported.push_back(bytes.size());
            importAction = action;
            importSource = source;
        };
        // Starting a download always succeeds; the overlay's hiding then depends on the queue's
        // clock.
        port.startDownloading = [](const fs::path&) { return Status(); };
        port.thisDevice = [] { return std::string("Studio Desk-9F3C"); };
        port.stampNowForKey = [](const std::string&) {};
        port.dismiss = [this] { ++dismissed; };
        model = std::make_shared<BackupPageModel>(port, std::make_shared<LocalBackupFileStore>(),
                                                  std::make_shared<iCloudBackupFileStore>());
        // Both port.dismiss and the page's own dismiss hook count into dismissed; the restore test
        // expects exactly one.
        page = BackupPageInterface::makeBackupPage(model, [this] { ++dismissed; });
        window = std::make_unique<Window>();
        window->resize(540, 620);  // the form sheet the coordinator shows it in
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // Settled first, so the page's queued loading and layout have run before the view is
        // looked up by object name.
        settle();
        view = page->view()->findChild<BackupPageView*>("BackupPageView");
        ASSERT_NE(view, nullptr);
    }
    void settle() {
        // Several rounds, because a block run can post events and an event can queue further
        // blocks; one pass could leave work behind.
        for (int i = 0; i < 3; ++i) {
            queue->runPending();
            QApplication::processEvents();
        }
    }
    void screenshot(const std::string& name) {
        settle();
        const std::string path = uitest::screenshotPath(name);
        ASSERT_TRUE(uitest::saveScreenshot(window.get(), path));
        EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    }
    // Every widget lies inside the page and none overlaps another.
    void expectLaidOut(const std::vector<QWidget*>& widgets) {
        std::vector<QRect> rects;
        for (QWidget* w : widgets) {
            ASSERT_NE(w, nullptr);
            // Mapping the origin into the view gives each widget's rect in page coordinates,
            // whatever lies between them.
            const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
            EXPECT_TRUE(view->rect().contains(r)) << w->objectName().toStdString();
            // Only the widgets passed in are checked against each other; overlap with any other
            // widget goes unnoticed.
            for (const QRect& other : rects)
                EXPECT_FALSE(other.intersects(r)) << w->objectName().toStdString();
            rects.push_back(r);
        }
    }
    TableViewCell* row(BackupListView* list, int index) {
        return list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(index, 0));
    }
    std::string rowLabel(TableViewCell* cell, const char* name) {
        auto* label = cell->findChild<QLabel*>(name);
        // A missing or hidden label reads as "", so an expectation of "" also passes when the
        // label is hidden.
        return label && label->isVisible() ? label->text().toStdString() : std::string();
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ScriptedCloudDrive> drive;
    std::shared_ptr<BackupPageModel> model;
    std::shared_ptr<ViewController> page;
    std::unique_ptr<Window> window;
    BackupPageView* view = nullptr;
    std::vector<fs::path> backups;
    std::function<void(const Status&)> backupDone;
    std::vector<std::size_t> imported;
    std::uint64_t importAction = 0;
    TKDataSourceOrDestination importSource = TKDataSourceOrDestination::notSet;
    int dismissed = 0;
};

TEST_F(BackupPageScreenTest, TheCloudListShowsEachBackupWithItsDownloadStateAndASelectionShowsItsActions) {
    cloudFile(kMine);
    // 37.5 is expected to read "37%", so the percent is cut, not rounded.
    cloudFile(kArriving, 37.5);
    cloudFile(kRemote, 0);
    show();
    // With the drive available, the synced folder is the default store and its list is the one
    // shown.
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Synced Folder");
    EXPECT_TRUE(view->createButton()->isEnabled());
    EXPECT_EQ(view->shownList(), view->cloudList());
    BackupListView* list = view->cloudList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    // Rows run newest first, kMine, then kArriving, then kRemote, matching the dates in their
    // names.
    EXPECT_EQ(rowLabel(row(list, 0), "backupRowDate"), "Mon Mar 03, 14:05");
    EXPECT_EQ(rowLabel(row(list, 0), "backupRowDevice"), "This Device, 2 KB");
    EXPECT_EQ(rowLabel(row(list, 0), "backupRowPercent"), "");
    EXPECT_FALSE(row(list, 0)->findChild<QLabel*>("backupRowBadge")->isVisible());
    EXPECT_EQ(rowLabel(row(list, 1), "backupRowPercent"), "37%");
    EXPECT_TRUE(row(list, 1)->findChild<QLabel*>("backupRowBadge")->isVisible());
    EXPECT_EQ(rowLabel(row(list, 2), "backupRowDevice"), "Tablet, 2 KB");
    EXPECT_FALSE(view->actionRow()->isVisible());
    // Rows still arriving offer no deletion.
    EXPECT_FALSE(list->tableView()->revealSwipeActions(IndexPath::indexPathForRow(1, 0), true));
    EXPECT_TRUE(list->tableView()->revealSwipeActions(IndexPath::indexPathForRow(0, 0), true));
    // Closed before the tap, so the tap selects the row instead of landing on an open swipe.
    list->tableView()->closeSwipeActions(false);
    ASSERT_TRUE(uitest::tap(row(list, 0)));
    settle();
    ASSERT_TRUE(model->selectedFile().has_value());
    EXPECT_TRUE(view->actionRow()->isVisible());
    EXPECT_EQ(view->selectedDescription()->text().toStdString(),
              "120 Presets, 8 Playlists, 950 Practice Events\nCreated on: This Device");
    expectLaidOut({view->storePicker(), view->createButton(), view->helpText(), list, view->actionRow()});
    for (QPushButton* button : {view->importButton(), view->shareButton(), view->deleteButton()})
        EXPECT_EQ(button->iconSize(), QSize(30, 30));
    EXPECT_NE(view->helpText()->toPlainText().toStdString().find("Select a backup then click"),
              std::string::npos);
    screenshot("backup_page_cloud.png");
}

TEST_F(BackupPageScreenTest, WithoutACloudDriveThePageListsLocalStorageAndExplainsTheCloudOption) {
    // With no cloud drive the picker offers two entries, the first asking for a synced folder, and
    // the local list is shown.
    drive->setAvailable(false);
    fs::create_directories(Paths::documents() / "Backups");
    std::ofstream(Paths::documents() / "Backups" / kMine) << "zef";
    // A non-backup file is listed too; its name carries no date, so it reads "Date Not Available"
    // with no relative date, and it is row 1.
    std::ofstream(Paths::documents() / "Backups" / "notes.txt") << "x";
    show();
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Local Storage");
    EXPECT_EQ(view->storePicker()->itemText(0).toStdString(), "Choose Synced Folder\u2026");
    EXPECT_EQ(view->storePicker()->count(), 2);
    EXPECT_EQ(view->shownList(), view->localList());
    BackupListView* list = view->localList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(rowLabel(row(list, 1), "backupRowDate"), "Date Not Available");
    EXPECT_EQ(rowLabel(row(list, 1), "backupRowRelative"), "");
    expectLaidOut({view->storePicker(), view->createButton(), view->helpText(), list});
    screenshot("backup_page_local.png");

    // Edit mode offers the delete button of each row; it removes the file.
    ASSERT_TRUE(uitest::tap(list->editButton()));
    settle();
    auto* remove = row(list, 1)->findChild<QPushButton*>("backupRowDelete");
    ASSERT_TRUE(remove && remove->isVisible());
    ASSERT_TRUE(uitest::tap(remove));
    settle();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    // Deleting row 1 removed notes.txt, which confirms the file-to-row order.
    EXPECT_FALSE(fs::exists(Paths::documents() / "Backups" / "notes.txt"));

    // The synced folder's row asks for a folder instead of offering one that is not there.
    view->storePicker()->setCurrentIndex(0);
    emit view->storePicker()->activated(0);
    settle();
    // The store stays local while the folder dialog is open, and rejecting the dialog leaves the
    // picker on "Local Storage".
    EXPECT_FALSE(model->showiCloudStore());
    ASSERT_TRUE(view->folderDialog());
    view->folderDialog()->reject();
    settle();
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Local Storage");
}

// With no backup the list says so, and offers no "Edit"; deleting the last one
// brings the note back.
TEST_F(BackupPageScreenTest, AListWithoutBackupsSaysSoAndHowToMakeOne) {
    drive->setAvailable(false);
    show();
    BackupListView* list = view->localList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(list->emptyNote()->isVisible()) << "the empty list is a blank page";
    EXPECT_EQ(list->emptyNote()->text().toStdString(), BackupPageModel::kNoBackups);
    EXPECT_FALSE(list->editButton()->isVisible());
    // The note is at least as tall as its word-wrapped text needs at its width, so no line is
    // clipped.
    EXPECT_GE(list->emptyNote()->height(), list->emptyNote()->heightForWidth(list->emptyNote()->width()))
        << "the note is cut";
    expectLaidOut({view->storePicker(), view->createButton(), view->helpText(), list});
    screenshot("backup_page_empty.png");

    fs::create_directories(Paths::documents() / "Backups");
    std::ofstream(Paths::documents() / "Backups" / kMine) << "zef";
    // The file was written behind the store's back, so the store is refreshed by hand.
    model->localStore().refresh();
    settle();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(list->emptyNote()->isVisible());
    ASSERT_TRUE(uitest::tap(list->editButton()));
    settle();
    ASSERT_TRUE(uitest::tap(row(list, 0)->findChild<QPushButton*>("backupRowDelete")));
    settle();
    EXPECT_TRUE(list->emptyNote()->isVisible()) << "deleting the last backup leaves a blank page";
    EXPECT_FALSE(list->editButton()->isVisible());
}

TEST_F(BackupPageScreenTest, TheBusyOverlayCoversThePageWhileABackupIsWrittenAndWhileAFetchStarts) {
    // Pending 0 means not downloaded: tapping the row starts a fetch under the overlay.
    cloudFile(kRemote, 0);
    show();
    ASSERT_TRUE(uitest::tap(row(view->cloudList(), 0)));
    settle();
    EXPECT_TRUE(view->overlay()->isVisible());
    EXPECT_EQ(view->overlay()->geometry(), view->rect());
    EXPECT_EQ(view->overlayText(), "Downloading...");
    // Moves the manual queue's clock forward 1.6 s, after which the overlay is expected to be
    // hidden.
    queue->advance(1.6);
    settle();
    EXPECT_FALSE(view->overlay()->isVisible());

    ASSERT_TRUE(uitest::tap(view->createButton()));
    settle();
    ASSERT_EQ(backups.size(), 1u);
    // The backup is written into the cloud folder because the cloud store is the one shown.
    EXPECT_EQ(backups[0], cloudFolder());
    EXPECT_EQ(view->overlayText(), "Creating Backup...");
    EXPECT_FALSE(view->createButton()->isEnabled());
    screenshot("backup_page_creating.png");
    // Finishing with an error hides the overlay and shows the failure alert; tapping "OK" closes
    // it before teardown.
    backupDone(Error("ZEFExporterError", 6, "The backup could not be saved"));
    settle();
    EXPECT_FALSE(view->overlay()->isVisible());
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "Backup Failed");
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
}

TEST_F(BackupPageScreenTest, RestoreAndDeleteEachAskFirstAndCancelKeepsThePage) {
    cloudFile(kMine);
    show();
    ASSERT_TRUE(uitest::tap(row(view->cloudList(), 0)));
    settle();

    ASSERT_TRUE(uitest::tap(view->importButton()));
    settle();
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "Restore This Backup?");
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Restore", "Cancel"}));
    screenshot("backup_page_restore_question.png");
    // Cancel imports nothing and leaves the page undismissed.
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", window.get()));
    settle();
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(dismissed, 0);

    ASSERT_TRUE(uitest::tap(view->importButton()));
    settle();
    ASSERT_TRUE(uitest::tapAlertAction("Restore", window.get()));
    settle();
    // The restore imports the file's 2048 bytes with action 1 and source backup, and the page is
    // dismissed exactly once.
    EXPECT_EQ(imported, std::vector<std::size_t>{2048});
    EXPECT_EQ(importAction, 1u);
    EXPECT_EQ(importSource, TKDataSourceOrDestination::backup);
    EXPECT_EQ(dismissed, 1);

    // The page stays in the window after the dismiss hook ran, so the selected row's delete button
    // is still reachable.
    ASSERT_TRUE(uitest::tap(view->deleteButton()));
    settle();
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), "Are You Sure?");
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Delete", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Delete", window.get()));
    settle();
    // Deleting removes the file and clears the selection, which hides the action row.
    EXPECT_FALSE(fs::exists(cloudFolder() / kMine));
    EXPECT_FALSE(view->actionRow()->isVisible());
}

TEST_F(BackupPageScreenTest, TheRegistryAnswersTheBackupPageInsteadOfItsPlaceholder) {
    // Reset first, so the backup page is not registered until registerPage runs.
    ScreenRegistry::resetForTesting();
    EXPECT_FALSE(ScreenRegistry::hasPage(TickoraPage::Backups));
    BackupPageInterface::registerPage();
    EXPECT_TRUE(ScreenRegistry::hasPage(TickoraPage::Backups));
    ScreenRequest request;
    // makePage needs a dismiss hook in the request; a no-op is enough here.
    request.dismiss = [] {};
    auto shown = ScreenRegistry::makePage(TickoraPage::Backups, request);
    EXPECT_EQ(shown->title(), "Backups");
    EXPECT_NE(shown->view()->findChild<BackupPageView*>("BackupPageView"), nullptr);
}

}  // namespace
}  // namespace tickora
