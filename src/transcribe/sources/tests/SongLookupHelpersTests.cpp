// The song preset's catalogue helpers: the id from the preset or through its
// ISRC (then kept), the song page opened through the installed opener, and the
// desktop's answer to a track-markup preset.
#include "TranscribeSourcesFixture.h"

#include "library/screen/LibraryViewPort.h"
#include "songs/lookup/MusicCatalog.h"
#include "songs/lookup/SongLookupConfiguration.h"
#include "songs/lookup/SpotifyError.h"
#include "transcribe/sources/SongLookupHelpers.h"

namespace tickora::testing {
namespace {

// Catalogue that grants authorization at once and answers every id, playlist and batch query with
// nothing. Only songsWithISRC answers with a song, and it records the ISRC it was asked for, so a
// test can count how many lookups reached the catalogue.
class CountingCatalog : public MusicCatalog {
  public:
    void requestAuthorization(std::function<void(MusicAuthorizationStatus)> completion) override {
        completion(MusicAuthorizationStatus::authorized);
    }
    void songsWithId(const std::string&, const std::string&, Completion<std::vector<CatalogSong>> c) override {
        c(std::vector<CatalogSong>{});
    }
    // Each call appends the ISRC before answering. The single song it answers carries the id the
    // tests later expect to find kept on the preset.
    void songsWithISRC(const std::string& isrc, const std::string&,
                       Completion<std::vector<CatalogSong>> completion) override {
        isrcRequests.push_back(isrc);
        CatalogSong song;
        song.id = "1440857781";
        completion(std::vector<CatalogSong>{song});
    }
    void playlistsWithId(const std::string&, const std::string&, Completion<std::vector<CatalogPlaylist>> c) override {
        c(std::vector<CatalogPlaylist>{});
    }
    void nextBatch(const CatalogTrackBatch&, Completion<std::optional<CatalogTrackBatch>> c) override {
        c(std::optional<CatalogTrackBatch>{});
    }
    // Kept in call order, and only songsWithISRC writes to it.
    std::vector<std::string> isrcRequests;
};

// Installs the lookup helpers' services so that opened links and alerts land in this fixture's
// vectors and lookups reach the catalogue below. TearDown resets them, so each test starts with
// nothing installed.
class SongLookupHelpersTest : public TranscribeSourcesFixture {
  protected:
    void SetUp() override {
        TranscribeSourcesFixture::SetUp();
        SongLookupHelpers::Services services;
        services.openExternally = [this](const std::string& url) { opened.push_back(url); };
        // The third argument is ignored. Title and message are joined as "title: message", so one
        // string comparison checks both.
        services.globalAlert = [this](const std::string& title, const std::string& message, const std::string&) {
            alerts.push_back(title + ": " + message);
        };
        // The member initializer runs at construction, before SetUp, so the catalogue is already
        // non-null when it is handed over here.
        services.catalog = catalog;
        // The lambda reads access on every call, so a test can change it after SetUp and the
        // helpers see the new value.
        services.musicLibraryAccess = [this] { return access; };
        SongLookupHelpers::installServices(services);
    }
    void TearDown() override {
        // Reset before the base tear-down, so no installed lambda capturing this fixture is left
        // behind once the fixture goes.
        SongLookupHelpers::resetForTesting();
        TranscribeSourcesFixture::TearDown();
    }
    std::string songPage(const std::string& id) const {
        return "https://" + SongLookupConfiguration::current().appleMusicWebHost + "/us/song/" + id;
    }

    std::shared_ptr<CountingCatalog> catalog = std::make_shared<CountingCatalog>();
    std::vector<std::string> opened, alerts;
    bool access = true;
};

TEST_F(SongLookupHelpersTest, AStoredIdOpensWithoutARequestAndAnISRCIsLookedUpOnce) {
    auto stored = preset("Stored");
    stored->updateExtraInfoAppleMusicIDto(std::string("123"));
    // A stored id is used directly. The link is opened only once the main queue runs.
    SongLookupHelpers::openInAppleMusicWithPreset(stored);
    mainQueue->runPending();
    EXPECT_EQ(opened, std::vector<std::string>{songPage("123")});
    // An empty request list shows that the stored id spared the catalogue a lookup.
    EXPECT_TRUE(catalog->isrcRequests.empty());

    auto coded = preset("Coded");
    coded->updateExtraInfoISRCto(std::string("USRC17607839"));
    std::optional<std::string> answered;
    // The id arrives through the completion, which here needs the main queue to run.
    SongLookupHelpers::appleMusicIDForPreset(coded, [&](std::optional<std::string> id, std::optional<Error>) {
        answered = id;
    });
    mainQueue->runPending();
    EXPECT_EQ(answered, "1440857781");
    EXPECT_EQ(catalog->isrcRequests, std::vector<std::string>{"USRC17607839"});
    // The id found through the ISRC is written into the preset.
    EXPECT_EQ(coded->extraInfoAppleMusicID(), "1440857781") << "kept for next time";
    // Opening again uses the id now stored, so the request count stays at 1.
    SongLookupHelpers::openInAppleMusicWithPreset(coded);
    mainQueue->runPending();
    EXPECT_EQ(catalog->isrcRequests.size(), 1u);
    EXPECT_EQ(opened.back(), songPage("1440857781"));
}

TEST_F(SongLookupHelpersTest, APresetWithNeitherIdNorISRCGetsTheWhoopsAlert) {
    auto bare = preset("Bare");
    SongLookupHelpers::openInAppleMusicWithPreset(bare);
    mainQueue->runPending();
    // With neither id nor ISRC, the alert pairs the fixed title and text with the description of
    // the noISRC error.
    EXPECT_EQ(alerts, std::vector<std::string>{"Whoops: Can't find this song on Apple Music.\n" +
                                               description(SpotifyError::noISRC)});
    std::optional<Error> error;
    // error is read without running the main queue, so for a preset with neither value the
    // completion is called before the call returns.
    SongLookupHelpers::appleMusicIDForPreset(bare, [&](std::optional<std::string>, std::optional<Error> e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_TRUE(isSpotifyError(*error, SpotifyError::noISRC));
    EXPECT_TRUE(opened.empty());
    // The preset has no streaming id either, so opening it in the streaming service opens no link.
    SongLookupHelpers::openInSpotifyWithPreset(bare);
    mainQueue->runPending();
    EXPECT_TRUE(opened.empty()) << "no streaming id: nothing opens";
}

TEST_F(SongLookupHelpersTest, TheAlertActionsEndInTheCatalogueAnswerOfTheDesktop) {
    auto coded = preset("Coded");
    coded->updateExtraInfoAppleMusicIDto(std::string("123"));
    // Called with no playlist and row 0. The three actions are checked by position, so their order
    // is part of what the test requires.
    auto actions = SongLookupHelpers::addMusicOpenButtonsToAlert(coded, nullptr, 0, {});
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].title, "Open in Apple Music");
    EXPECT_EQ(actions[1].title, "Open in Spotify");
    EXPECT_EQ(actions[2].title, "Create Transcribe Preset");

    // With library access answered true, the create action still ends in the subscription-required
    // alert, which is the desktop's catalogue answer.
    actions[2].handler();
    mainQueue->runPending();
    EXPECT_EQ(alerts, std::vector<std::string>{"Apple Music Required: A subscription to Apple Music is required in "
                                               "order to use this feature"});
    // Once access is refused, the same action adds no alert, so the count stays at one.
    access = false;
    actions[2].handler();
    mainQueue->runPending();
    EXPECT_EQ(alerts.size(), 1u) << "refused access is only logged";

    // Where the catalogue can play, the track-markup preset is a catalogue song.
    std::shared_ptr<Preset> made;
    // The new preset reaches the completion only after the main queue runs.
    SongLookupHelpers::openAsAudioFileWithPreset(coded, nullptr, 0, [&](const std::shared_ptr<Preset>& p) { made = p; });
    mainQueue->runPending();
    ASSERT_TRUE(made);
    // The preset's name with the same suffix bytes that file presets get.
    EXPECT_EQ(made->name(), "Coded\xF0\x9F\x8E\xA7");
    const Data data = made->transcribeData();
    auto song = TranscribedSong::decode(std::string(data.begin(), data.end()));
    ASSERT_TRUE(song.ok());
    // The stored id becomes the playback id of a song whose source is the catalogue.
    EXPECT_EQ(song.value().sourceType, SongSourceType::appleMusic);
    EXPECT_EQ(song.value().playbackStoreID, "123");
}

}  // namespace
}  // namespace tickora::testing
