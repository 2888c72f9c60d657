// The video search sheet on a real window with a scripted client: three rows
// on screen, a tap answers the row's video id and closes, "Cancel" and typing
// answer nothing, and the picker stays silent once it has gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>

#include "platform/DispatchQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "songs/lookup/youtube/YouTubePicker.h"
#include "songs/lookup/youtube/YouTubeResultRow.h"
#include "songs/lookup/youtube/YouTubeSearchView.h"
#include "ui/controls/TKSearchBar.h"

namespace tickora {
namespace {

// Answers every search with the same videos on the next turn of the main queue.
class ScriptedSearch : public YouTubeSearch {
  public:
    // The base class is built only to satisfy its constructor; the overridden search below never
    // calls through to it.
    ScriptedSearch() : YouTubeSearch(std::string("key"), HttpClient::shared()) {}
    // Records each query in order, then answers with a copy of the results on the main queue. The
    // rows therefore appear only once the test drains the manual queue.
    void search(const std::string& text, Completion<std::vector<YouTubeResult>> completion) override {
        queries.push_back(text);
        DispatchQueue::main().async([completion, results = results] { completion(results); });
    }
    std::vector<std::string> queries;
    // The second title is long, so the layout checks also cover a row with a long title.
    std::vector<YouTubeResult> results = {
        {"aaaaaaaaaaa", "aaaaaaaaaaa", "Take Five (Live)", "Quartet Channel", ""},
        {"bbbbbbbbbbb", "bbbbbbbbbbb", "So What — full album remastered edition with liner notes", "Jazz",
         ""},
        {"ccccccccccc", "ccccccccccc", "Blue in Green", "Modal Sounds", ""},
    };
};

class YouTubeSearchViewTest : public ::testing::Test {
  protected:
    // The application must exist before any widget is made. The manual main queue replaces the
    // real one, so posted tasks run only on runPending or advance. The fixed 700 by 700 window
    // gives the layout checks a known size.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        root = std::make_shared<ViewController>();
        window = std::make_unique<Window>();
        window->resize(700, 700);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Presents the sheet without animation and drains the queue so the presentation completes. It
    // then unwraps the sheet: a navigation controller whose top controller hosts the search view.
    YouTubeSearchView* show() {
        sheet = YouTubeSearchView::makeSheet([this](const std::string& id) { answers.push_back(id); }, model);
        root->present(sheet, false);
        queue->runPending();
        auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
        auto* hosting = dynamic_cast<HostingController*>(navigation->topViewController().get());
        return dynamic_cast<YouTubeSearchView*>(hosting->rootView());
    }
    // Sets the field text and the model's query and presses search; then runPending delivers the
    // scripted reply and processEvents lets the rows lay out.
    void searchFor(YouTubeSearchView& view, const std::string& text) {
        view.searchBar()->textField()->setText(QString::fromStdString(text));
        view.searchBar()->textField()->insert("");
        model->searchQuery = text;
        view.searchBar()->searchButton()->click();
        queue->runPending();
        QApplication::processEvents();
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
    // gtest builds a fresh fixture for each test, so each test gets its own scripted search and a
    // view model wired to it.
    std::shared_ptr<ScriptedSearch> search = std::make_shared<ScriptedSearch>();
    std::shared_ptr<YouTubeSearchViewModel> model = std::make_shared<YouTubeSearchViewModel>(search);
    std::shared_ptr<ViewController> sheet;
    std::vector<std::string> answers;
};

TEST_F(YouTubeSearchViewTest, ThreeRowsFitTheSheetAndATapAnswersTheVideoIdThenCloses) {
    auto* view = show();
    EXPECT_EQ(sheet->presentingViewController(), root.get());
    EXPECT_EQ(view->searchBar()->textField()->placeholderText(), "Search YouTube");
    EXPECT_TRUE(view->rows().empty());
    EXPECT_FALSE(view->showsSpinner());

    searchFor(*view, "miles");
    EXPECT_EQ(search->queries, std::vector<std::string>{"miles"});
    ASSERT_EQ(view->rows().size(), 3u);
    QApplication::processEvents();
    const QRect sheetRect = view->rect();
    QRect previous;
    // Each row, mapped into the view's coordinates, must lie wholly inside the sheet, must not
    // overlap the row before it, and must be at least as tall as a thumbnail. The empty starting
    // rectangle intersects nothing.
    for (auto* row : view->rows()) {
        const QRect r(row->mapTo(view, QPoint(0, 0)), row->size());
        EXPECT_TRUE(sheetRect.contains(r)) << row->result().title;
        EXPECT_FALSE(r.intersects(previous));
        EXPECT_GE(r.height(), YouTubeResultRow::kThumbnailSide);
        previous = r;
    }
    // A thumbnail as it arrives: a wide picture, fitted into the square.
    QImage picture(120, 90, QImage::Format_RGB32);
    // A 120 by 90 picture is encoded to PNG in memory and must show in a 50 by 50 label. Bytes
    // that do not decode are refused and leave the row without a thumbnail.
    picture.fill(QColor("#c0392b"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    ASSERT_TRUE(view->rows()[0]->setThumbnailData(png.toStdString()));
    EXPECT_FALSE(view->rows()[1]->setThumbnailData("not an image"));
    QApplication::processEvents();
    EXPECT_EQ(view->rows()[0]->thumbnailLabel()->size(), QSize(50, 50));
    EXPECT_FALSE(view->rows()[1]->hasThumbnail());
    const QImage shot = window->grab().toImage();
    ASSERT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("songs_youtube_search_sheet.png")));
    EXPECT_FALSE(shot.isNull());

    // Tapping the second row answers its id, and advancing the manual queue runs the dismissal
    // that was posted for later.
    view->rows()[1]->click();
    queue->advance(1);
    EXPECT_EQ(answers, std::vector<std::string>{"bbbbbbbbbbb"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(YouTubeSearchViewTest, CancelAndTypingAnswerNothing) {
    auto* view = show();
    // Inserted text without a press of search must record no query, even after the queue is
    // drained.
    view->searchBar()->textField()->insert("typed only");
    queue->runPending();
    EXPECT_TRUE(search->queries.empty()) << "typing alone does not search";
    // The cancel control is found by its object name. It closes the sheet without answering.
    ASSERT_TRUE(uitest::tapControl(window.get(), "cancelButton"));
    queue->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(YouTubeSearchViewTest, APickerThatHasGoneAnswersNothing) {
    std::vector<std::optional<std::string>> picked;
    // The picker presents the search sheet on the root by itself. Its results are set on the view
    // model directly rather than through a search.
    auto picker = YouTubePicker::initWithCallingVC(
        root, [&](const std::optional<std::string>& id) { picked.push_back(id); });
    queue->runPending();
    auto* navigation = dynamic_cast<NavigationController*>(root->presentedViewController().get());
    ASSERT_NE(navigation, nullptr);
    auto* view = dynamic_cast<YouTubeSearchView*>(
        dynamic_cast<HostingController*>(navigation->topViewController().get())->rootView());
    ASSERT_NE(view, nullptr);
    view->viewModel().searchResults = search->results;
    queue->runPending();
    ASSERT_EQ(view->rows().size(), 3u);
    // The picker is released before the tap: the sheet still closes, but the callback is never
    // called.
    picker.reset();
    view->rows()[0]->click();
    queue->advance(1);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // An empty weak pointer as the calling screen means nothing gets presented.
    std::weak_ptr<ViewController> gone;
    auto orphan = YouTubePicker::initWithCallingVC(
        gone, [&](const std::optional<std::string>& id) { picked.push_back(id); });
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace tickora
