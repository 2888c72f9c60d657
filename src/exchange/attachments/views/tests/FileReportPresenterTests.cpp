// The report alert on a real window: its texts and buttons, and the cloud
// folder handed to the desktop's opener.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/FileReportPresenter.h"
#include "exchange/files/CloudDrive.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Not a fixture, so the test sets and clears every global itself: the main queue, the Paths root,
// the cloud backend and the folder opener.
TEST(FileReportPresenter, ShowsTheReportAndOpensTheCloudFolder) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    TemporaryDirectory root;
    Paths::setRootForTesting(root.path());
    auto drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
    CloudDrive::setBackend(drive);
    // 1200 bytes in the synced folder, which the report shows as "1 file, 1 KB".
    std::ofstream(*FilePicker::iCloudFileAttachmentsDir() / "z_a.pdf") << std::string(1200, 'x');
    std::vector<fs::path> opened;
    // Records each folder it is asked to open and reports success.
    FilePicker::setFolderOpener([&](const fs::path& folder) {
        opened.push_back(folder);
        return true;
    });

    auto screen = std::make_shared<ViewController>();
    Window window;
    window.resize(500, 400);
    window.setRootViewController(screen);
    window.makeKeyAndVisible();

    FileReportPresenter::showFileReportFromVC(screen);
    queue->runPending();
    auto alert = uitest::topAlert(&window);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Attached Files");
    // The message lists the synced folder first, then a "---" line, then the device folder. The
    // empty device folder reads "0 files, Zero KB".
    EXPECT_EQ(alert->message(), "\nSynced Folder\n1 file, 1 KB\n---\nOn Device\n0 files, Zero KB");
    EXPECT_EQ(uitest::alertButtonTitles(&window), (std::vector<std::string>{"View Synced Folder", "Done"}));
    // "Done" is the Cancel-style action; the folder button comes first.
    EXPECT_EQ(alert->actionWithTitle("Done")->style(), AlertAction::Style::Cancel);
    ASSERT_TRUE(uitest::tapAlertAction("View Synced Folder", &window));
    queue->runPending();
    EXPECT_EQ(opened, std::vector<fs::path>{*FilePicker::iCloudFileAttachmentsDir()});

    // Without the cloud drive: the device folder only, and no folder to show.
    drive->setAvailable(false);
    FileReportPresenter::showFileReportFromVC(screen);
    queue->runPending();
    EXPECT_EQ(uitest::alertButtonTitles(&window), std::vector<std::string>{"Done"});
    ASSERT_TRUE(uitest::tapAlertAction("Done", &window));
    queue->runPending();

    // Clearing the globals keeps later tests from seeing this test's folder opener, drive or root.
    FilePicker::setFolderOpener(nullptr);
    CloudDrive::setBackend(nullptr);
    Paths::setRootForTesting({});
}

}  // namespace
}  // namespace tickora
