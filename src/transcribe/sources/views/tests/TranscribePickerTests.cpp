// The desktop's song pickers and the transcribe area, offscreen: which files
// of the music folder are library songs, what the pickers report (once), and
// the area filled by the transcribe screen and emptied again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/testing/UITesting.h"
#include "songs/model/tests/FakeMusicLibrary.h"
#include "transcribe/sources/TranscribeWrapper.h"
#include "transcribe/sources/views/AppleMusicMediaPicker.h"
#include "transcribe/sources/views/DocumentPickerViewController.h"
#include "transcribe/sources/views/MediaPicker.h"
#include "transcribe/sources/views/TranscribeAreaPresenter.h"
#include "transcribe/screen/ParentTranscribeModel.h"
#include "transcribe/screen/views/ParentTranscribeView.h"
#include "transcribe/screen/views/TranscribeView.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets an application, a temporary folder with Music/Album in it as the music folder, a
// fake library and an installed main queue.
class TranscribePickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        root = dir.path() / "Music";
        fs::create_directories(root / "Album");
    }
    // A few bytes are enough, because the checks look at the file type and name, not the content.
    fs::path write(const fs::path& file) {
        std::ofstream(file) << "ID3";
        return file;
    }
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    TemporaryDirectory dir;
    fs::path root;
    FakeLibrary library;
};

TEST_F(TranscribePickerTest, OnlyRegularAudioFilesInsideTheMusicFolderAreLibrarySongs) {
    const auto inside = write(root / "Album" / "Blue Song.flac");
    const auto outside = write(dir.path() / "Elsewhere.mp3");
    // A link inside the folder to a song outside it.
    fs::create_symlink(outside, root / "Link.mp3");
    const auto notAudio = write(root / "cover.jpg");

    auto item = MediaPicker::mediaItemForFile(inside, root, library);
    ASSERT_TRUE(item);
    // The fake library has no song with this id yet, so the fallback item is made, titled by the
    // file's name.
    EXPECT_EQ(item->title, "Blue Song") << "not indexed yet: titled by its name";
    // The item stores the resolved path.
    EXPECT_EQ(item->file, fs::weakly_canonical(inside));
    EXPECT_NE(item->persistentID, 0u);

    // Once the library has a song with that id, the lookup returns the library's item instead.
    library.songs = {MusicLibraryItem{.persistentID = item->persistentID, .title = "Tagged Title", .file = inside}};
    EXPECT_EQ(MediaPicker::mediaItemForFile(inside, root, library)->title, "Tagged Title") << "the library's own item";

    // Refused in turn: a file outside the folder, a link, a non-audio file, a missing file, and a
    // path that leaves the folder through '..'.
    for (const auto& refused : {outside, root / "Link.mp3", notAudio, root / "missing.mp3",
                                root / "Album" / ".." / ".." / "Elsewhere.mp3"})
        EXPECT_FALSE(MediaPicker::mediaItemForFile(refused, root, library)) << refused;
}

TEST_F(TranscribePickerTest, TheMusicPickerReportsOnceWithTheItemAndItsTitleOrWithNothing) {
    struct Report {
        std::optional<MusicLibraryItem> item;
        std::optional<std::string> title;
    };
    std::vector<Report> reports;
    auto handler = [&](const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& title) {
        reports.push_back({item, title});
    };

    // With no presenting screen the dialog has no parent. The reports are called directly.
    AppleMusicMediaPicker untitled(nullptr);
    untitled.mediaItemPickedHandler = handler;
    untitled.mediaPickerDidPickMediaItems({MusicLibraryItem{.persistentID = 3, .title = ""}});
    // The cancel after the pick is dropped by the once-only guard.
    untitled.mediaPickerDidCancel();
    ASSERT_EQ(reports.size(), 1u) << "one pick, one report";
    EXPECT_EQ(reports[0].item->persistentID, 3u);
    // The empty title is reported as no title.
    EXPECT_FALSE(reports[0].title);

    AppleMusicMediaPicker cancelled(nullptr);
    cancelled.mediaItemPickedHandler = handler;
    // A cancel as the first report gives neither item nor title.
    cancelled.mediaPickerDidCancel();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].item);
    EXPECT_FALSE(reports[1].title);

    int selections = 0, dismissals = 0;
    MediaPicker declarative(nullptr, [&](const std::optional<MusicLibraryItem>&) { ++selections; },
                            [&] { ++dismissals; });
    // For MediaPicker, a cancel only dismisses.
    declarative.mediaPickerDidCancel();
    EXPECT_EQ(selections, 0) << "a cancel tells nobody";
    // An empty pick still tells the handler, with no item, and dismisses, so there are two
    // dismissals in all.
    declarative.mediaPickerDidPickMediaItems({});
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(dismissals, 2);
}

TEST_F(TranscribePickerTest, TheAudioFilePickerPassesTheFirstOfSeveralAndNothingForNone) {
    std::vector<fs::path> picked;
    // The handler dereferences the file, which holds because it is only called with one.
    DocumentPickerViewController picker([&](const std::optional<fs::path>& file) { picked.push_back(*file); });
    picker.documentPickerDidPickDocumentsAt({});
    EXPECT_TRUE(picked.empty());
    picker.documentPickerDidPickDocumentsAt({"/music/a.mp3", "/music/b.mp3"});
    EXPECT_EQ(picked, std::vector<fs::path>{"/music/a.mp3"});
}

TEST_F(TranscribePickerTest, TheTranscribeScreenFillsTheAreaAndGoesAgain) {
    QWidget window;
    window.resize(700, 500);
    auto* area = new QWidget(&window);
    area->setGeometry(20, 60, 660, 420);
    window.show();
    // An empty weak screen is enough here; only the area matters.
    TranscribeAreaPresenter presenter({}, area);

    // A host with no song model and an error text, so the view shows why the song could not open.
    auto host = std::make_shared<ParentTranscribeModel>(nullptr, std::string("Missing filename"));
    presenter.showTranscribeScreen(host);
    auto* shown = qobject_cast<ParentTranscribeView*>(presenter.hostedView());
    ASSERT_TRUE(shown);
    // The window is rendered before the hosted view's geometry is compared.
    window.grab();
    EXPECT_EQ(shown->geometry(), area->rect()) << "it fills the area";
    EXPECT_EQ(shown->errorLabel()->text(), "Missing filename") << "why the song could not be opened";
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("transcribe_area_error.png")));

    // Showing a second host replaces the screen rather than adding one.
    presenter.showTranscribeScreen(std::make_shared<ParentTranscribeModel>(nullptr, std::string("Other")));
    EXPECT_EQ(area->findChildren<ParentTranscribeView*>(QString(), Qt::FindDirectChildrenOnly).size(), 1u)
        << "the new screen replaces the old";
    // Removal empties the area's direct children at once, before any deferred deletion.
    presenter.removeTranscribeScreen();
    EXPECT_FALSE(presenter.hostedView());
    EXPECT_TRUE(area->findChildren<ParentTranscribeView*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(TranscribePickerTest, TheSongSourceMenuShowsItsFiveSourcesWithTheirSymbols) {
    QWidget window;
    window.resize(700, 500);
    window.show();
    // A presenter with no screen and no area is enough to build the menu.
    auto presenting = std::make_shared<TranscribeAreaPresenter>(std::weak_ptr<ViewController>());
    // No playlist, index 0 and no completion: only the menu's shape is checked.
    MenuItem sources =
        TranscribeWrapper::shared().transcribeMenuWithPresentingController(presenting, nullptr, "New", 0, {});
    // The sources are wrapped in an untitled submenu so the renderer makes one QMenu of them.
    QMenu* menu = MenuDescriptionRenderer::makeQMenu(MenuItem::submenu("", "", sources.children), &window);
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    // Processing events lets the popup lay out, so the action geometries are measured.
    QApplication::processEvents();
    std::vector<std::string> titles;
    QRect previous;
    for (QAction* action : menu->actions()) {
        const QRect r = menu->actionGeometry(action);
        // Each action must lie inside the menu, not overlap the one before it, and have an icon.
        EXPECT_TRUE(menu->rect().contains(r)) << action->text().toStdString();
        EXPECT_FALSE(previous.intersects(r)) << action->text().toStdString();
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString() << " has its symbol";
        previous = r;
        titles.push_back(action->text().toStdString());
    }
    // The five sources, in this order.
    EXPECT_EQ(titles, (std::vector<std::string>{"Apple Music", "YouTube", "Files", "Video Library", "Take a Video"}));
    EXPECT_TRUE(uitest::saveScreenshot(menu, uitest::screenshotPath("transcribe_source_menu.png")));
    menu->close();
    delete menu;
}

}  // namespace
}  // namespace tickora::testing
