// A preset's file picker with the desktop's presenter: its menu and alert
// form, pictures stored as one JPEG or one PDF, picked files checked before
// they are copied, and the View, Remove and Copy buttons on a real window.
// The choosers themselves are played by a presenter that records them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfDocument>
#include <QPushButton>

#include <fstream>
#include <sys/stat.h>

#include "exchange/attachments/views/FilePickerButtons.h"
#include "exchange/attachments/views/FilePickerPresenter.h"
#include "exchange/attachments/views/PhotoPicker.h"
#include "exchange/attachments/views/PickedQImage.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// The desktop presenter with its choosers replaced by recorders.
class RecordingPresenter : public FilePickerPresenter {
  public:
    using FilePickerPresenter::FilePickerPresenter;
    // Reports no camera, which matches the menu test's expectation that "Take Photo" is disabled.
    bool canTakePhoto() const override { return false; }
    // Keeps the offered extensions and the handler instead of opening a chooser. A test later
    // calls pickFiles to play the user's choice.
    void presentDocumentPicker(const std::vector<std::string>& extensions, FilesHandler onFileSelected) override {
        offeredExtensions = extensions;
        pickFiles = std::move(onFileSelected);
    }
    // Same for photos: the test calls pickPhotos with the images it wants to pretend were chosen.
    void presentPhotoPicker(ImagesHandler completion) override { pickPhotos = std::move(completion); }
    // Records the file instead of opening a preview, so tests can check which file, including a
    // placeholder, would be shown.
    void showPreview(const fs::path& file) override { previewed.push_back(file); }

    std::vector<std::string> offeredExtensions;
    FilesHandler pickFiles;
    ImagesHandler pickPhotos;
    std::vector<fs::path> previewed;
};

// A solid image of the given size. Tests vary the width and height so that the pictures differ.
QImage picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Reads the whole file as binary, so the stored bytes can be compared exactly, including the JPEG
// start marker.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Points Paths at a temporary root, resets the defaults and turns the scripted cloud drive off, so
// stored attachments land in the device folder inside the temporary directory. The picker's store
// callback records each stored file name in stored.
class FilePickerSourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        Paths::setRootForTesting(root.path());
        queue = ManualMainQueue::install();
        UserDefaults::resetForTesting();
        // No cloud drive: attachments go to the device folder.
        drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
        drive->setAvailable(false);
        CloudDrive::setBackend(drive);
        screen = std::make_shared<ViewController>();
        window_ = std::make_unique<Window>();
        window_->resize(600, 500);
        window_->setRootViewController(screen);
        window_->makeKeyAndVisible();
        presenter = std::make_shared<RecordingPresenter>(screen);
        // The preset name "My: Song/1" comes out as "My Song1" in stored names, as the photo
        // test's "z_My Song1_" prefix shows: the ':' and '/' are dropped.
        picker = std::make_shared<FilePicker>(presenter, "My: Song/1",
                                              [this](const std::string& name) { stored.push_back(name); });
    }
    // Undoes the global settings made in SetUp, so the next test does not see this test's drive,
    // defaults or root.
    void TearDown() override {
        picker.reset();
        CloudDrive::setBackend(nullptr);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Dereferences the optional device folder, which the tests expect to be set once Paths has a
    // root.
    fs::path storedFile(const std::string& name) { return *FilePicker::localFileAttachmentsDir() / name; }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ScriptedCloudDrive> drive;
    std::shared_ptr<ViewController> screen;
    std::unique_ptr<Window> window_;
    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<FilePicker> picker;
    std::vector<std::string> stored;
};

// The fifth entry appears only when both the preset name and its document are non-empty. Tracing
// the cases: no name, name only, an empty document and an empty name each give 4; "Song" with
// "z_a.pdf" gives 5.
TEST_F(FilePickerSourcesTest, TheMenuOffersFourSourcesAndTheCopiedPresetsFileWhenItHasOne) {
    struct Case {
        std::optional<std::string> name, doc;
        std::size_t entries;
    } cases[] = {{std::nullopt, std::nullopt, 4}, {"Song", std::nullopt, 4}, {"Song", "", 4},
                 {"", "z_a.pdf", 4},             {"Song", "z_a.pdf", 5}};
    for (const auto& c : cases) {
        int pasted = 0;
        auto menu = FilePickerButtons::pickerMenuWithClipboardPresetName(*picker, c.name, c.doc, [&] { ++pasted; });
        EXPECT_EQ(menu->title, "Attach File");
        ASSERT_EQ(menu->children.size(), c.entries);
        if (c.entries == 5) {
            EXPECT_EQ(menu->children[4]->title, "Use File From Copied Preset");
            EXPECT_EQ(menu->children[4]->image, "doc.on.clipboard");
            // Performing the clipboard entry calls the paste handler exactly once.
            menu->findAction("Use File From Copied Preset")->perform();
            EXPECT_EQ(pasted, 1);
        }
    }
    auto menu = FilePickerButtons::pickerMenuWithClipboardPresetName(*picker, {}, {}, {});
    std::vector<std::string> titles;
    for (const auto& child : menu->children) titles.push_back(child->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Choose File", "Photo Library", "Take Photo", "Scan Document"}));
    // This machine has neither camera nor scanner: both show, disabled.
    EXPECT_FALSE(menu->findAction("Choose File")->isDisabled());
    EXPECT_TRUE(menu->findAction("Take Photo")->isDisabled());
    EXPECT_TRUE(menu->findAction("Scan Document")->isDisabled());

    // "Choose File" reaches presentDocumentPicker, which records the extensions the picker offers.
    menu->findAction("Choose File")->perform();
    EXPECT_EQ(presenter->offeredExtensions,
              (std::vector<std::string>{"doc", "docx", "pdf", "png", "jpg", "jpeg", "heic", "mp4"}));
}

// The alert form with both name and document given shows all five sources. Every action uses the
// Default style, so there is no Cancel button, and message() is empty.
TEST_F(FilePickerSourcesTest, TheAlertFormHasTheSourcesAndNoCancel) {
    picker->showPickerAlertWithClipboardPresetName("Song", "z_a.pdf", {});
    queue->runPending();
    auto alert = uitest::topAlert(window_.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Attach File");
    EXPECT_FALSE(alert->message());
    EXPECT_EQ(uitest::alertButtonTitles(window_.get()),
              (std::vector<std::string>{"Choose File", "Photo Library", "Take Photo", "Scan Document",
                                        "Use File From Copied Preset"}));
    for (const auto& action : alert->actions()) EXPECT_EQ(action->style(), AlertAction::Style::Default);
    // Tapping "Photo Library" reaches presentPhotoPicker, which leaves a handler behind for the
    // next test step.
    ASSERT_TRUE(uitest::tapAlertAction("Photo Library", window_.get()));
    queue->runPending();
    EXPECT_TRUE(presenter->pickPhotos);
}

// One picture is stored as a .jpg whose bytes begin with the JPEG start marker FF D8 FF, and
// tempImage.jpg is left in the caches folder. Three pictures become one .pdf with three pages, by
// way of scannedFile.pdf. An empty pick stores nothing.
TEST_F(FilePickerSourcesTest, OnePictureIsAJpegSeveralOnePdfAndNoneNothing) {
    picker->openPhotos();
    ASSERT_TRUE(presenter->pickPhotos);
    presenter->pickPhotos({PickedQImage::make(picture(40, 30))});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(fs::path(stored[0]).extension(), ".jpg");
    // rfind with position 0 succeeds only at the very start, so this checks that the name begins
    // with "z_My Song1_".
    EXPECT_EQ(stored[0].rfind("z_My Song1_", 0), 0u) << stored[0];
    EXPECT_EQ(readAll(storedFile(stored[0])).substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_TRUE(fs::exists(FileManagerHelpers::cachesDirectory() / "tempImage.jpg"));

    presenter->pickPhotos({PickedQImage::make(picture(40, 30)), PickedQImage::make(picture(30, 40)),
                           PickedQImage::make(picture(50, 50))});
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(fs::path(stored[1]).extension(), ".pdf");
    EXPECT_TRUE(fs::exists(FileManagerHelpers::cachesDirectory() / "scannedFile.pdf"));
    QPdfDocument pdf;
    pdf.load(QString::fromStdString(storedFile(stored[1]).string()));
    EXPECT_EQ(pdf.pageCount(), 3);

    presenter->pickPhotos({});
    EXPECT_EQ(stored.size(), 2u);
}

TEST_F(FilePickerSourcesTest, APickedFileMustBeARegularFileOfAtMost256MB) {
    const fs::path chart = root.path() / "Chart.PDF";
    std::ofstream(chart) << "%PDF";
    const fs::path big = root.path() / "big.mp4";
    std::ofstream(big).close();
    // One byte over the limit, so the size check rejects it by exactly one byte.
    fs::resize_file(big, FilePicker::kMaximumPickedFileBytes + 1);  // sparse
    const fs::path fifo = root.path() / "pipe.pdf";
    // A named pipe is not a regular file even though its name ends in .pdf, so the type check must
    // refuse it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    picker->chooseFiles();
    ASSERT_TRUE(presenter->pickFiles);
    // The extension is kept as given, in capitals: the stored name ends in ".PDF".
    presenter->pickFiles(std::vector<fs::path>{chart, big});  // the first only
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(fs::path(stored[0]).extension(), ".PDF");
    EXPECT_EQ(readAll(storedFile(stored[0])), "%PDF");

    // The oversized file, the pipe and a directory are each refused with a "Failed" alert. Tapping
    // OK before the next pick makes sure topAlert is always the new alert.
    for (const fs::path& refused : {big, fifo, root.path()}) {
        SCOPED_TRACE(refused.string());
        presenter->pickFiles(std::vector<fs::path>{refused});
        queue->runPending();
        auto alert = uitest::topAlert(window_.get());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Failed");
        ASSERT_TRUE(uitest::tapAlertAction("OK", window_.get()));
        queue->runPending();
    }
    // A cancelled choice (nullopt) stores nothing.
    presenter->pickFiles(std::nullopt);
    EXPECT_EQ(stored.size(), 1u);
}

// Four real buttons on the screen. The copy button starts with no text, and configuring it sets
// "Copy".
TEST_F(FilePickerSourcesTest, TheViewRemoveAndCopyButtons) {
    QPushButton add("Add", screen->view()), view("View", screen->view()), remove("Remove", screen->view()),
        copy("", screen->view());
    int pasted = 0, removed = 0, copied = 0;
    // An empty linked-document name means there is no attachment yet, so "View" answers with "Not
    // Ready" instead of a preview.
    FilePickerButtons::configureButtonsWithPresetLinkedDoc(
        picker, std::string(), std::nullopt, std::nullopt, &add, &view, [&] { ++pasted; }, &remove,
        [&] { ++removed; }, &copy, [&] { ++copied; });
    EXPECT_EQ(copy.text(), "Copy");

    // No attachment when the buttons were configured: "Not Ready".
    view.click();
    queue->runPending();
    ASSERT_NE(uitest::topAlert(window_.get()), nullptr);
    EXPECT_EQ(uitest::topAlert(window_.get())->title(), "Not Ready");
    EXPECT_EQ(uitest::topAlert(window_.get())->message(), "Close and reopen this page to view");
    uitest::tapAlertAction("OK", window_.get());
    queue->runPending();

    // Configured again with an attachment that is missing: its placeholder.
    FilePickerButtons::configureButtonsWithPresetLinkedDoc(
        picker, std::string("z_gone.pdf"), std::nullopt, std::nullopt, &add, &view, [&] { ++pasted; }, &remove,
        [&] { ++removed; }, &copy, [&] { ++copied; });
    view.click();
    ASSERT_EQ(presenter->previewed.size(), 1u);
    EXPECT_EQ(presenter->previewed[0].filename(), "fileNotFound.pdf");

    // Remove asks first with an untitled sheet carrying kRemoveMessage. Cancel leaves the remove
    // handler uncalled, and confirming calls it once.
    remove.click();
    queue->runPending();
    auto sheet = uitest::topAlert(window_.get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->title().size());
    EXPECT_EQ(sheet->message(), std::string(FilePicker::kRemoveMessage));
    EXPECT_EQ(uitest::alertButtonTitles(window_.get()), (std::vector<std::string>{"Remove", "Cancel"}));
    uitest::tapAlertAction("Cancel", window_.get());
    queue->runPending();
    EXPECT_EQ(removed, 0);
    remove.click();
    queue->runPending();
    uitest::tapAlertAction("Remove", window_.get());
    queue->runPending();
    EXPECT_EQ(removed, 1);

    // Copy tells the owner at once, without waiting for "OK".
    copy.click();
    EXPECT_EQ(copied, 1);
    queue->runPending();
    ASSERT_NE(uitest::topAlert(window_.get()), nullptr);
    EXPECT_EQ(uitest::topAlert(window_.get())->title(), "Copied");
    EXPECT_EQ(uitest::alertButtonTitles(window_.get()), std::vector<std::string>{"OK"});
    uitest::tapAlertAction("OK", window_.get());
    queue->runPending();
    // None of the other buttons reached the paste handler.
    EXPECT_EQ(pasted, 0);

    // The developer's sample sheet: its buttons, in order, and none does anything.
    FilePickerButtons::showTestActionSheetWithVc(screen);
    queue->runPending();
    EXPECT_EQ(uitest::topAlert(window_.get())->title(), "Preset Name");
    EXPECT_EQ(uitest::alertButtonTitles(window_.get()).size(), 11u);
    uitest::tapAlertAction("Delete", window_.get());
    queue->runPending();
    // The total of 2 is the earlier remove (1) plus the copy (1); tapping "Delete" on the sample
    // sheet added nothing.
    EXPECT_EQ(removed + copied + pasted, 2);
}

// Three paths are picked, one of which is not an image. The completion does not run during
// didFinishPicking. After the loads, one completion carries the two images that decoded, and an
// empty pick triggers no completion.
TEST_F(FilePickerSourcesTest, ThePhotoChooserLoadsOffTheMainThreadAndCompletesOnceWithWhatLoaded) {
    const fs::path first = root.path() / "a.png";
    const fs::path second = root.path() / "b.jpg";
    const fs::path broken = root.path() / "c.png";
    ASSERT_TRUE(picture(30, 20).save(QString::fromStdString(first.string()), "PNG"));
    ASSERT_TRUE(picture(20, 30).save(QString::fromStdString(second.string()), "JPEG"));
    std::ofstream(broken) << "not a picture";
    std::vector<PickedImages> completions;
    PhotoPicker photos(nullptr, [&](PickedImages images) { completions.push_back(std::move(images)); });
    photos.didFinishPicking({QString::fromStdString(first.string()), QString::fromStdString(broken.string()),
                             QString::fromStdString(second.string())});
    EXPECT_TRUE(completions.empty());  // nothing before the loads report
    // In tests the global queue is treated as a WorkerQueue, and drain runs the queued loads.
    // Three rounds of worker drain then main run let work that moves between the two queues
    // finish.
    auto& workers = static_cast<WorkerQueue&>(DispatchQueue::global());
    for (int i = 0; i < 3; ++i) {
        workers.drain();
        queue->runPending();
    }
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].size(), 2u);
    photos.didFinishPicking({});  // nothing picked: nobody told
    queue->runPending();
    EXPECT_EQ(completions.size(), 1u);
}

}  // namespace
}  // namespace tickora
