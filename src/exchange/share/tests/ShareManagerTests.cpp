// Sharing presets and playlists end to end against a real store, the real
// archive writers and a loopback website: the options offered, the file's name
// and label, the upload and its failure, the pasteboard text and the choices
// after an upload. A recording presenter stands in for the screens.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BackupFixture.h"
#include "app/shell/AdminMenu.h"
#include "app/shell/AppDetails.h"
#include "app/shell/MakerWebsite.h"
#include "exchange/share/ShareManager.h"
#include "exchange/share/TickoraWebsiteUploadAndAPI.h"
#include "platform/Pasteboard.h"
#include "platform/data/KeyedUnarchiver.h"
#include "platform/net/testing/LoopbackHttpsServer.h"
#include "store/LibraryArchiveKeys.h"
#include "store/Tag.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

using API = TickoraWebsiteUploadAndAPI;

// Stands in for the screens by recording every menu, alert, share sheet, QR screen and
// public-library opening in order; tap runs a button's handler with the typed text and fails the
// test when no button has that title. presentOnKeyWindow records the alert only while hasKeyWindow
// is set and reports whether it did.
struct RecordingPresenter : SharePresenter {
    bool pad = false;
    bool hasKeyWindow = true;
    std::vector<std::pair<AlertRequest, bool>> options;
    std::vector<AlertRequest> alerts;
    std::vector<std::pair<std::filesystem::path, std::string>> sheets;
    struct QR {
        std::string link, shortLink, message, title;
    };
    std::vector<QR> qrScreens;
    std::vector<std::string> publicLibraryUploads;

    bool isPad() const override { return pad; }
    void presentOptions(const AlertRequest& request, bool asActionSheet) override {
        options.emplace_back(request, asActionSheet);
    }
    bool presentOnKeyWindow(const AlertRequest& request) override {
        if (hasKeyWindow) alerts.push_back(request);
        return hasKeyWindow;
    }
    void presentShareSheet(const std::filesystem::path& file, const std::string& subject) override {
        sheets.emplace_back(file, subject);
    }
    void showQRcode(const std::string& link, const std::string& shortLink, const std::string& message,
                    const std::string& title) override {
        qrScreens.push_back({link, shortLink, message, title});
    }
    void openPublicLibraryUpload(const std::string& fileURL, const std::string&, const std::string&) override {
        publicLibraryUploads.push_back(fileURL);
    }

    void tap(const AlertRequest& request, const std::string& title, const std::string& typed = "") {
        const AlertButton* button = request.button(title);
        ASSERT_TRUE(button) << title;
        if (button->handler) button->handler(typed);
    }
};

// SetUp points the site root at the loopback server, fixes the bundle version that file names and
// pasteboard text carry, turns admin mode off and seeds the pasteboard with "before" so a test can
// tell when a share left it alone. TearDown undoes each step in reverse order.
class ShareManagerTest : public testing::BackupFixture {
  protected:
    void SetUp() override {
        BackupFixture::SetUp();
        MakerWebsite::setSiteRootForTesting(server.baseURL());
        AppDetails::setBundleInfoForTesting(AppDetails::BundleInfo{"7.2.1", "721"});
        AdminMenu::setIsAdmin(false);
        Pasteboard::generalPasteboard().setString("before");
    }
    void TearDown() override {
        AdminMenu::setIsAdmin(false);
        AppDetails::setBundleInfoForTesting(std::nullopt);
        MakerWebsite::resetSiteRootForTesting();
        BackupFixture::TearDown();
    }

    void share(std::vector<std::shared_ptr<Preset>> presets, std::vector<std::shared_ptr<Setlist>> playlists = {}) {
        // Every finished share bumps completions, so tests can count how many times the caller was
        // told.
        ShareManager::showShareOptionsForSetlists(playlists, presets, presenter, [this] { ++completions; });
    }
    // Taps an option of the last options menu.
    void choose(const std::string& title) {
        ASSERT_FALSE(presenter->options.empty());
        presenter->tap(presenter->options.back().first, title);
    }
    // The upload waits kUploadDelaySeconds on the test main queue before it sends, so the clock is
    // moved past that first; the queue is then pumped until the condition holds, and runPending
    // drains whatever the last step queued.
    void runUntil(const std::function<bool()>& done) {
        mainQueue->advance(API::kUploadDelaySeconds);
        ASSERT_TRUE(test::runMainQueueUntil(*mainQueue, done));
        mainQueue->runPending();
    }

    test::LoopbackHttpsServer server;
    // Kept as a member so the server's trust for the shared client lasts as long as the fixture.
    std::unique_ptr<test::LoopbackHttpsServer::SharedClientTrust> trust = server.trustInSharedClient();
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    // A fixed clock, so the time stamp in a shared file's name is known in advance.
    ScopedCurrentDate now{local(2026, 12, 15, 5, 7, 12)};
    int completions = 0;
};

Data fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each failure has its own marker, so an assertion shows whether the archive could not be read,
// had no group entry or held something other than text there.
std::string groupLabelOf(const Data& bytes) {
    auto root = KeyedUnarchiver::unarchivedObjectFromData(bytes);
    if (!root.ok() || !root.value().asDictionary()) return "<unreadable>";
    const auto& dictionary = *root.value().asDictionary();
    const auto found = dictionary.find(kArchiveGroupTag);
    return found == dictionary.end() ? "<none>" : found->second.toString("<not text>");
}

TEST_F(ShareManagerTest, OptionsOfferedByModeAndSite) {
    share({preset("My Song")});
    ASSERT_EQ(presenter->options.size(), 1u);
    EXPECT_EQ(presenter->options[0].first.title, "My Song");
    EXPECT_TRUE(presenter->options[0].second) << "an action sheet off the tablet";
    EXPECT_EQ(presenter->options[0].first.buttonTitles(),
              (std::vector<std::string>{"Share via Tickora Website", "Share as File", "Cancel"}));

    // Admin mode adds the demo upload as the first choice, on the tablet the menu is an alert
    // rather than a sheet, and two presets title it with a count.
    AdminMenu::setIsAdmin(true);
    presenter->pad = true;
    share({preset("A"), preset("B")});
    EXPECT_EQ(presenter->options.back().first.title, "2 Presets");
    EXPECT_FALSE(presenter->options.back().second);
    EXPECT_EQ(presenter->options.back().first.buttonTitles(),
              (std::vector<std::string>{"Upload As Demo presets (restart for SoundSets!)", "Share via Tickora Website",
                                        "Share as File", "Cancel"}));

    // Without a site root both website choices go, and Cancel closes the menu without calling the
    // completion.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    AdminMenu::setIsAdmin(false);
    share({}, {playlist("Gig")});
    EXPECT_EQ(presenter->options.back().first.buttonTitles(), (std::vector<std::string>{"Share as File", "Cancel"}));
    choose("Cancel");
    EXPECT_EQ(completions, 0);

    share({}, {});
    // Asking to share nothing adds no menu, so the count stays at the three menus opened above.
    EXPECT_EQ(presenter->options.size(), 3u) << "nothing given, nothing shown";
}

TEST_F(ShareManagerTest, TwoPresetsSharedAsAFile) {
    share({preset("My Song"), preset("Other")});
    choose("Share as File");
    ASSERT_EQ(presenter->sheets.size(), 1u);
    const auto& [file, subject] = presenter->sheets[0];
    // The name is built from {shr}, the first preset's name percent-encoded, + 1 for the one other
    // preset, the kind, the build number from SetUp and the fixed clock's time stamp, then .zef.
    EXPECT_EQ(file.filename().string(), "{shr}My%20Song + 1 Presets[v721]_2026_12_15_05_07_12.zef");
    EXPECT_EQ(subject, "2 Presets");
    EXPECT_EQ(completions, 1);
    auto contents = LibraryArchiveReader::read(fileBytes(file));
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents.value().presets.size(), 2u);
    // A file share carries a different group label from a website upload (see the next test) and
    // sends nothing to the server.
    EXPECT_EQ(groupLabelOf(fileBytes(file)), "📥");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ShareManagerTest, FailedUploadSaysWhoopsAndKeepsThePasteboard) {
    server.answer("POST", API::kUserUploadPath, test::FixtureResponse::json("{}", 500));
    share({preset("My Song")});
    choose("Share via Tickora Website");
    // The completion runs as soon as the website choice is made, before the upload has answered.
    EXPECT_EQ(completions, 1);
    runUntil([&] { return !presenter->alerts.empty(); });
    const auto& alert = presenter->alerts.back();
    EXPECT_EQ(alert.title, "Whoops!");
    // The server's 500 reaches the alert as the fixed failure value 456, and the pasteboard keeps
    // the seeded text because nothing was stored.
    EXPECT_EQ(alert.message.rfind("There was a problem: error456. Please try again later", 0), 0u) << alert.message;
    EXPECT_NE(alert.message.find("send a screen shot to support@"), std::string::npos) << "the site's own address";
    EXPECT_EQ(alert.buttonTitles(), std::vector<std::string>{"OK"});
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "before");
    // The upload carried the library label and the file's bytes.
    const auto request = server.lastRequest();
    EXPECT_EQ(request.header("Content-Type"), "application/zef");
    EXPECT_EQ(groupLabelOf(Data(request.body.begin(), request.body.end())), "📚");
}

TEST_F(ShareManagerTest, UploadThenQuickShareOrPublicLibrary) {
    server.answer("POST", API::kUserUploadPath,
                  test::FixtureResponse::json(R"({"fileURL":"uploads/Tickora_Files_1.zef","status":1})"));
    server.answer("POST", API::kShortLinkPath, test::FixtureResponse::json(R"({"shorturl":"https://s.example/q"})"));
    share({preset("My Song")});
    choose("Share via Tickora Website");
    runUntil([&] { return !presenter->alerts.empty(); });

    // The returned relative path is joined to the site root and the upload folder to make the
    // library address.
    const std::string libraryURL = server.baseURL() + "/tickoraAppAdmin/uploads/Tickora_Files_1.zef";
    // On success the pasteboard gets the description, an HTML link to the library address with the
    // description as its text, and the app version from SetUp.
    EXPECT_EQ(Pasteboard::generalPasteboard().string(),
              "1 Preset\n\n\n<a href='" + libraryURL +
                  "' target='_blank'>'1 Preset'</a> \n(Created with version: 7.2.1");
    const AlertRequest choices = presenter->alerts.back();
    EXPECT_EQ(choices.title, "File Uploaded");
    EXPECT_EQ(choices.buttonTitles(), (std::vector<std::string>{"Add To Public Library", "Quick Share", "Cancel"}));
    EXPECT_FALSE(choices.textField);

    // Quick Share asks the website for a short link and opens the QR screen with the expiring page
    // link and the 30-day message.
    presenter->tap(choices, "Quick Share");
    runUntil([&] { return !presenter->qrScreens.empty(); });
    EXPECT_EQ(presenter->qrScreens[0].shortLink, "https://s.example/q");
    EXPECT_EQ(presenter->qrScreens[0].link, API::downloadPageLink(libraryURL, "My Song", true, std::nullopt));
    EXPECT_EQ(presenter->qrScreens[0].message, "Download will be available for 30 days");
    EXPECT_EQ(presenter->qrScreens[0].title, "My Song");

    // Adding to the public library needs no request: it opens the upload screen and a QR screen
    // with the non-expiring link at once, so nothing has to be awaited before the checks.
    presenter->tap(choices, "Add To Public Library");
    ASSERT_EQ(presenter->qrScreens.size(), 2u);
    EXPECT_EQ(presenter->publicLibraryUploads, std::vector<std::string>{libraryURL});
    EXPECT_EQ(presenter->qrScreens[1].link, API::downloadPageLink(libraryURL, "My Song", false, std::nullopt));
    EXPECT_EQ(presenter->qrScreens[1].shortLink, "") << "the short-link block stays hidden outside admin mode";

    // An empty short link is refused.
    server.answer("POST", API::kShortLinkPath, test::FixtureResponse::json(R"({"shorturl":""})"));
    // A short link that is not an https address counts as failed, so the same choice now ends in
    // Whoops and no third QR screen opens.
    presenter->tap(choices, "Quick Share");
    runUntil([&] { return presenter->alerts.back().title == "Whoops!"; });
    EXPECT_EQ(presenter->alerts.back().message, "There was a problem sharing short link. Please try again later");
    EXPECT_EQ(presenter->qrScreens.size(), 2u);
}

TEST_F(ShareManagerTest, AShortNameAsksForATitle) {
    server.answer("POST", API::kUserUploadPath, test::FixtureResponse::json(R"({"fileURL":"u/x.zef","status":1})"));
    share({preset("A")});
    choose("Share via Tickora Website");
    // A one-letter name asks for a title before anything is uploaded.
    ASSERT_EQ(presenter->alerts.size(), 1u);
    const AlertRequest prompt = presenter->alerts[0];
    EXPECT_EQ(prompt.message, "Title what you're sharing");
    EXPECT_TRUE(prompt.textField);
    EXPECT_EQ(prompt.buttonTitles(), (std::vector<std::string>{"Share", "Cancel"}));

    presenter->tap(prompt, "Cancel");
    // Even a full second later, past the upload delay, Cancel has sent nothing and not called the
    // completion.
    mainQueue->advance(1);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(completions, 0);

    // Sharing with an empty title goes ahead: the completion runs and the upload starts.
    presenter->tap(prompt, "Share", "");
    EXPECT_EQ(completions, 1);
    runUntil([&] { return presenter->alerts.size() == 2; });
    presenter->tap(presenter->alerts.back(), "Add To Public Library");
    ASSERT_EQ(presenter->qrScreens.size(), 1u);
    EXPECT_EQ(presenter->qrScreens[0].title, "1 Preset") << "an empty title becomes the description";
}

TEST_F(ShareManagerTest, OnePlaylistWithTwoLinkedOnesSharesAllThree) {
    auto gig = playlist("Gig Night"), warmUp = playlist("Warm Up"), encore = playlist("Encore");
    // The three playlists get distinct creation dates; gig then links to the other two, so sharing
    // gig alone takes all three.
    gig->setDateCreated(Date::fromTimeIntervalSince1970(5001));
    warmUp->setDateCreated(Date::fromTimeIntervalSince1970(5002));
    encore->setDateCreated(Date::fromTimeIntervalSince1970(5003));
    gig->appendLinksToSetlists({warmUp, encore});
    share({}, {gig});
    EXPECT_EQ(presenter->options.back().first.title, "3 Playlists") << "the description, not the name";
    choose("Share as File");
    ASSERT_EQ(presenter->sheets.size(), 1u);
    EXPECT_EQ(presenter->sheets[0].second, "3 Playlists");
    auto contents = LibraryArchiveReader::read(fileBytes(presenter->sheets[0].first));
    ASSERT_TRUE(contents.ok());
    // The archive holds the linked playlists as well as gig itself.
    EXPECT_EQ(contents.value().playlists.size(), 3u);
    // The package title stays the playlist's own name: it titles a website upload.
    server.answer("POST", API::kUserUploadPath, test::FixtureResponse::json(R"({"fileURL":"u/g.zef","status":1})"));
    choose("Share via Tickora Website");
    EXPECT_TRUE(presenter->alerts.empty()) << "a name of two characters or more asks for no title";
    runUntil([&] { return !presenter->alerts.empty(); });
    presenter->tap(presenter->alerts.back(), "Add To Public Library");
    ASSERT_EQ(presenter->qrScreens.size(), 1u);
    EXPECT_EQ(presenter->qrScreens[0].title, "Gig Night");
}

TEST_F(ShareManagerTest, AdminDemoUploadAndInstagramRegistration) {
    AdminMenu::setIsAdmin(true);
    server.answer("POST", API::kDemoUploadPath, test::FixtureResponse::json(R"({"fileURL":"demo/p.zef","status":1})"));
    share({preset("Groove")});
    choose("Upload As Demo presets (restart for SoundSets!)");
    runUntil([&] { return !presenter->alerts.empty(); });
    EXPECT_EQ(presenter->alerts.back().title, "Demos Uploaded");
    EXPECT_EQ(completions, 0) << "a demo upload is not a share the caller hears of";
    // The demo went to its own script path, not to the user upload one.
    const auto demo = server.lastRequest();
    EXPECT_EQ(demo.path, API::kDemoUploadPath);
    EXPECT_EQ(groupLabelOf(Data(demo.body.begin(), demo.body.end())), kNoGroupTag) << "no label on demos";

    // The Instagram address is taken from what was on the pasteboard.
    Pasteboard::generalPasteboard().setString("https://instagram.example/p/1");
    server.answer("POST", API::kUserUploadPath, test::FixtureResponse::json(R"({"fileURL":"u/g.zef","status":1})"));
    server.answer("POST", API::kInstagramPath,
                  test::FixtureResponse::json(R"({"statusCode":1,"message":"Added: Groove"})"));
    share({preset("Groove")});
    choose("Share via Tickora Website");
    runUntil([&] { return presenter->alerts.back().title == "File Uploaded"; });
    const AlertRequest choices = presenter->alerts.back();
    // In admin mode the File Uploaded alert gets a text field prefilled from the pasteboard and an
    // Instagram choice ahead of the other three.
    ASSERT_TRUE(choices.textField);
    EXPECT_EQ(choices.textField->text, "https://instagram.example/p/1");
    EXPECT_EQ(choices.buttonTitles(), (std::vector<std::string>{"Add To Library & Instagram", "Add To Public Library",
                                                                "Quick Share", "Cancel"}));
    presenter->tap(choices, "Add To Library & Instagram", "https://instagram.example/p/1");
    runUntil([&] { return presenter->alerts.back().title == "Instagram Link"; });
    EXPECT_EQ(presenter->alerts.back().message, "Added: Groove");
    // The Instagram script received the typed address as the instagramURL form field, and the
    // library upload screen opened as well.
    EXPECT_EQ(server.lastRequest().formField("instagramURL"), "https://instagram.example/p/1");
    EXPECT_EQ(presenter->publicLibraryUploads.size(), 1u);

    server.answer("POST", API::kInstagramPath, test::FixtureResponse::json(R"({"statusCode":1,"message":""})"));
    // An answer whose message is empty is shown as a failure, with Unknown as the reason.
    presenter->tap(choices, "Add To Library & Instagram", "");
    runUntil([&] { return presenter->alerts.back().title == "Instagram Link Failed"; });
    EXPECT_EQ(presenter->alerts.back().message, "Error: Unknown");

    // In admin mode the permanent link also shows as the short link.
    presenter->tap(choices, "Add To Public Library");
    ASSERT_FALSE(presenter->qrScreens.empty());
    EXPECT_EQ(presenter->qrScreens.back().shortLink, presenter->qrScreens.back().link);
}

TEST_F(ShareManagerTest, ADemoRedatesAndRelabelsThePresetsOnlyOnceTheSiteTookTheFile) {
    AdminMenu::setIsAdmin(true);
    auto groove = preset("Groove");
    auto mine = Tag::getOrCreateTagWithName(std::string("Mine"), *view);
    groove->addPresetHasTagsObject(mine);
    const auto created = groove->dateCreated();
    // True while the preset keeps its creation date and exactly the one Mine tag.
    const auto unchanged = [&] {
        return groove->dateCreated() == created && groove->presetHasTags() == std::vector<std::shared_ptr<Tag>>{mine};
    };

    server.answer("POST", API::kDemoUploadPath, test::FixtureResponse::json("{}", 500));
    share({groove});
    choose("Upload As Demo presets (restart for SoundSets!)");
    EXPECT_TRUE(unchanged()) << "nothing changes before the upload";
    runUntil([&] { return !presenter->alerts.empty(); });
    EXPECT_EQ(presenter->alerts.back().title, "Whoops!");
    EXPECT_TRUE(unchanged()) << "a failed upload leaves the preset as it was";

    server.answer("POST", API::kDemoUploadPath, test::FixtureResponse::json(R"({"fileURL":"demo/p.zef","status":1})"));
    share({groove});
    choose("Upload As Demo presets (restart for SoundSets!)");
    runUntil([&] { return presenter->alerts.back().title == "Demos Uploaded"; });
    // After a successful demo upload the preset has a new creation date and its tags are replaced
    // by a single one.
    EXPECT_NE(groove->dateCreated(), created);
    ASSERT_EQ(groove->presetHasTags().size(), 1u);
    EXPECT_EQ(groove->presetHasTags().front()->tagName(), "\U0001F5A5");

    // Without the maker's website there is nowhere to upload a demo.
    MakerWebsite::setSiteRootForTesting(std::nullopt);
    // Without the site the demo choice is gone too, even though admin mode is still on.
    share({groove});
    EXPECT_EQ(presenter->options.back().first.buttonTitles(), (std::vector<std::string>{"Share as File", "Cancel"}));
}

TEST_F(ShareManagerTest, PasteboardTextEscapesTheAddress) {
    SharePackage package;
    package.description = "2 Presets";
    package.libraryURL = "https://site.example/tickoraAppAdmin/a'><script>.zef";
    // The address's apostrophe, < and > are written as HTML entities, so the address stays inside
    // the href's quotes.
    EXPECT_EQ(ShareManager::pasteboardText(package),
              "2 Presets\n\n\n<a href='https://site.example/tickoraAppAdmin/a&#39;&gt;&lt;script&gt;.zef' "
              "target='_blank'>'2 Presets'</a> \n(Created with version: 7.2.1");
}

}  // namespace
}  // namespace tickora
