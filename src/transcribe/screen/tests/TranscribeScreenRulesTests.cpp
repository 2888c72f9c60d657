// The transcribe screen's rules without widgets: what appearing does, the error
// banner's dismiss, the control panel's seeking and adding, the summary
// document's attach step, the settings sheet's close, and the song edit sheet.
#include "messaging/TKToolTip.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "transcribe/screen/ParentTranscribeModel.h"
#include "transcribe/screen/SongEditChoices.h"
#include "transcribe/screen/TranscribeControlPanel.h"
#include "transcribe/screen/TranscribeScreenState.h"
#include "transcribe/screen/tests/TranscribeFixture.h"

namespace tickora::testing {
namespace {

// Fixture for the screen's rules. Each test opens a song through TranscribeFixture, then builds
// the screen state and the control panel on that model. It reads the fakes it inherits: player,
// queue, haptics, playButton and saves.
class TranscribeScreenRulesTest : public TranscribeFixture {
  protected:
    // The onboarding flag lives in the user defaults: keep them in a folder of the test's own.
    void SetUp() override {
        // The root is set before the base SetUp runs, so whatever the base writes under Paths
        // lands in this test's temporary folder.
        Paths::setRootForTesting(root.path());
        TranscribeFixture::SetUp();
    }
    void TearDown() override {
        TranscribeFixture::TearDown();
        // The base is torn down first. Then the user defaults are reset and the root is cleared
        // with an empty path, so the next test does not see this one's stored defaults.
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // A test may call this more than once. Each call replaces both objects, and the panel is built
    // from the new state, so it must be made after it. The default song is empty.
    void openScreen(TranscribedSong song = {}) {
        open(std::move(song));
        state = std::make_unique<TranscribeScreenState>(model);
        panel = std::make_unique<TranscribeControlPanel>(*state);
    }
    TranscribedSong songWithBars(int count) {
        TranscribedSong song;
        // The bar helper gets times 0, 4, 8 and so on, and true only for index 0; for example, a
        // count of 3 gives times 0, 4 and 8.
        for (int i = 0; i < count; ++i) song.bars.push_back(bar(i * 4.0, i == 0));
        return song;
    }
    TemporaryDirectory root;
    std::unique_ptr<TranscribeScreenState> state;
    std::unique_ptr<TranscribeControlPanel> panel;
};

// The threshold is checked on both sides: 0 and 3 bars open in marker editing mode, while 4 and 12
// do not.
TEST_F(TranscribeScreenRulesTest, SongsWithAtMostThreeBarsOpenInMarkerEditingMode) {
    for (int bars : {0, 3, 4, 12}) {
        openScreen(songWithBars(bars));
        state->onAppear();
        EXPECT_EQ(state->isEditingMarkerMode(), bars <= 3) << bars << " bars";
    }
}

TEST_F(TranscribeScreenRulesTest, OnboardingOpensOnTheFirstAppearanceOnlyUnlessAllTipsAreShown) {
    openScreen();
    state->onAppear();
    EXPECT_TRUE(state->isOnboardingPresented());
    // The flag is persisted on the first appearance, so the stored default, not the state object,
    // decides later appearances.
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey("HasShownOnboarding"));

    state->isOnboardingPresented = false;
    state->onAppear();
    // A fresh openScreen builds a new state over the same defaults folder, so this state's
    // onAppear finds the flag set and keeps onboarding closed.
    openScreen();
    state->onAppear();
    EXPECT_FALSE(state->isOnboardingPresented()) << "a later screen remembers it too";

    // With the show-all-tips override on, onboarding presents again although the flag is set. The
    // override is switched off straight away so it does not stay on for other tests.
    TKToolTip::setShowAllTipsForTesting(true);
    state->onAppear();
    TKToolTip::setShowAllTipsForTesting(false);
    EXPECT_TRUE(state->isOnboardingPresented());
}

TEST_F(TranscribeScreenRulesTest, DismissingTheBannerClearsItAndRestartsAStoppedSong) {
    openScreen();
    model->errorMessage = std::string("Something went wrong");
    state->dismissError();
    EXPECT_FALSE(model->errorMessage().has_value());
    EXPECT_EQ(playButton, (std::vector<bool>{false})) << "the host takes false as a press of play";

    // With the player playing, dismissing sends nothing to the host, so the record still holds
    // only the entry from the first round.
    player->playing = true;
    model->errorMessage = std::string("Again");
    state->dismissError();
    EXPECT_EQ(playButton.size(), 1u) << "a playing song is left alone";
}

TEST_F(TranscribeScreenRulesTest, DisappearingSavesTheSong) {
    openScreen();
    // The capture is made before onDisappear so the save message is recorded; only the last
    // captured line is checked.
    DevLogCapture log;
    state->onDisappear();
    EXPECT_EQ(saves.size(), 1u);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("TranscribeView disappeared - saving"), std::string::npos);
}

// Runs twice. A player without realtime scrubbing gets no seeks during the drag, and one with it
// gets one seek per slider change (3 here). Both get exactly one seek to 9.0 on endDrag.
TEST_F(TranscribeScreenRulesTest, APlayerThatCannotScrubIsSeekedOnceOnRelease) {
    for (bool realtime : {false, true}) {
        openScreen();
        player->realtimeScrub = realtime;
        // Seeks made while opening the screen are cleared so only the drag's seeks are counted.
        player->seeks.clear();
        panel->beginDrag();
        EXPECT_TRUE(model->shouldUpdateTimeLines()) << "the slider redraws live while dragged";
        for (float p : {5.0f, 7.5f, 9.0f}) panel->sliderChanged(p);
        // A slider value of 9.0 reads 00:09: the label follows the last slider value, not the
        // player's position.
        EXPECT_EQ(panel->timeText(), "00:09") << "the label follows the slider while dragged";
        EXPECT_EQ(player->seeks.size(), realtime ? 3u : 0u);
        player->seeks.clear();
        panel->endDrag();
        EXPECT_EQ(player->seeks, (std::vector<double>{9.0})) << "one seekToLocation with the slider's value";
        EXPECT_FALSE(model->isDraggingPositionSlider);
    }
}

TEST_F(TranscribeScreenRulesTest, SeekButtonsMoveOneSecondNeverBelowZero) {
    struct Case {
        float from;
        bool back;
        double to;
    };
    // Cases: 0.4 back clamps to 0.0, 10.0 forward gives 11.0, and 3.0 back gives 2.0.
    for (const Case& c : {Case{0.4f, true, 0.0}, Case{10.0f, false, 11.0}, Case{3.0f, true, 2.0}}) {
        openScreen();
        model->sliderPosition = c.from;
        player->seeks.clear();
        // Impacts are compared with the count taken just before the press, so anything counted
        // while opening the screen does not affect the check.
        const int impacts = haptics->impacts;
        c.back ? panel->seekBack() : panel->seekForward();
        ASSERT_EQ(player->seeks.size(), 1u);
        EXPECT_NEAR(player->seeks[0], c.to, 1e-6) << "from " << c.from;
        EXPECT_EQ(haptics->impacts, impacts + 1) << "one soft tap per press";
    }
}

// A position of 65.4 s shows as 01:05, minutes then whole seconds with the fraction dropped. While
// paused, the slider is not live and the label redraws every 1.0 s. After play, the slider goes
// live and the label redraws every 0.1 s.
TEST_F(TranscribeScreenRulesTest, TheTimeLabelRedrawsOftenOnlyWhileTheTimeLinesRun) {
    openScreen();
    player->position = 65.4f;
    EXPECT_EQ(panel->timeText(), "01:05");
    EXPECT_FALSE(panel->sliderRedrawsLive());
    EXPECT_DOUBLE_EQ(panel->labelRedrawInterval(), 1.0);
    player->play();
    EXPECT_TRUE(panel->sliderRedrawsLive());
    EXPECT_DOUBLE_EQ(panel->labelRedrawInterval(), 0.1);
}

TEST_F(TranscribeScreenRulesTest, AddSectionAddsABarThatOpensASection) {
    openScreen(songWithBars(1));
    player->position = 10.0f;
    panel->firstEditButtonPressed(VozorEdozavLeftButton::addSection);
    // Draining the main queue lets the queued addition land before the bars are read.
    queue->runPending();
    ASSERT_EQ(model->bars().size(), 2u);
    EXPECT_TRUE(model->bars()[1].isSection);
    EXPECT_TRUE(model->selectedBarMarker().isSection);

    // The position is still 10.0, where a bar now exists. The second press adds nothing and leaves
    // bar 1's isSection true.
    panel->firstEditButtonPressed(VozorEdozavLeftButton::addSection);
    EXPECT_EQ(model->bars().size(), 2u) << "a bar too close is refused, and no section is toggled";
    EXPECT_TRUE(model->bars()[1].isSection);

    // At 20.0 the flag button adds one flag marker. Afterwards both buttons report their filled
    // image names.
    player->position = 20.0f;
    panel->firstEditButtonPressed(VozorEdozavLeftButton::flag);
    EXPECT_EQ(model->flagMarkers().size(), 1u);
    EXPECT_EQ(panel->firstEditButtonImage(VozorEdozavLeftButton::flag), "flag.fill");
    EXPECT_EQ(panel->firstEditButtonImage(VozorEdozavLeftButton::addSection), "rectangle.stack.fill.badge.plus");
}

TEST_F(TranscribeScreenRulesTest, AttachingClosesTheViewerAndExportsLater) {
    openScreen();
    std::vector<std::string> exported;
    Status answer;
    model->handlers().onExportPDF = [&](const std::string& path) {
        exported.push_back(path);
        return answer;
    };
    // The renderer is replaced so showing the summary yields a fixed path without drawing a real
    // document.
    state->setSummaryRenderer([] { return Result<std::string>(std::string("/tmp/summary.pdf")); });
    state->showSummaryDocument();
    ASSERT_TRUE(state->pdfWrapper().has_value());
    const notation::UUID first = state->pdfWrapper()->id;

    state->attachToPreset();
    EXPECT_FALSE(state->pdfWrapper().has_value()) << "the viewer closes at once";
    // The export waits about 0.3 s on the main queue. Nothing is exported at 0.29 s, and at 0.31 s
    // in total the handler is called with the rendered path.
    queue->advance(0.29);
    EXPECT_TRUE(exported.empty());
    queue->advance(0.02);
    EXPECT_EQ(exported, (std::vector<std::string>{"/tmp/summary.pdf"}));

    // The handler now answers with an Error, whose message becomes the model's errorMessage after
    // the same delay.
    answer = Error("Test", 1, "Could not attach");
    state->showSummaryDocument();
    EXPECT_NE(state->pdfWrapper()->id, first) << "each showing is a new presentation";
    state->attachToPreset();
    queue->advance(0.3);
    EXPECT_EQ(model->errorMessage(), std::optional<std::string>("Could not attach"));

    // With no handler set, attaching leaves errorMessage empty.
    model->handlers().onExportPDF = nullptr;
    model->errorMessage = std::nullopt;
    state->showSummaryDocument();
    state->attachToPreset();
    queue->advance(0.3);
    EXPECT_FALSE(model->errorMessage().has_value()) << "no handler, no effect";
}

TEST_F(TranscribeScreenRulesTest, AFailedRenderingShowsNoViewerButTheError) {
    openScreen();
    player->playing = true;
    // The rendering fails, so no pdfWrapper is set and the renderer's message goes to the model.
    // Because the player was playing, one true is sent to the host first.
    state->setSummaryRenderer([] { return Result<std::string>(Error("PDF", 2, "Could not draw the summary")); });
    state->showSummaryDocument();
    EXPECT_FALSE(state->pdfWrapper().has_value());
    EXPECT_EQ(model->errorMessage(), std::optional<std::string>("Could not draw the summary"));
    EXPECT_EQ(playButton, (std::vector<bool>{true})) << "a playing song is stopped through the host first";
}

TEST_F(TranscribeScreenRulesTest, ClosingTheSettingsRenumbersAndKeepsTheSelection) {
    openScreen(songWithBars(4));
    // Tapping index 2 selects bar number 3, since bar numbers count from 1.
    model->tapMarker(model->bars()[2], true, false);
    EXPECT_EQ(model->selectedBarMarker().barNumber, 3);
    model->scoreMode = true;
    // Making index 1 a section in score mode changes the numbers the model would assign. The
    // stored selection keeps its old values until the settings close.
    model->bars.set([&] {
        auto list = model->bars();
        list[1].isSection = true;
        return list;
    }());
    // Closing the settings renumbers the bars. The selection is found again by its id and takes
    // the new section number, 2 here.
    state->playbackSettingsDisappeared();
    EXPECT_EQ(model->selectedBarMarker().id, model->bars()[2].id);
    EXPECT_EQ(model->selectedBarMarker().sectionNumber, 2) << "the selection carries the renumbered values";

    // The selection is cleared with the empty marker; closing the settings again must not select a
    // bar.
    model->selectBar(Marker::emptyMarker(), true, true);
    state->playbackSettingsDisappeared();
    EXPECT_TRUE(state->nothingSelected()) << "nothing selected stays so";
}

TEST_F(TranscribeScreenRulesTest, SettingsLoopingWritesTheSongAndStartsFromItsLoop) {
    TranscribedSong song;
    song.loop = true;
    openScreen(song);
    // The settings read the song's loop flag. Each setSongLooping call writes true or false into
    // the current song's optional loop.
    EXPECT_TRUE(state->songLoopingForSettings());
    state->setSongLooping(true);
    EXPECT_EQ(model->currentSong().loop, std::optional<bool>(true));
    state->setSongLooping(false);
    EXPECT_EQ(model->currentSong().loop, std::optional<bool>(false));
}

TEST_F(TranscribeScreenRulesTest, ConfirmedDeleteAllOutsideEditingModeTurnsEditingModeOn) {
    openScreen(songWithBars(5));
    // Deleting everything empties the bars and turns editing mode on. A second confirm while the
    // mode is already on keeps it on.
    state->deleteAllConfirmed();
    EXPECT_TRUE(model->bars().empty());
    EXPECT_TRUE(state->isEditingMarkerMode());
    state->deleteAllConfirmed();
    EXPECT_TRUE(state->isEditingMarkerMode()) << "already on: left on";
}

TEST_F(TranscribeScreenRulesTest, TheControlPanelIsMeasuredOnce) {
    openScreen();
    EXPECT_DOUBLE_EQ(state->minimumListHeight(), 200) << "before measuring, 200 points of list";
    // Only the first measurement counts: 180 is kept and 260 ignored, so the minimum list height
    // is 180 + 200 = 380.
    state->controlPanelMeasured(180);
    state->controlPanelMeasured(260);
    EXPECT_DOUBLE_EQ(state->minimumListHeight(), 380);
}

TEST(SongEditChoicesTest, StartsAtTheSongsSignatureAndHandsBackTheWholeSong) {
    struct Case {
        std::optional<notation::TimeSignature> stored;
        int top, bottom;
        std::string afterDone;
    };
    // No stored signature starts the choices at 4/4. A stored 0/8 starts at 0 over 8 but is handed
    // back as 1/8. The 33/4 and 7/12 signatures pass through as stored.
    const Case cases[] = {
        {std::nullopt, 4, 4, "4/4"},
        {notation::TimeSignature::unchecked(0, 8), 0, 8, "1/8"},
        {notation::TimeSignature::unchecked(33, 4), 33, 4, "33/4"},
        {notation::TimeSignature::unchecked(7, 12), 7, 12, "7/12"},
    };
    for (const Case& c : cases) {
        TranscribedSong song;
        song.title = "Kept";
        song.timeSig = c.stored;
        const SongEditChoices choices = SongEditChoices::forSong(song);
        EXPECT_EQ(choices.timeSigTop, c.top);
        EXPECT_EQ(choices.timeSigBottom, c.bottom);
        // applied returns the song with only timeSig replaced. Comparing it with a copy that
        // carries the new timeSig shows that the title "Kept" and every other field are unchanged.
        const TranscribedSong done = choices.applied(song);
        ASSERT_TRUE(done.timeSig.has_value());
        EXPECT_EQ(done.timeSig->displayString(), c.afterDone);
        TranscribedSong expected = song;
        expected.timeSig = done.timeSig;
        EXPECT_EQ(done, expected) << "every other field goes back as it came";
    }
}

TEST(ParentTranscribeModelTest, LogsItsLifeAndKeepsTheErrorText) {
    DevLogCapture log;
    {
        ParentTranscribeModel host(nullptr, std::string("Can't read song"));
        EXPECT_EQ(host.errorMessage(), std::optional<std::string>("Can't read song"));
        EXPECT_EQ(host.songModel(), nullptr);
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("ParentTranscribeModel created"), std::string::npos);
    EXPECT_NE(lines[1].find("Error message: Can't read song"), std::string::npos);
    EXPECT_NE(lines[2].find("ParentTranscribeModel deinit"), std::string::npos);
}

}  // namespace
}  // namespace tickora::testing
