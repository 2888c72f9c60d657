// Opening and saving a song, the numbering of bars and sections with their
// tempi and colours, and the texts for times and speeds.
#include <cmath>
#include <limits>

#include "platform/ApplicationLifeCycle.h"
#include "platform/NotificationCenter.h"
#include "songs/model/TranscribeError.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "TranscribeFixture.h"

namespace tickora::testing {
namespace {

using TranscribeModelTest = TranscribeFixture;

// Section bar numbers in order, with -1 for a bar that has none, so a whole numbering can be
// compared in one expectation.
std::vector<std::int64_t> numbers(const std::vector<Marker>& bars) {
    std::vector<std::int64_t> out;
    for (const auto& b : bars) out.push_back(b.sectionBarNumber.value_or(-1));
    return out;
}

// What the model stores (onboarding flags, speeds) must land in the test's own
// folder: a run must never change the user's real settings.
TEST_F(TranscribeModelTest, UserDefaultsLiveInTheTestsOwnFolder) {
    const auto file = UserDefaults::fileForSuite(UserDefaults::kStandardSuiteName);
    // rfind(prefix, 0) == 0 holds only when the settings file path starts with the fixture's
    // temporary folder.
    EXPECT_EQ(file.string().rfind(dir.path().string(), 0), 0u) << file;
    UserDefaults::standardUserDefaults().setBool(true, "HasShownOnboarding");
    ASSERT_TRUE(UserDefaults::standardUserDefaults().synchronize());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TranscribeModelTest, BarsOfASixSecondSongGetEndsBeatsAndTempo) {
    // With a 6 s song and bars at 0, 2 and 4, each bar ends where the next starts, and the last
    // ends at the song's end, 6. A 2 s bar of 4/4 has a beat every 0.5 s, so 4 beats per 2 s gives
    // 120 per minute.
    player->durationValue = 6.0;
    TranscribedSong song;
    song.bars = {bar(0), bar(2), bar(4)};
    open(song);
    const auto& bars = model->bars.get();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].endLocation, 2.0);
    EXPECT_EQ(bars[1].endLocation, 4.0);
    EXPECT_EQ(bars[2].endLocation, 6.0);
    EXPECT_EQ(bars[0].beatMarkers, (std::vector<double>{0, 0.5, 1.0, 1.5}));
    for (const auto& b : bars) EXPECT_EQ(b.calculatedTempo, 120);
    EXPECT_EQ(bars[0].calculatedSectionTempo, 120);
    EXPECT_EQ(bars[2].calculatedSectionTempo, 120);
    EXPECT_EQ(model->calculatedTempo.get(), 120);
    EXPECT_TRUE(bars[0].isSection) << "the first bar always starts a section";
    EXPECT_EQ(bars[0].timeSigDisplayString, "4/4");
    EXPECT_FALSE(bars[1].timeSigDisplayString);
}

TEST_F(TranscribeModelTest, SectionBarNumbersRestartPerSectionOrRunThroughTheScore) {
    TranscribedSong song;
    song.bars = {bar(0, true), bar(2), bar(4), bar(6, true), bar(8)};
    // Per section, numbering restarts at 1 at each section start (1, 2, 3, then 1, 2), and a
    // section's first bar holds its bar count. In score mode, after updateBarNumbering, numbers
    // run through the whole score, and the fourth bar's custom 9 restarts the count: 9, 10.
    song.bars[3].customBarNumber = 9;
    open(song);
    EXPECT_EQ(numbers(model->bars.get()), (std::vector<std::int64_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(model->bars.get()[0].sectionBarCount, 3);
    EXPECT_EQ(model->bars.get()[3].sectionBarCount, 2);
    model->scoreMode = true;
    model->updateBarNumbering();
    EXPECT_EQ(numbers(model->bars.get()), (std::vector<std::int64_t>{1, 2, 3, 9, 10}));
}

TEST_F(TranscribeModelTest, RepeatedSectionNamesAreNumberedAndColouredByTheLongestMatchingLabel) {
    model.reset();
    TranscribedSong song;
    song.bars = {bar(0, true, "Verse"), bar(2, true, "Chorus"), bar(4, true, "Verse"), bar(6, true, "pre-chorus 1")};
    open(song);
    // The labels are tried longest first, ignoring case, so "pre-chorus 1" gets Pre-Chorus's green
    // rather than Chorus's red. updateSectionMarkers applies the new labels. Text on the red is
    // white and on the green is not.
    model->userLabelsModel().labels = {{"A", "Chorus", "#FF0000"}, {"B", "Pre-Chorus", "#00FF00"}};
    model->updateSectionMarkers();
    const auto& bars = model->bars.get();
    // A repeated name is numbered from its second use, so the second Verse becomes "Verse (2)". A
    // name with no matching label keeps the default colour.
    EXPECT_EQ(bars[0].sectionNameAutoNumbered, "Verse");
    EXPECT_EQ(bars[1].sectionNameAutoNumbered, "Chorus");
    EXPECT_EQ(bars[2].sectionNameAutoNumbered, "Verse (2)");
    EXPECT_EQ(bars[1].sectionColor->color, (UIColor{1, 0, 0, 1}));
    EXPECT_EQ(bars[3].sectionColor->color, (UIColor{0, 1, 0, 1})) << "Pre-Chorus is tried before Chorus";
    EXPECT_TRUE(*bars[1].sectionTextIsWhite);
    EXPECT_FALSE(*bars[3].sectionTextIsWhite);
    EXPECT_EQ(bars[0].sectionColor, Marker::defaultSectionColor()) << "no label in Verse";
    EXPECT_EQ(model->sectionMarkers.get().size(), 4u);
}

TEST_F(TranscribeModelTest, FlagsAndLoopsLearnTheirSection) {
    TranscribedSong song;
    // The only section starts at 2, so a flag at 1.0 lies before any section and gets section 0
    // with the name "Section". The flag at 3 lies in Intro, and its flagLocation is its place
    // within the bar from 2 to 4: (3 - 2) / 2 = 0.5.
    song.bars = {bar(2, true, "Intro"), bar(4)};
    Marker early, half;
    early.type = half.type = Marker::MarkerType::flag;
    early.location = 1.0;
    half.location = 3.0;
    song.flagMarkers = std::vector<Marker>{early, half};
    open(song);
    const auto& flags = model->flagMarkers.get();
    EXPECT_EQ(flags[0].sectionNumber, 0);
    EXPECT_EQ(flags[0].sectionName, "Section");
    EXPECT_EQ(flags[1].sectionName, "Intro");
    EXPECT_DOUBLE_EQ(*flags[1].flagLocation, 0.5);
}

TEST_F(TranscribeModelTest, SaveSendsWholeSecondsTheTempoAndFourFourWithoutASignature) {
    // 187.9 s is saved as 187 whole seconds. A song with no signature is saved as 4/4. The stored
    // JSON decodes back with version 2, the model's speed, and useSectionBarNumbers false because
    // score mode is on.
    player->durationValue = 187.9;
    TranscribedSong song;
    song.timeSig.reset();
    open(song);
    model->currentSpeed = 0.75f;
    model->scoreMode = true;
    model->saveCurrentSong();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].seconds, 187);
    EXPECT_EQ(saves[0].timeSig, notation::TimeSignature(4, 4));
    EXPECT_EQ(saves[0].id, model->currentSong().id.uuidString());
    auto stored = TranscribedSong::decode(saves[0].json);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->transcribeVersion, 2);
    EXPECT_EQ(stored->storedSpeed, 0.75f);
    EXPECT_EQ(stored->useSectionBarNumbers, false);
}

TEST_F(TranscribeModelTest, AnUnusableDurationCountsAsNoneAndIsSavedAsZero) {
    // NaN, infinity, zero and negative lengths all count as no length. Each gives no ready step
    // and no timer, fallbacks of 10000 for the duration and 1000 for the considered end, no end
    // trim, and 0 seconds in the save.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, -3.0}) {
        SCOPED_TRACE(bad);
        // A fresh player and cleared saves keep each value's case apart.
        player = std::make_shared<FakeSongProvider>();
        player->durationValue = bad;
        saves.clear();
        open();
        EXPECT_FALSE(model->songPlayerIsReady) << "no ready step without a length";
        EXPECT_FALSE(model->hasTimer());
        EXPECT_EQ(model->songDuration(), 10000.0f);
        EXPECT_EQ(model->consideredEnd(), 1000.0f);
        EXPECT_FALSE(model->hasSongEndTrim());
        model->saveCurrentSong();
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].seconds, 0);
    }
}

TEST_F(TranscribeModelTest, SavesOnResignActiveTheHostsNoticeAndANewTitle) {
    player->ready = false;
    open();
    // The three saves come from resigning active, the host's save notice, and a title change from
    // media metadata, which also renames the current song.
    NotificationCenter::defaultCenter().post(kUIApplicationWillResignActiveNotification);
    NotificationCenter::defaultCenter().post("kNC_SaveCurrentVozorEdozav");
    player->updateSongNameFromMeta("Better Title");
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[2].title, "Better Title");
    EXPECT_EQ(model->currentSong().title, "Better Title");
    model.reset();
    // After the model is released, the host's notice saves nothing.
    NotificationCenter::defaultCenter().post("kNC_SaveCurrentVozorEdozav");
    EXPECT_EQ(saves.size(), 3u) << "a released model saves nothing";
}

TEST_F(TranscribeModelTest, ProviderErrorsReachTheBannerOnTheMainQueue) {
    open();
    // A player error is posted to the main queue, so the banner stays empty until runPending. With
    // play pressed, an empty message with true clears the banner, sends the play button one false,
    // and sends the host one stop.
    player->onError("Loading...", false);
    EXPECT_FALSE(model->errorMessage.get()) << "posted, not run inside the player";
    queue->runPending();
    EXPECT_EQ(model->errorMessage.get(), "Loading...");
    model->userHasPressedPlay = true;
    player->onError("", true);
    queue->runPending();
    EXPECT_FALSE(model->errorMessage.get());
    EXPECT_EQ(playButton, (std::vector<bool>{false})) << "a pressed play starts again";
    EXPECT_EQ(stops, 1);
}

TEST_F(TranscribeModelTest, ACatalogueSongWithoutIdsCannotOpen) {
    TranscribedSong song;
    song.sourceType = SongSourceType::appleMusic;
    song.playbackStoreID.reset();
    song.persistentID.reset();
    // A catalogue song with neither a store id nor a persistent id fails with noAppleId. A
    // video-link song without a file name fails with missingFileName.
    auto made = TranscribeModel::create(song, {});
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().code, static_cast<std::int64_t>(TranscribeError::Case::noAppleId));
    song.sourceType = SongSourceType::youTubeUrl;
    song.fileName.reset();
    made = TranscribeModel::create(song, {});
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().code, static_cast<std::int64_t>(TranscribeError::Case::missingFileName));
}

TEST(TranscribeTexts, TimesAndSpeeds) {
    struct Case {
        double seconds;
        const char* minutes;
        const char* hours;
    } cases[] = {
        {3725, "62:05", "1:02:05"},
        {65, "01:05", "01:05"},
        {59.9, "00:59", "00:59"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
        {std::numeric_limits<double>::infinity(), "NaN", "NaN"},
        {1e300, "NaN", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMinutesSeconds(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(formatHoursMinutesSeconds(c.seconds), c.hours) << c.seconds;
    }
    // With true, trailing zeros are dropped (1×, 0.5×, 0.75×). With false, 1.0 shows two decimals,
    // 1.00×.
    EXPECT_EQ(formatPlaybackSpeed(true, 1.0f), "1×");
    EXPECT_EQ(formatPlaybackSpeed(true, 0.5f), "0.5×");
    EXPECT_EQ(formatPlaybackSpeed(true, 0.75f), "0.75×");
    EXPECT_EQ(formatPlaybackSpeed(false, 1.0f), "1.00×");
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST(NewTranscribedSongs, KeepTheFilesUUIDAndTheirSource) {
    const auto id = notation::UUID();
    // A file named after a UUID keeps that UUID as the song id, and any other name still gets a
    // non-nil id. A new song has no creation date. A video id becomes the file name. A catalogue
    // item keeps a persistent id of 0 and has no file name.
    const auto fromFile = TranscribeModel::songFromFileName(id.uuidString() + ".mp3", "Song");
    EXPECT_EQ(fromFile.id, id) << "the preset and the file stay paired";
    EXPECT_EQ(fromFile.sourceType, SongSourceType::fileSystem);
    EXPECT_EQ(fromFile.mediaTitle, "Song");
    EXPECT_FALSE(fromFile.dateCreated);
    EXPECT_NE(TranscribeModel::songFromFileName("holiday.mp3", "x").id, notation::UUID::nil());
    const auto video = TranscribeModel::songFromVideoLink("dQw4w9WgXcQ", "Video");
    EXPECT_EQ(video.sourceType, SongSourceType::youTubeUrl);
    EXPECT_EQ(video.fileName, "dQw4w9WgXcQ");
    const auto catalogue = TranscribeModel::songFromCatalogueItem(std::string(""), 0, "Track", id);
    EXPECT_EQ(catalogue.persistentID, 0u) << "present even when 0";
    EXPECT_FALSE(catalogue.fileName);
}

}  // namespace
}  // namespace tickora::testing
