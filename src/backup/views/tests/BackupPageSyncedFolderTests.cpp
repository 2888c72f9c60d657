// The backup page over the drive the program really has: no synced folder
// until the user chooses one in the folder picker, then that folder, by name
// and path, remembered for the next visit. Screenshots of both.
#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>

#include "backup/views/BackupListView.h"
#include "backup/views/BackupPageView.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/SyncedFolder.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

class BackupPageSyncedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(home.path() / "data");
        CloudDrive::setBackend(nullptr);
    }
    void TearDown() override {
        closePage();
        queue->runPending();
        Paths::setRootForTesting({});
        UserDefaults::resetForTesting();
    }

    void openPage() {
        BackupPageModel::Port port;
        port.createBackup = [this](const fs::path& folder, std::function<void(const Status&)> done) {
            backups.push_back(folder);
            done({});
        };
        port.stampNowForKey = [](const std::string&) {};
        model = std::make_shared<BackupPageModel>(port, std::make_shared<LocalBackupFileStore>(),
                                                  std::make_shared<iCloudBackupFileStore>());
        page = BackupPageInterface::makeBackupPage(model, [] {});
        window = std::make_unique<Window>();
        window->resize(540, 620);
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        settle();
        view = page->view()->findChild<BackupPageView*>("BackupPageView");
        ASSERT_NE(view, nullptr);
    }
    void closePage() {
        window.reset();
        page.reset();
        model.reset();
        view = nullptr;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            queue->runPending();
            QApplication::processEvents();
        }
    }
    std::vector<std::string> pickerRows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < view->storePicker()->count(); ++i)
            rows.push_back(view->storePicker()->itemText(i).toStdString());
        return rows;
    }
    // The picker's row chosen by the user, and the folder picker answered.
    void chooseInPicker(int row, const fs::path& folder) {
        view->storePicker()->setCurrentIndex(row);
        emit view->storePicker()->activated(row);
        settle();
        QFileDialog* dialog = view->folderDialog();
        ASSERT_TRUE(dialog) << "no folder picker";
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        // What the dialog answers when the user picks the folder and clicks Choose.
        emit dialog->fileSelected(QString::fromStdString(folder.string()));
        dialog->close();
        settle();
    }
    std::string help() const { return view->helpText()->toPlainText().toStdString(); }

    TemporaryDirectory home;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<BackupPageModel> model;
    std::shared_ptr<ViewController> page;
    std::unique_ptr<Window> window;
    BackupPageView* view = nullptr;
    std::vector<fs::path> backups;
};

TEST_F(BackupPageSyncedFolderTest, WithoutAChosenFolderOnlyItsChoiceIsOfferedAndOnceChosenItIsUsedAndRemembered) {
    openPage();
    EXPECT_EQ(pickerRows(), (std::vector<std::string>{"Choose Synced Folder\u2026", "Local Storage"}));
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Local Storage");
    EXPECT_EQ(help().find("all your devices"), std::string::npos) << help();
    EXPECT_TRUE(view->createButton()->isEnabled());
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("backup_page_no_synced_folder.png")));

    // A folder inside the program's own data is no synced folder: refused, and said why.
    chooseInPicker(0, Paths::root() / "Documents");
    EXPECT_EQ(uitest::labelText(window.get(), "alertTitle"), BackupPageModel::kFolderRefusedTitle);
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
    settle();
    EXPECT_FALSE(SyncedFolder::chosen());
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Local Storage");

    const fs::path synced = home.path() / "Dropbox";
    fs::create_directories(synced);
    chooseInPicker(0, synced);
    EXPECT_EQ(pickerRows(),
              (std::vector<std::string>{"Synced Folder", "Local Storage", "Choose Another Folder\u2026"}));
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Synced Folder");
    EXPECT_NE(help().find("\u201CDropbox\u201D (" + synced.string() + ")"), std::string::npos) << help();
    EXPECT_NE(help().find("only if a sync tool of yours keeps that folder in sync"), std::string::npos);
    ASSERT_TRUE(uitest::tap(view->createButton()));
    settle();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0], synced / "Backups");
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("backup_page_synced_folder.png")));
    // The row and the help text stay inside the page.
    const QRect helpRect(view->helpText()->mapTo(view, QPoint(0, 0)), view->helpText()->size());
    EXPECT_TRUE(view->rect().contains(helpRect));

    // The next visit opens on it; once the folder is gone it is not offered.
    closePage();
    openPage();
    EXPECT_EQ(view->storePicker()->currentText().toStdString(), "Synced Folder");
    closePage();
    fs::remove_all(synced);
    openPage();
    EXPECT_EQ(pickerRows(), (std::vector<std::string>{"Choose Synced Folder\u2026", "Local Storage"}));
}

}  // namespace
}  // namespace tickora
