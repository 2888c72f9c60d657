// Showing a transcribe preset's song, and writing the model's saves back into
// the preset, against a real store.
#include "TranscribeSourcesFixture.h"

#include "exchange/attachments/FilePicker.h"
#include "platform/Locale.h"
#include "songs/model/SongFileLocation.h"
#include "songs/model/TranscribeError.h"

namespace tickora::testing {
namespace {

using TranscribeWrapperTest = TranscribeSourcesFixture;

TEST_F(TranscribeWrapperTest, AnIdInEitherCaseLoadsAndIsKnownAsLoaded) {
    auto& wrapper = TranscribeWrapper::shared();
    // A freshly generated id is printed in upper case, and the preset below gets its lower-case
    // form.
    const std::string upper = notation::UUID().uuidString();
    auto lower = songPreset("Song", Locale::lowercased(upper));
    EXPECT_TRUE(wrapper.presetIsTranscribePreset(*lower));

    wrapper.loadTranscribeViewIntoParentView(screen, lower, {}, {});
    // The loaded id is held in upper case.
    EXPECT_EQ(wrapper.transcribeID, upper);
    ASSERT_TRUE(wrapper.songModel());
    EXPECT_EQ(screen->shownModel, wrapper.songModel());
    EXPECT_EQ(wrapper.songModel()->currentSong().title, "Song") << "the preset's name is the song's title";
    // presetIsAlreadyLoaded compares ids regardless of letter case.
    EXPECT_TRUE(wrapper.presetIsAlreadyLoaded(*lower)) << "the same song, whatever the letter case";
    EXPECT_FALSE(wrapper.presetIsAlreadyLoaded(*songPreset("Other")));

    // Start and stop reach the shared player.
    wrapper.start();
    EXPECT_TRUE(player->playing);
    wrapper.stop();
    EXPECT_FALSE(player->playing);
    wrapper.removeTranscribeView();
    // A second removal finds nothing to remove, so the removal count stays at one.
    wrapper.removeTranscribeView();
    EXPECT_EQ(screen->removed, 1) << "a second removal finds nothing to remove";
    // Removal also clears the loaded id, so the preset no longer counts as loaded.
    EXPECT_FALSE(wrapper.transcribeID);
    EXPECT_FALSE(wrapper.presetIsAlreadyLoaded(*lower));
}

// A song let go of may still hear from its player (a file that could not be
// read says so late, when another song plays): only the shown song stops the
// host's transport.
TEST_F(TranscribeWrapperTest, OnlyTheShownSongStopsTheHostsTransport) {
    auto& wrapper = TranscribeWrapper::shared();
    auto first = std::make_shared<FakeSongProvider>();
    auto second = std::make_shared<FakeSongProvider>();
    // The factory captures next by reference, so changing it before the second load gives that
    // song the second player.
    auto next = first;
    TranscribeWrapper::setProviderFactoryForTesting([&next](const TranscribedSong&) {
        return Result<std::shared_ptr<SongProvider>>(std::shared_ptr<SongProvider>(next));
    });
    // The count outlives the test body: the fixture's tear-down lets go of the
    // shown song, whose player then reports its pause to this handler.
    const auto stops = std::make_shared<int>(0);
    const auto stop = [stops] { ++*stops; };
    wrapper.loadTranscribeViewIntoParentView(screen, songPreset("Broken"), {}, stop);
    // Holding the model keeps the first song, and its player, able to call back after removal.
    const auto letGoOf = wrapper.songModel();  // still held, as a screen on its way out holds it
    ASSERT_TRUE(letGoOf);
    wrapper.removeTranscribeView();
    next = second;
    wrapper.loadTranscribeViewIntoParentView(screen, songPreset("Playing"), {}, stop);
    // The count is reset after play, so only stops that come later are counted.
    second->play();
    *stops = 0;

    // The first player's error and pause arrive after its song stopped being shown, so they must
    // not stop the host.
    first->onError("The file could not be played", true);
    first->onPlaybackStateChanged(false);
    mainQueue->runPending();
    EXPECT_EQ(*stops, 0) << "the song let go of stopped the one playing";
    // The shown song's error stops the host's transport exactly once.
    second->onError("The file could not be played", true);
    mainQueue->runPending();
    EXPECT_EQ(*stops, 1);
}

TEST_F(TranscribeWrapperTest, PresetsWithoutAUsableIdOrSongAreRefusedWithTheirAlert) {
    auto& wrapper = TranscribeWrapper::shared();
    auto notAnId = songPreset("Song");
    // "abc" cannot be parsed as a UUID, so the preset is not a transcribe preset.
    notAnId->setTranscribeID("abc");
    EXPECT_FALSE(wrapper.presetIsTranscribePreset(*notAnId));
    // Refused with an alert on the screen, and no id is recorded.
    wrapper.loadTranscribeViewIntoParentView(screen, notAnId, {}, {});
    ASSERT_EQ(screen->alerts.size(), 1u);
    EXPECT_EQ(screen->alerts[0].title, "Failed");
    EXPECT_EQ(screen->alerts[0].message, "Couldn't get id from preset");
    EXPECT_FALSE(wrapper.transcribeID);

    auto noData = songPreset("Song");
    noData->setTranscribeData({});
    // Empty data: the id is recorded but nothing is shown.
    wrapper.loadTranscribeViewIntoParentView(screen, noData, {}, {});
    ASSERT_EQ(screen->alerts.size(), 2u);
    EXPECT_EQ(screen->alerts[1].message, "Couldn't get data from preset");
    EXPECT_EQ(wrapper.transcribeID, noData->transcribeID()) << "the id stays, nothing shows";
    EXPECT_TRUE(wrapper.presetIsAlreadyLoaded(*noData));
    EXPECT_EQ(screen->shown, 0);
    // Removed so that the next load starts from nothing loaded.
    wrapper.removeTranscribeView();

    auto broken = songPreset("Song");
    const std::string text = "{not json";
    broken->setTranscribeData(Data(text.begin(), text.end()));
    // Data that is not JSON leaves no model, and the host carries an error message instead.
    wrapper.loadTranscribeViewIntoParentView(screen, broken, {}, {});
    EXPECT_FALSE(wrapper.songModel());
    ASSERT_TRUE(screen->shownError);
    EXPECT_FALSE(screen->shownError->empty()) << "the area shows why";
    // With no model, start and stop reach no player, so the player stays stopped.
    wrapper.start();
    wrapper.stop();
    EXPECT_FALSE(player->playing);
}

TEST_F(TranscribeWrapperTest, ASaveWritesTheSongTempoAndSignatureBackIntoThePreset) {
    auto p = songPreset("Song");
    // The top is set to 7 first, so the reset to 4/4 below is visible.
    p->met0()->setTimeSignatureTopValue(7);
    // The arguments are the song JSON, length 187, tempo 96, no signature, and a title equal to
    // the current name.
    TranscribeWrapper::savedSong(p, "{}", 187, 96, std::nullopt, std::string("Song"));
    EXPECT_EQ(p->tempoValue(), 96);
    EXPECT_EQ(p->songLengthValue(), 187);
    EXPECT_TRUE(p->isSongValue());
    EXPECT_EQ(p->met0()->timeSignatureTopValue(), 4) << "no signature: 4/4";
    EXPECT_EQ(p->met0()->timeSignatureBottomValue(), 4);
    EXPECT_EQ(p->name(), "Song") << "the same name renames nothing";
    const Data data = p->transcribeData();
    // The song JSON is stored byte for byte.
    EXPECT_EQ(std::string(data.begin(), data.end()), "{}");

    // A given signature is written, and a different title renames the preset.
    TranscribeWrapper::savedSong(p, "{}", 10, 90, notation::TimeSignature(3, 4), std::string("Better Title"));
    EXPECT_EQ(p->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(p->name(), "Better Title");

    // A video or song with no bars marked yet has no tempo of its own.
    TranscribeWrapper::savedSong(p, "{}", 10, 0, std::nullopt, std::nullopt);
    EXPECT_EQ(p->tempoValue(), 90) << "the preset keeps its tempo rather than reading 0bpm";
}

TEST_F(TranscribeWrapperTest, APlaylistItemTakesTheSavedTempoAndADeletedPresetTakesNothing) {
    auto gig = playlist();
    auto entry = item(gig, "Song");
    // For a playlist item's preset, the saved tempo lands on the item as its override tempo.
    TranscribeWrapper::savedSong(entry->preset(), "{}", 5, 133, std::nullopt, std::nullopt);
    EXPECT_EQ(entry->overrideTempoValue(), 133);

    auto gone = songPreset("Gone");
    const Data before = gone->transcribeData();
    // With every metronome removed, the preset is taken as deleted. The save only logs and writes
    // neither data nor name.
    for (const auto& line : gone->metronomes()) gone->removeMetronomesObject(line);
    TranscribeWrapper::savedSong(gone, "{}", 5, 133, std::nullopt, std::string("New"));
    EXPECT_TRUE(logged("!!! preset mets gone. Means it's been deleted"));
    EXPECT_EQ(gone->transcribeData(), before);
    EXPECT_EQ(gone->name(), "Gone");
}

TEST_F(TranscribeWrapperTest, TheModelsSaveReachesThePresetLaterOnTheMainQueue) {
    auto p = songPreset("Song");
    auto& wrapper = TranscribeWrapper::shared();
    wrapper.loadTranscribeViewIntoParentView(screen, p, {}, {});
    ASSERT_TRUE(wrapper.songModel());
    // The tempo is set after loading, to show that the save has not yet touched the preset.
    p->setTempoValue(77);
    wrapper.songModel()->saveCurrentSong();
    EXPECT_EQ(p->tempoValue(), 77) << "nothing is written before the main queue runs";
    mainQueue->runPending();
    EXPECT_TRUE(p->isSongValue());
    // The length comes from the player's duration, 60.
    EXPECT_EQ(p->songLengthValue(), 60) << "the player's duration";
    const Data data = p->transcribeData();
    auto saved = TranscribedSong::decode(std::string(data.begin(), data.end()));
    ASSERT_TRUE(saved.ok());
    // The saved song carries transcribe version 2.
    EXPECT_EQ(saved.value().transcribeVersion, 2);
}

TEST_F(TranscribeWrapperTest, AnExportedSummaryIsAttachedToThePreset) {
    auto p = songPreset("Song");
    const auto pdf = writeFile("summary.pdf", "%PDF-1.4");
    // The returned status is checked at once. The link to the summary appears only after the main
    // queue runs.
    ASSERT_TRUE(TranscribeWrapper::exportedPDF(p, pdf).ok());
    mainQueue->runPending();
    EXPECT_FALSE(p->linkedDoc().empty());
    // The linked document's name resolves to a stored file.
    EXPECT_TRUE(FilePicker::getURLForFilename(p->linkedDoc()).ok());
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// A song whose file is not among the attachments (a library restored without
// it) names the file and offers to locate it; the file the user picks is put in
// place under that name and the song opens. Another song's failure offers nothing.
TEST_F(TranscribeWrapperTest, AMissingSongFileIsNamedAndLocatedUnderItsOwnName) {
    // The provider fails with fileURL's error when the song's file cannot be located. Otherwise it
    // hands out the shared player.
    TranscribeWrapper::setProviderFactoryForTesting([this](const TranscribedSong& song) {
        auto file = SongFileLocation::fileURL(song);
        if (!file.ok()) return Result<std::shared_ptr<SongProvider>>(file.error());
        return Result<std::shared_ptr<SongProvider>>(std::shared_ptr<SongProvider>(player));
    });
    auto& wrapper = TranscribeWrapper::shared();
    // A file-system song whose file name is not among the attachments.
    const std::string name = "0A1B2C3D-0000-4000-8000-00000000ABCD.wav";
    auto p = preset("Song");
    TranscribedSong song;
    song.sourceType = SongSourceType::fileSystem;
    song.fileName = name;
    p->setTranscribeID(song.id.uuidString());
    const std::string json = *song.jsonData();
    p->setTranscribeData(Data(json.begin(), json.end()));

    // The load fails, no model is made, and the shown error names the missing file.
    wrapper.loadTranscribeViewIntoParentView(screen, p, {}, {});
    EXPECT_FALSE(wrapper.songModel());
    ASSERT_TRUE(screen->shownError);
    EXPECT_NE(screen->shownError->find(name), std::string::npos) << *screen->shownError;
    auto host = wrapper.parentTranscribeModel();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->missingFileName(), name);

    // Locating the file presents the document picker on the screen.
    host->locateMissingFile();
    ASSERT_TRUE(screen->filesHandler) << "a file chooser";
    // The picked file is copied into the attachments under the song's stored name. The check reads
    // its contents back from there.
    screen->filesHandler(std::vector<std::filesystem::path>{writeFile("Found.wav", "RIFF-the-song")});
    auto stored = FilePicker::getURLForFilename(name);
    ASSERT_TRUE(stored.ok());
    std::ifstream in(*stored);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "RIFF-the-song");
    // After the copy the song loads again, is shown, and the missing name is cleared.
    ASSERT_TRUE(wrapper.songModel()) << "the song opened again";
    EXPECT_EQ(screen->shownModel, wrapper.songModel());
    EXPECT_FALSE(wrapper.parentTranscribeModel()->missingFileName());

    // A video-site song that fails is not a missing file.
    EXPECT_FALSE(TranscribeWrapper::missingSongFile(
        [] {
            TranscribedSong video;
            video.sourceType = SongSourceType::youTubeUrl;
            video.fileName = "dQw4w9WgXcQ";
            return video;
        }(),
        TranscribeError::cannotFindAudioFile("x").asError()));
}

}  // namespace
}  // namespace tickora::testing
