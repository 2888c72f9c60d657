/*
 * Drives the song lookup screen end to end in a real window against fake search, pager and details
 * clients. Each test opens the screen through the fixture, types a search, taps controls and
 * checks rows, labels, alerts, notices and screenshots. Work posted to the manual main queue runs
 * when settle drains it, and its clock moves on advance, so timed notices are checked step by
 * step. Songs the model hands over land in handed, preview URLs in previews and done calls in
 * doneCalls. Global state (paths root, defaults, admin flag, credential store, installed services)
 * is set per test and put back in TearDown or at the end of the test that changed it.
 */
#include <QApplication>
#include <QBuffer>
#include <QScrollBar>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "../../tests/FakeSongLookupClients.h"
#include "app/shell/AdminMenu.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/net/testing/MemoryCredentialStore.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "platform/data/UserDefaults.h"
#include "library/manage/views/ScreenPromptPresenter.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "songs/lookup/views/AddTrackButton.h"
#include "songs/lookup/views/SongCoverView.h"
#include "songs/lookup/views/SongLookupInterface.h"
#include "songs/lookup/views/SongLookupRow.h"
#include "songs/lookup/views/SongLookupView.h"
#include "songs/lookup/views/TrackDetailView.h"
#include "ui/controls/TKSearchBar.h"

namespace tickora {
namespace {

using test::foundSong;

// A search result with the fields the rows show filled in. The ISRC ends in the name's length
// modulo 10, so "Alpha" (5 letters) gets suffix 5. The preview URL ends in the name, which lets
// tests tell whose preview was started.
TrackInfo listed(const std::string& name, float tempo = 120.0f) {
    TrackInfo track = foundSong(name, tempo);
    track.artistName = "The Band";
    track.albumName = "First Album";
    track.key = 9;
    track.mode = 0;
    track.isrc = "USRC1760783" + std::to_string(name.size() % 10);
    track.previewUrl = "https://p.scdn.co/mp3-preview/" + name;
    return track;
}

class SongLookupScreenTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary root and fresh user defaults, so settings saved in one test
    // do not reach the next.
    void SetUp() override {
        uitest::ensureApplication();
        Paths::setRootForTesting(root.path());
        UserDefaults::resetForTesting();
    }
    void TearDown() override {
        // The window goes first, so the screen is torn down before the admin flag, defaults and
        // root are reset. The admin flag is global and one test turns it on.
        window.reset();
        AdminMenu::setIsAdmin(false);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }

    // The screen as the library presents it, in a window of its own.
    SongLookupView* open(bool addToPlaylist = false, QSize size = {520, 760}) {
        // Every song the model hands over is recorded in handed and every done call is counted, so
        // tests can check what an add produced.
        model = SongLookupModel::init(pager, addToPlaylist,
                                      [this](const OnlineSongLookUpReturnData& s) { handed.push_back(s); },
                                      [this] { ++doneCalls; }, clients);
        // Previews record their URL and get no player. A test that needs a working player swaps
        // this factory after open.
        model->makePreviewPlayer = [this](const std::string& url) {
            previews.push_back(url);
            return std::shared_ptr<SongPreviewPlayer>();
        };
        screen = SongLookupInterface::makeViewController(model);
        window = std::make_unique<Window>();
        window->resize(size);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
        // The returned view is the lookup view inside the navigation controller that was made the
        // window's root.
        return SongLookupInterface::viewIn(screen);
    }
    void settle() {
        // Five rounds, because handling Qt events can post main-queue work and running that work
        // can post new events. Each round drains the queue until a pass runs nothing.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            while (mainQueue->runPending() > 0) {
            }
        }
    }
    void searchFor(SongLookupView* view, const std::string& text) {
        // setText does not emit textEdited, so the signal is raised by hand as typing would raise
        // it; then the search button is pressed.
        view->searchBar()->textField()->setText(QString::fromStdString(text));
        view->searchBar()->textField()->textEdited(QString::fromStdString(text));
        view->onSearchButtonClicked();
        settle();
    }
    void screenshot(QWidget* what, const std::string& name) {
        QApplication::processEvents();
        const std::string path = uitest::screenshotPath(name);
        // The shot is saved and read back, and a file that loads as no image fails the test.
        ASSERT_TRUE(uitest::saveScreenshot(what, path));
        EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    }
    static void expectInside(QWidget* inside, QWidget* widget) {
        // The widget's rectangle is mapped into inside's coordinates, which needs inside to be one
        // of its ancestors. It must lie wholly within inside, and the object name in the failure
        // message says which widget overflowed.
        const QRect r(widget->mapTo(inside, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), inside->size()).contains(r)) << widget->objectName().toStdString();
    }

    // Main-queue work waits for settle and its timers wait for advance.
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    TemporaryDirectory root;
    std::shared_ptr<test::FakeSongLookupClients> clients = std::make_shared<test::FakeSongLookupClients>();
    std::shared_ptr<test::FakePager> pager = std::make_shared<test::FakePager>();
    std::shared_ptr<SongLookupModel> model;
    std::shared_ptr<NavigationController> screen;
    std::unique_ptr<Window> window;
    std::vector<OnlineSongLookUpReturnData> handed;
    std::vector<std::string> previews;
    int doneCalls = 0;
};

TEST_F(SongLookupScreenTest, ATextSearchListsRowsAndAnAddShowsTheNotice) {
    // One page of three results with no next-page link. Before any search, neither the list nor
    // the no-tracks label is shown.
    clients->searchPages["band"] = {{listed("Alpha"), listed("Beta", 2.0f), listed("Gamma")}, std::nullopt};
    SongLookupView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(screen->topViewController()->title(), "Song Lookup");
    EXPECT_EQ(view->searchBar()->textField()->placeholderText(), "Song, Artist, playlist URL");
    EXPECT_FALSE(view->adminHeader()->isVisible());
    EXPECT_FALSE(view->noTracksLabel()->isVisible());
    EXPECT_FALSE(view->list()->isVisible());

    searchFor(view, "band");
    ASSERT_EQ(view->rows().size(), 3u);
    // A text search shows no playlist title and no Add All button, and outside admin mode the rows
    // carry no ISRC column.
    EXPECT_FALSE(view->playlistTitleLabel()->isVisible());
    EXPECT_FALSE(view->addAllButton()->isVisible());
    EXPECT_TRUE(view->attribution()->isVisible());
    for (auto* row : view->rows()) {
        EXPECT_EQ(row->isrcColumn(), nullptr);
        // Each row's add button must fit inside the 520-wide window.
        expectInside(window.get(), row->addButton());
    }
    // A song still without its tempo shows neither the details nor the preview button.
    EXPECT_EQ(view->rows()[1]->detailsRow(), nullptr);
    EXPECT_EQ(view->rows()[1]->previewButton(), nullptr);
    EXPECT_EQ(uitest::labelText(view->rows()[0], "columnValueBPM"), "120");
    EXPECT_EQ(uitest::labelText(view->rows()[0], "columnValueKEY"), "Am");

    // The preview toggles through the model; a tap on it opens no details.
    ASSERT_TRUE(uitest::tap(view->rows()[0]->previewButton()));
    // The tap made one player for Alpha's preview URL and pushed nothing onto the navigation
    // stack.
    EXPECT_EQ(previews, (std::vector<std::string>{"https://p.scdn.co/mp3-preview/Alpha"}));
    EXPECT_EQ(screen->viewControllers().size(), 1u);

    ASSERT_TRUE(uitest::tap(view->rows()[0]->addButton()->button()));
    settle();
    ASSERT_EQ(handed.size(), 1u);
    // After the add, the row's button reads Preset Created and is disabled.
    EXPECT_EQ(view->rows()[0]->addButton()->button()->text(), "Preset Created");
    EXPECT_FALSE(view->rows()[0]->addButton()->button()->isEnabled());
    auto* notice = uitest::findControl(view, "Preset Created");
    ASSERT_NE(notice, nullptr);
    screenshot(window.get(), "song-lookup-results.png");
    // The notice goes after its second.
    mainQueue->advance(1.1);
    settle();
    EXPECT_FALSE(model->showItemAddedHUD());
}

TEST_F(SongLookupScreenTest, ASearchWithoutTheUsersAccountKeysSaysWhichAndWhereToPutThem) {
    // An empty in-memory credential store means neither Spotify key is set. The failed search is
    // therefore explained by naming the missing keys and the file that should hold them.
    auto credentials = std::make_shared<test::MemoryCredentialStore>();
    Credentials::setStore(credentials);
    clients->failSearches = true;
    SongLookupView* view = open();
    ASSERT_NE(view, nullptr);
    searchFor(view, "band");
    ASSERT_TRUE(view->noTracksLabel()->isVisible());
    const std::string said = view->noTracksLabel()->text().toStdString();
    EXPECT_NE(said.find("Spotify"), std::string::npos) << said;
    EXPECT_NE(said.find("spotifyClientId, spotifyClientSecret are not set"), std::string::npos) << said;
    EXPECT_NE(said.find("~/.config/tickora/credentials"), std::string::npos) << said;
    expectInside(window.get(), view->noTracksLabel());
    screenshot(window.get(), "song-lookup-without-keys.png");

    // With the keys set, a failure that is not theirs says only that nothing was found.
    credentials->values = {{kSpotifyClientIdCredential, "id"}, {kSpotifyClientSecretCredential, "secret"}};
    searchFor(view, "other band");
    EXPECT_EQ(view->noTracksLabel()->text(), "No tracks found");
    // The Apple Music variant is checked without a search. For an Apple Music link, the message
    // starts with the 26-character "Song Lookup uses your own " and the missing-token phrase
    // begins right after it.
    EXPECT_EQ(SongLookupModel::missingCredentialsMessage("https://music.apple.com/us/album/a/1?i=2")
                  .value_or("")
                  .find("Apple Music account keys, and appleMusicDeveloperToken is not set"),
              0u + std::string("Song Lookup uses your own ").size());
    // The store is cleared so later tests do not read this one.
    Credentials::setStore(nullptr);
}

TEST_F(SongLookupScreenTest, APlaylistLinkOffersAddingAllAndAdminModeShowsItsParts) {
    // Admin mode is on before open, so the screen opens with its admin header; TearDown turns it
    // off.
    AdminMenu::setIsAdmin(true);
    clients->playlists["https://open.spotify.com/playlist/p1"] = {"Road Trip", std::nullopt,
                                                                  {listed("One"), listed("Two")}};
    // Opened for adding to a playlist. The link is looked up as a playlist, giving its title, an
    // Add All button and, in admin mode, the ISRC column.
    SongLookupView* view = open(true);
    EXPECT_TRUE(view->adminHeader()->isVisible());
    searchFor(view, "https://open.spotify.com/playlist/p1");
    EXPECT_TRUE(view->playlistTitleLabel()->isVisible());
    EXPECT_EQ(view->playlistTitleLabel()->text(), "Road Trip");
    EXPECT_TRUE(view->addAllButton()->isVisible());
    ASSERT_NE(view->rows()[0]->isrcColumn(), nullptr);

    // The API usage control brings up the status table.
    ASSERT_TRUE(uitest::tapControl(view, "View API Usage"));
    settle();
    EXPECT_NE(view->findChild<QWidget*>("statusTable"), nullptr);
    screenshot(window.get(), "song-lookup-playlist-admin.png");

    // Add All covers the view with the overlay. Sampling pixel (5, 200) checks that the dim is
    // actually drawn, not only that the overlay is visible.
    ASSERT_TRUE(uitest::tap(view->addAllButton()));
    view->refreshNow();  // as the next redraw, before the run's first answer
    EXPECT_TRUE(view->overlay()->isVisible());
    EXPECT_EQ(view->overlay()->size(), view->size());
    EXPECT_EQ(view->grab().toImage().pixelColor(5, 200), QColor(0x99, 0x99, 0x99));  // dimmed white
    screenshot(view, "song-lookup-adding.png");
    // Once the queue is drained, both songs are handed, the overlay is gone and the Added To
    // Playlist notice is shown.
    settle();
    EXPECT_FALSE(view->overlay()->isVisible());
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_NE(uitest::findControl(view, "Added To Playlist"), nullptr);
}

TEST_F(SongLookupScreenTest, AFailedAddAlertsWithTheHelpButtonOnlyWhenBothKeysAreSet) {
    // The song's details fail, so the add ends in an alert and hands nothing.
    clients->searchPages["x"] = {{listed("Slow", 2.0f)}, std::nullopt};
    clients->failDetailsFor = {"Slow"};
    UserDefaults::standardUserDefaults().setObject(Value(std::string("https://open.spotify.com/help")), SongLookupView::kHelpURLKey);
    SongLookupView* view = open();
    searchFor(view, "x");
    ASSERT_TRUE(uitest::tap(view->rows()[0]->addButton()->button()));
    settle();
    // With only the help URL saved, the alert offers OK alone, and closing it clears the model's
    // error.
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"OK"}));
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
    settle();
    EXPECT_FALSE(view->errorMessage());

    // With the help text saved as well, the alert gains a second button titled with that text.
    UserDefaults::standardUserDefaults().setObject(Value(std::string("Get Help")), SongLookupView::kHelpTextKey);
    ASSERT_TRUE(uitest::tap(view->rows()[0]->addButton()->button()));
    settle();
    const auto titles = uitest::alertButtonTitles(window.get());
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Get Help"), titles.end());
    EXPECT_TRUE(handed.empty());
}

TEST_F(SongLookupScreenTest, TheLastRowComingIntoViewLoadsOneNextPage) {
    std::vector<TrackInfo> first;
    for (int i = 0; i < 10; ++i) first.push_back(listed("Song " + std::to_string(i)));
    // Ten results with a next-page link, which the pager answers with one more song and no further
    // link.
    clients->searchPages["many"] = {first, "https://api.spotify.com/v1/search?offset=10"};
    pager->pages["https://api.spotify.com/v1/search?offset=10"] = {{listed("Song 10")}, std::nullopt};
    SongLookupView* view = open(false, {520, 600});
    searchFor(view, "many");
    EXPECT_EQ(pager->requests, 0);
    auto* bar = view->list()->verticalScrollBar();
    // Scrolling to the bottom brings the last row into view and fetches the next page once, making
    // 11 tracks. A second scroll to the bottom finds no next link and asks for nothing.
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(pager->requests, 1);
    EXPECT_EQ(model->tracks().size(), 11u);
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(pager->requests, 1);
    // Every row, both old and appended, lies within the list's content widget.
    for (auto* row : view->rows()) EXPECT_TRUE(QRect(QPoint(0, 0), view->list()->widget()->size())
                                                   .contains(QRect(row->pos(), row->size())));
}

TEST_F(SongLookupScreenTest, TrackDetailsFetchOnceAndOpenOnlyServicePages) {
    TrackInfo song = listed("Detail", 2.0f);
    // A link that is not a service page leaves the Spotify button disabled, while the catalogue id
    // enables the other button.
    song.spotifyUrl = "file:///etc/passwd";
    song.appleMusicID = "1441164589";
    clients->searchPages["d"] = {{song}, std::nullopt};
    SongLookupView* view = open();
    searchFor(view, "d");
    // A tap on the row outside its buttons pushes the details.
    ASSERT_TRUE(uitest::tap(view->rows()[0]->cover()));
    settle();
    ASSERT_EQ(screen->viewControllers().size(), 2u);
    auto* hosting = dynamic_cast<HostingController*>(screen->topViewController().get());
    auto* detail = qobject_cast<TrackDetailView*>(hosting->rootView());
    ASSERT_NE(detail, nullptr);
    // The pushed page makes one details request. The BPM reads 97 rather than the listed tempo of
    // 2, so the rows show the fetched details.
    EXPECT_EQ(clients->calls["details"], 1);
    EXPECT_FALSE(detail->spotifyButton()->isEnabled());
    EXPECT_TRUE(detail->appleMusicButton()->isEnabled());
    EXPECT_EQ(detail->bpmRow()->valueLabel()->text(), "97");
    EXPECT_EQ(detail->signatureRow()->valueLabel()->text(), "4/4");
    EXPECT_EQ(detail->durationLabel()->text(), "Duration: 3:20");
    screenshot(window.get(), "song-lookup-track-details.png");
    expectInside(window.get(), detail->addButton());

    // Adding from the details page hands the song over and disables that page's button.
    ASSERT_TRUE(uitest::tap(detail->addButton()->button()));
    settle();
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(detail->addButton()->button()->isEnabled());
}

TEST_F(SongLookupScreenTest, ACoverThatIsNoPictureStaysGray) {
    // Markup and a large buffer of one repeated byte both decode to a null image, while a real 4 ×
    // 4 PNG does not.
    EXPECT_TRUE(SongCoverView::decodeCover("<html>not a picture</html>").isNull());
    EXPECT_TRUE(SongCoverView::decodeCover(std::string(3 * 1024 * 1024, '\x89')).isNull());
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    EXPECT_FALSE(SongCoverView::decodeCover(png.toStdString()).isNull());

    // A cover whose link is not a URL keeps no image and paints the system gray in its middle.
    SongCoverView cover("not a link");
    cover.show();
    settle();
    EXPECT_TRUE(cover.image().isNull());
    const QImage shot = cover.grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), Color::systemGray());

    // Fetched over the loopback server: a page is no picture, a PNG is.
    test::LoopbackHttpsServer server;
    auto trust = server.trustInSharedClient();
    // The page answer is served as text under a .jpg name, and the PNG with an image content type;
    // only the PNG becomes a cover.
    server.answer("GET", "/page.jpg", test::FixtureResponse::text("<html>no</html>"));
    auto picture = test::FixtureResponse::text(png.toStdString());
    picture.contentType = "image/png";
    server.answer("GET", "/cover.png", picture);
    SongCoverView page(server.baseURL() + "/page.jpg");
    SongCoverView real(server.baseURL() + "/cover.png");
    page.show();
    real.show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until both covers were requested and the real one has loaded. It gives up after ten
    // seconds, so a stalled fetch fails the checks below instead of hanging.
    while (server.requestCount() < 2 || real.image().isNull()) {
        settle();
        if (std::chrono::steady_clock::now() > deadline) break;
    }
    settle();
    EXPECT_FALSE(real.image().isNull());
    EXPECT_TRUE(page.image().isNull());
}

TEST_F(SongLookupScreenTest, DoneClosesTheScreenAndTheModelReportsItsEnd) {
    SongLookupView* view = open();
    // done leaves the screen as the window's root. The done callback is checked after the screen,
    // window and model are released and the queue drained, and it must have run exactly once.
    view->done();
    settle();
    EXPECT_EQ(window->rootViewController(), screen);
    screen.reset();
    window.reset();
    model.reset();
    settle();
    EXPECT_EQ(doneCalls, 1);
}

// Pauses and resumes as a player would.
class FakePreview : public SongPreviewPlayer {
  public:
    void play() override { playing = true; }
    void pause() override { playing = false; }
    bool isPlaying() const override { return playing; }
    // Starts true, so a newly made player counts as already playing.
    bool playing = true;
};

TEST_F(SongLookupScreenTest, ThePreviewButtonPausesResumesAndSwitches) {
    clients->searchPages["p"] = {{listed("A"), listed("B")}, std::nullopt};
    SongLookupView* view = open();
    // The factory is swapped after open, so every preview player made from here on is a
    // FakePreview kept in made.
    std::vector<std::shared_ptr<FakePreview>> made;
    model->makePreviewPlayer = [&](const std::string&) {
        made.push_back(std::make_shared<FakePreview>());
        return made.back();
    };
    searchFor(view, "p");
    QPushButton* a = view->rows()[0]->previewButton();
    // The first tap makes a playing player, the second pauses it and the third resumes it; no new
    // player is made.
    ASSERT_TRUE(uitest::tap(a));
    ASSERT_TRUE(uitest::tap(a));
    EXPECT_FALSE(made[0]->playing);
    ASSERT_TRUE(uitest::tap(a));
    EXPECT_TRUE(made[0]->playing);
    // Another row's preview makes a second player, and its URL becomes the playing one.
    ASSERT_TRUE(uitest::tap(view->rows()[1]->previewButton()));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(model->playingUrl, "https://p.scdn.co/mp3-preview/B");

    TrackInfo silent = listed("C");
    silent.previewUrl.reset();
    // A row built directly for a song without a preview URL has its preview button disabled.
    SongLookupRow row(silent, model, false, {}, {});
    EXPECT_FALSE(row.previewButton()->isEnabled());
}

// The preset factory's way in: the installed service presents the screen over the caller.
TEST_F(SongLookupScreenTest, ThePresetFactoryOpensTheLookupOverItsCaller) {
    // A plain hosting controller stands in as the caller the lookup is presented over.
    auto root = std::make_shared<HostingController>(new QWidget());
    window = std::make_unique<Window>();
    window->resize(520, 760);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Installing the interface sets the service that the preset factory reaches through
    // SongLookupServices::current.
    SongLookupInterface::install();
    bool done = false;
    // Passing true asks for adding to a playlist, which the presented view's model then reports.
    SongLookupServices::current()->presentSongLookup(ScreenPromptPresenter::over(root), true,
                                                     [](const OnlineSongLookUpReturnData&) {}, [&] { done = true; });
    settle();
    auto presented = root->presentedViewController();
    ASSERT_NE(presented, nullptr);
    SongLookupView* view = SongLookupInterface::viewIn(presented);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->model().isAddingToPlaylistFlag());
    // done dismisses the presented screen. The caller's done flag is checked after the last
    // reference to the screen is released.
    view->done();
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    presented.reset();
    settle();
    EXPECT_TRUE(done);
    // The installed service is cleared so later tests start without it.
    SongLookupServices::install({});
}

}  // namespace
}  // namespace tickora
