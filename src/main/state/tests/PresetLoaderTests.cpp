/*
 * Tests PresetLoader against a TestEngine, reading back the engine state the loader fills. SetUp
 * registers the loader as the main view controller, so loads started through app() reach it. The
 * engine keeps two holders, a playing one and a spare. A load while stopped fills the current
 * holder, initializePresetIntoBackupHolder fills only the spare, and resetMetronome switches to
 * the spare. Per-line arrays are indexed as holder times two plus line, so index 2 is rhythm 1 of
 * holder 1, while tempo is indexed by holder alone.
 */
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "engine/tests/EngineTestSupport.h"
#include "main/state/PresetLoader.h"
#include "main/state/tests/RecordingMainPorts.h"

using namespace tickora;
using namespace tickora::testing;
using tickora::engine::testing::TestEngine;

namespace {

// Each override appends one string. For hide, 1 marks a hidden signature and 0 a shown one, rhythm
// 1 first, so "hide 01" means only rhythm 2's signature is hidden.
struct RecordingDisplay : RecordingPresetLoaderDisplay {
    std::vector<std::string> calls;
    void reloadMetronomeView(std::int64_t line) override {
        calls.push_back("reload " + std::to_string(line));
    }
    void hideTimeSigIfAppropriate(bool hide0, bool hide1) override {
        calls.push_back(std::string("hide ") + (hide0 ? "1" : "0") + (hide1 ? "1" : "0"));
    }
    void setTimeSignatureLabels(std::int64_t line, const std::string& top,
                                const std::string& bottom) override {
        calls.push_back("labels " + std::to_string(line) + " " + top + "/" + bottom);
    }
    bool saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

}  // namespace

class PresetLoaderTest : public AppDataFixture {
  protected:
    // The loader runs on the test engine and is registered so that app() loads reach it; TearDown
    // unregisters it first, so app() keeps no pointer to the loader that the unique_ptr destroys
    // with the fixture.
    void SetUp() override {
        AppDataFixture::SetUp();
        loader = std::make_unique<PresetLoader>(audio.engine);
        loader->setDisplay(&display);
        app().setMainViewControllerInstance(loader.get());
    }
    void TearDown() override {
        app().setMainViewControllerInstance(nullptr);
        AppDataFixture::TearDown();
    }
    engine::EngineState& st() { return audio.state(); }

    TestEngine audio;
    RecordingDisplay display;
    std::unique_ptr<PresetLoader> loader;
};

TEST_F(PresetLoaderTest, ALoadWhileStoppedFillsTheCurrentHolderAndABackupLoadOnlyTheSpareOne) {
    app().loadPreset(preset("Four", 100));
    EXPECT_EQ(st().currentHolder(), 0);
    EXPECT_EQ(st().tempo[0], 100.0f);
    EXPECT_EQ(st().timeSignatureTop[0], 4);
    EXPECT_FALSE(st().lineIsEmpty[0]);
    EXPECT_TRUE(st().lineIsEmpty[1]);

    app().setCurrentlyLoadedPreset(preset("Seven", 90, 7, 8));
    loader->initializePresetIntoBackupHolder();
    // The spare holder has the new preset; the playing one is untouched.
    EXPECT_EQ(st().tempo[1], 90.0f);
    EXPECT_EQ(st().timeSignatureTop[2], 7);
    // 7/8 holds 7 eighths, which is 14 sixteenths per bar.
    EXPECT_EQ(st().sixteenthsPerBar[2], 14);
    EXPECT_EQ(st().tempo[0], 100.0f);
    EXPECT_EQ(st().timeSignatureTop[0], 4);
    EXPECT_EQ(st().currentHolder(), 0);
    EXPECT_TRUE(app().initializedIntoBackupHolder);
    EXPECT_FALSE(st().soundRoleSamples[2][3].get());  // samples come with the switch

    display.calls.clear();
    // Switching makes the spare current: the holder flips to 1, the flag clears, the samples
    // arrive and both rhythms' views reload.
    loader->resetMetronome();
    mainQueue->runPending();
    EXPECT_EQ(st().currentHolder(), 1);
    EXPECT_FALSE(app().initializedIntoBackupHolder);
    EXPECT_TRUE(st().soundRoleSamples[2][3].get());
    EXPECT_TRUE(display.saw("reload 0"));
    EXPECT_TRUE(display.saw("reload 1"));
    EXPECT_TRUE(log.contains(">>>>Reset Metronome"));
}

TEST_F(PresetLoaderTest, EveryLoadHidesTheSignatureOfAnEmptyRhythmAndLabelsTheOthers) {
    // The preset has no rhythm 2, so that rhythm's signature is hidden and rhythm 1 is labelled
    // 7/8.
    app().loadPreset(preset("Seven", 90, 7, 8));
    mainQueue->runPending();
    EXPECT_TRUE(display.saw("hide 01"));
    EXPECT_TRUE(display.saw("labels 0 7/8"));
}

TEST_F(PresetLoaderTest, AccentLevelsGiveTheUnaccentedFactor) {
    struct Case {
        std::int16_t level;
        std::int64_t override_;
        float expected;
    } cases[] = {{30, 0, 0.7f}, {30, 80, 0.2f}, {55, 80, 0.2f}, {0, 0, 1.0f}};
    for (const auto& c : cases) {
        auto p = preset("Accents");
        p->met0()->setAccentVolumeLevelValue(c.level);
        st().accentVolumeOverride = c.override_;
        app().loadPreset(p);
        EXPECT_NEAR(st().unaccentedFactor[0], c.expected, 1e-6) << c.level << " " << c.override_;
    }
}

TEST_F(PresetLoaderTest, TheOverlayMarkerPeriodCountsItsUnits) {
    struct Case {
        std::int64_t type, number, top, bottom, expected;
    } cases[] = {
        {3, 2, 7, 8, 28},  // bars of 14 sixteenths
        {1, 3, 4, 4, 6},   // eighths
        {2, 2, 4, 4, 8},   // quarters
        {4, 1, 4, 4, 16},  // the pattern
        {9, 3, 4, 4, 3},   // anything else counts sixteenths
    };
    for (const auto& c : cases) {
        auto p = preset("Marker", 120, c.top, c.bottom);
        p->met0()->setMarkerPositionToMarkerType(c.type, c.number);
        app().loadPreset(p);
        // The loader also keeps the marker type in its own mMarkerType.
        EXPECT_EQ(loader->mMarkerType, c.type);
        EXPECT_EQ(st().overlayMarkerPeriod[0], c.expected) << c.type << " x " << c.number;
    }
}

TEST_F(PresetLoaderTest, LineSettingsAreWrittenInTheEnginesTerms) {
    StoreServices services;
    // Only sound 70 has details; they mark it as a spoken count whose converted index -2 and count
    // of 3 become the engine's soundIndex and rotationSize.
    services.detailsOfSoundIndex = [](std::int64_t i) {
        if (i != 70) return Dictionary{};
        return Dictionary{
            {"isVoiceCount", Value(true)}, {"convertedSoundIndex", Value(-2)}, {"maxCountNumber", Value(3)}};
    };
    StoreServices::install(services);
    auto p = preset("Settings");
    auto line = p->met0();
    line->changeSoundForStickingLetter(1, 600, 80);  // past the catalogue
    line->changeSoundForStickingLetter(2, 70, 50);   // spoken "e + a"
    line->setSwingTypeValue(0);
    line->setDetachedAccentsValue(0);
    line->setRudimentResetTypeValue(2);
    line->setAccentResetTypeValue(1);
    app().loadPreset(p);

    // The out-of-catalogue 600 is expected to become index 38, while its volume of 80 is kept as
    // given.
    EXPECT_EQ(st().soundRoles[0][1].soundIndex, 38);
    EXPECT_EQ(st().soundRoles[0][1].volume, 80);
    EXPECT_EQ(st().soundRoles[0][2].soundIndex, -2);
    EXPECT_EQ(st().soundRoles[0][2].rotationSize, 3);
    // Swing type 0 becomes 2 in engine terms. With accents not detached, the accent reset follows
    // the rudiment reset type (2) rather than the accents' own 1.
    EXPECT_EQ(st().swingType[0], 2);
    EXPECT_EQ(st().accentResetType[0], 2);  // accents attached to the stickings reset with them

    line->setDetachedAccentsValue(1);
    app().loadPreset(p);
    // Detached accents keep their own reset type.
    EXPECT_EQ(st().accentResetType[0], 1);

    // Delay types 2, 1 and 0 map to 4, 2 and 1 sixteenths, and an unknown type 7 falls back to 1.
    for (auto [type, sixteenths] : {std::pair{2, 4}, {1, 2}, {0, 1}, {7, 1}}) {
        p->updateDelayAmountToType(type);
        app().loadPreset(p);
        EXPECT_EQ(st().delayUnitSixteenths[0], sixteenths) << type;
    }
}

TEST_F(PresetLoaderTest, APlaylistItemWithoutTempoPlaysAt121) {
    // A tempo of 0 on the item falls back to 121, both in the engine and in tempoBeingUsed.
    app().loadSetlistSong(item(preset("No tempo", 0)));
    EXPECT_EQ(st().tempo[0], 121.0f);
    EXPECT_EQ(app().tempoBeingUsed, 121);
}

TEST_F(PresetLoaderTest, EditsWhilePlayingNeverRewriteThePlayingHoldersLists) {
    auto p = preset("Groove");
    app().loadPreset(p);
    audio.engine.startPlayback();
    // Keeping both the data pointer and a copy shows that the edit neither reallocates nor changes
    // the playing vector.
    const auto* playingAccents = st().accents[0].data();
    const auto playing = st().accents[0];

    // Swing is a single field, so it is written into the playing holder at once and also into the
    // spare copy.
    loader->updateSwingValueForMetronome(0, false, 0.25);
    EXPECT_EQ(st().swingValue[0], 0.25f);  // a single field is heard at once

    loader->updateAccentsForMetronome(0, false, Value(Array{Value(1), Value(0), Value(1)}));
    EXPECT_EQ(st().accents[0].data(), playingAccents);
    EXPECT_EQ(st().accents[0], playing);
    // List edits go only to the spare holder's rhythm 1 (index 2), which then waits for the
    // switch.
    EXPECT_EQ(st().accents[2], (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(st().swingValue[2], 0.25f);  // the spare copy keeps the earlier edit
    EXPECT_TRUE(st().backupHolderWaiting());

    loader->resetMetronome();
    EXPECT_EQ(st().currentHolder(), 1);
}

TEST_F(PresetLoaderTest, TheFlashPeriodFollowsTheSettings) {
    auto p = preset("Seven", 120, 7, 8);
    app().setCurrentlyLoadedPreset(p);
    prefs().flashType = FlashType::wholeScreen;
    prefs().flashPeriod = FlashPeriod::everyQuarterNote;
    loader->updateFlashPeriod();
    EXPECT_EQ(st().flashPeriod, 4);
    prefs().flashPeriod = FlashPeriod::timeSignaturePulse;
    loader->updateFlashPeriod();
    EXPECT_EQ(st().flashPeriod, p->num16thsForFlashPlayPulse());
    prefs().flashType = FlashType::off;
    loader->updateFlashPeriod();
    EXPECT_EQ(st().flashPeriod, 0);
}

// The item that waits for the next cycle must be complete before the callback is
// told to end the playing one: the callback may run at any moment of the load. Here
// it runs in the middle of the fill (while the lines' sounds are looked up), across
// a cycle boundary.
TEST_F(PresetLoaderTest, TheCallbackIsToldToEndTheItemOnlyOnceTheNextOneIsInPlace) {
    // The first item plays with auto-advance and wait-for-next-cycle on, and the second is queued
    // as the current preset, so its load goes into the spare holder.
    app().loadPreset(preset("First", 120));
    st().autoAdvanceContinuePlaying = true;
    audio.engine.startPlayback();
    prefs().shouldWaitForNextCycle = true;
    app().presetWaitingInQueue = true;
    app().setCurrentlyLoadedPreset(preset("Second", 90));

    bool renderedMidLoad = false;
    StoreServices services;
    // The lookup hook runs during the fill; its first call renders 100,000 frames, so the callback
    // crosses a cycle boundary before the spare holder is complete.
    services.detailsOfSoundIndex = [&](std::int64_t) {
        if (!renderedMidLoad) {
            renderedMidLoad = true;
            audio.render(100000);  // past the first cycle boundary (88,208 frames at 120)
        }
        return Dictionary{};
    };
    StoreServices::install(services);
    loader->initializePresetIntoBackupHolder();
    ASSERT_TRUE(renderedMidLoad);

    // Drains the engine's event queue and keeps the frame of each stopAtEndOfCountOff, so each
    // call sees only the events since the last call.
    auto itemEnds = [&] {
        std::vector<std::int64_t> frames;
        engine::MusicalEvent e;
        while (audio.engine.events().pop(e))
            if (e.type == engine::MusicalEventType::stopAtEndOfCountOff) frames.push_back(e.frame);
        return frames;
    };
    // Crossing the boundary in the middle of the load must not end the first item: the holder
    // stays 0 and the second preset is still waiting.
    EXPECT_TRUE(itemEnds().empty()) << "the first item ended before the second was loaded";
    EXPECT_EQ(st().currentHolder(), 0);
    EXPECT_TRUE(st().presetWaitingForNextCycle);
    EXPECT_TRUE(st().backupHolderWaiting());

    // With the load done, the next boundary ends the first item exactly once and switches to
    // holder 1 at the second preset's tempo.
    audio.render(100000);  // past the second boundary
    EXPECT_EQ(itemEnds().size(), 1u);
    EXPECT_EQ(st().currentHolder(), 1);
    EXPECT_EQ(st().tempo[1], 90.0f);
    EXPECT_FALSE(st().presetWaitingForNextCycle);
}
