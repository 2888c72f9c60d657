// A preset made in a store on disk, loaded by the global state and the loader,
// rendered offline with the generated sample set: every onset at its frame, and a
// second item switched in exactly at the cycle boundary.
#include <gtest/gtest.h>

#include <cmath>

#include "AppDataFixture.h"
#include "RenderTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "main/state/PresetLoader.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;
using namespace tickora::testing;

class EndToEndRender : public AppDataFixture {
  protected:
    void SetUp() override {
        AppDataFixture::SetUp();
        loadGeneratedSamples(*banks);

        engine.state().channelCount = 2;
        engine.state().masterVolume = 0.7f;
        // Rhythm 1 hard left, rhythm 2 hard right: each line's onsets in a channel of its own.
        engine.state().panPositions[0] = 0.0f;
        engine.state().panPositions[1] = 1.0f;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        engine.audioUnitSystemStart();
        loader = std::make_unique<PresetLoader>(engine);
        loader->setStaticSounds(*banks);
        app().setMainViewControllerInstance(loader.get());
    }
    void TearDown() override {
        app().setMainViewControllerInstance(nullptr);
        AppDataFixture::TearDown();
    }

    // Rhythm 1: a bar of 4/4 in quarters. Rhythm 2: `notes` notes across the same bar.
    Preset::Ptr againstFour(const std::string& name, std::int16_t tempo, std::int64_t notes) {
        auto p = preset(name, tempo);
        auto line2 = p->met1();
        line2->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        line2->setRateList(Value(Array{Value(notes)}));
        line2->setRateListNoteRates(Value(Array{Value(16)}));
        for (auto& line : {p->met0(), line2}) {
            line->setDefaultSoundToIndex(kClickSoundIndex);
            line->setCountMainVolumeLevelValue(100);
            // No count sounds: they start without the click's lead-in and would blur it.
            line->changeVolForStickingLetters({9, 10, 11, 12, 13, 14, 15, 16}, 0);
        }
        return p;
    }

    std::unique_ptr<engine::SampleBanks> banks = std::make_unique<engine::SampleBanks>();
    engine::AudioEngine engine;
    OfflineAudioOutputUnit* offline = nullptr;
    std::unique_ptr<PresetLoader> loader;
};

// 139 BPM: the engine's grid and the exact one agree to a frame over 8 s.
TEST_F(EndToEndRender, AStoredPresetPlaysEveryOnsetOnTheExactGridAndTheNextItemTakesOverAtTheCycleBoundary) {
    const double bpm = 139;
    app().loadPreset(againstFour("Three against four", 139, 3));
    ASSERT_EQ(engine.state().tempo[0], 139.0f);
    engine.startPlayback();

    // Three seconds, then the next playlist item is queued as auto-advance queues it.
    std::vector<float> out = offline->pull(3 * 44100);
    engine.state().autoAdvanceContinuePlaying = true;
    prefs().shouldWaitForNextCycle = true;
    app().presetWaitingInQueue = true;
    app().playCalledByAutoAdvance = true;
    app().loadSetlistSong(item(againstFour("Five against four", 139, 5)));
    EXPECT_EQ(engine.state().currentHolder(), 0);  // still the first item
    const auto rest = offline->pull(5 * 44100);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(engine.state().currentHolder(), 1);

    // The bar that holds the load is the first item's last; the second starts on its boundary.
    const double boundary = frameOf(8, bpm);
    ASSERT_GT(boundary, 3 * 44100.0);
    const double end = 8 * 44100.0 - 2205;
    std::vector<double> left, right;
    for (int beat = 0; frameOf(beat, bpm) < end; ++beat) left.push_back(frameOf(beat, bpm));
    for (int note = 0; note < 6; ++note) right.push_back(frameOf(note * 4.0 / 3.0, bpm));
    for (int note = 0; boundary + frameOf(note * 4.0 / 5.0, bpm) < end; ++note)
        right.push_back(boundary + frameOf(note * 4.0 / 5.0, bpm));

    for (auto [channel, expected] : {std::pair{0, &left}, {1, &right}}) {
        const auto found = onsetsIn(out, channel);
        ASSERT_EQ(found.size(), expected->size()) << "channel " << channel;
        // A sample's own lead-in delays every onset alike; the grid is measured from the first.
        const std::int64_t leadIn = found[0];
        EXPECT_LT(leadIn, 64);
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(double(found[i] - leadIn), (*expected)[i], 1.0)
                << "channel " << channel << " onset " << i;
    }
}
