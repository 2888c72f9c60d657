// Sounds are decoded when a line that plays them is handed to the engine, not
// at start: the render never meets a sound still on disk, and a render from
// banks decoded on first use is sample-identical to one from banks decoded whole.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/LineSettings.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

// Which entries of which banks (by the codes of fillEveryBank) were decoded, how often.
struct DecodeLog {
    std::mutex mutex;
    std::map<std::pair<int, std::size_t>, int> decodes;
    void add(int bank, std::size_t index) {
        std::lock_guard lock(mutex);
        ++decodes[{bank, index}];
    }
    std::set<std::pair<int, std::size_t>> decoded() {
        std::lock_guard lock(mutex);
        std::set<std::pair<int, std::size_t>> out;
        for (const auto& [key, count] : decodes) out.insert(key);
        return out;
    }
};

// The synthetic click of fillBank, made only when the bank first asks.
class CountingSource : public SampleSource {
  public:
    CountingSource(DecodeLog& log, int bank, std::size_t index) : log_(log), bank_(bank), index_(index) {}
    std::vector<SampleFrame> decode() const override {
        log_.add(bank_, index_);
        return click(codeOf(bank_, index_));
    }

  private:
    DecodeLog& log_;
    int bank_;
    std::size_t index_;
};

std::unique_ptr<SampleBanks> banksOnFirstUse(DecodeLog& log) {
    auto b = std::make_unique<SampleBanks>();
    fillEveryBank(*b, [&log](SampleBank& bank, int code, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bank.appendOnDemand(std::make_unique<CountingSource>(log, code, i));
    });
    return b;
}

// What wiring the banks decodes: what the callback picks by itself (every
// voice and cue bank, the advance sounds and the rest group's silent konnakol
// stroke) and sound 0, which the roles of an engine with nothing loaded name.
std::set<std::pair<int, std::size_t>> soundsOfWiring() {
    std::set<std::pair<int, std::size_t>> out{{0, 0}};
    const std::pair<int, std::size_t> banks[] = {{1, kAdvanceBankSize},       {8, kCountNumberBankSize},
                                                 {9, kPartialVoiceBankSize},  {10, kAndAVoiceBankSize},
                                                 {11, kTripletVoiceBankSize}, {12, kCueVoiceBankSize}};
    for (auto [code, size] : banks)
        for (std::size_t i = 0; i < size; ++i) out.insert({code, i});
    out.insert({5, kRestCutKonnakolEntry});
    return out;
}

// A line of quarter notes whose hand A plays these stickings in turn.
StaticLoadedMetronome lineWithStickings(std::vector<std::int64_t> stickings, std::int64_t roleSound = 5) {
    StaticLoadedMetronome m = line(4, 1, 4, roleSound);
    for (std::size_t k = 1; k < kRolesPerSlot; ++k) m.sounds[k] = {roleSound, 100, 0};
    m.rudimentA = std::move(stickings);
    return m;
}

}  // namespace

TEST(SamplesOnFirstUse, ABankDecodesAnEntryOnceWhenFirstRequired) {
    DecodeLog log;
    SampleBank bank;
    for (std::size_t i = 0; i < 3; ++i) bank.appendOnDemand(std::make_unique<CountingSource>(log, 0, i));
    bank.append({});  // a file that could not be read: decoded, and silent

    EXPECT_EQ(bank.at(1), nullptr) << "nothing decoded before it is asked for";
    const SampleBuffer* first = bank.require(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frames(), 300);
    EXPECT_EQ(first->data[0], click(codeOf(0, 1))[0]);
    EXPECT_EQ(bank.require(1), first);
    EXPECT_EQ(bank.at(1), first);
    EXPECT_EQ(bank.at(3)->frames(), 0);
    EXPECT_EQ(bank.require(4), nullptr) << "past the end";
    EXPECT_EQ(bank.framesDecoded(), 300u);

    // Threads asking for the same sound at once share one decode.
    std::vector<std::thread> threads;
    std::atomic<const SampleBuffer*> seen[4] = {};
    for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { seen[t] = bank.require(2); });
    for (auto& thread : threads) thread.join();
    for (auto& s : seen) EXPECT_EQ(s.load(), bank.at(2));
    EXPECT_EQ((log.decodes[{0, 2}]), 1);
    EXPECT_EQ(log.decodes.count({0, 0}), 0u);
}

TEST(SamplesOnFirstUse, APresetDecodesOnlyTheSoundsItsLinesPlay) {
    DecodeLog log;
    TestEngine e(banksOnFirstUse(log));
    EXPECT_EQ(log.decoded(), soundsOfWiring());

    // Role sounds 5 and 7, bass note 3, keys note 4, a fixed spoken count and a
    // konnakol syllable (in all three voicings, which the line can switch).
    StaticLoadedMetronome line0 = lineWithStickings({3, kBassStickBase + 3, kKeysStickBase + 4, 3});
    StaticLoadedMetronome line1 = lineWithStickings({kStaticVoiceStickBase + 2, kKonnakolStickBase + 6}, 7);
    e.engine.loadHolder(preset(line0, line1), false, true);

    auto expected = soundsOfWiring();
    for (auto extra : std::initializer_list<std::pair<int, std::size_t>>{
             {0, 5}, {0, 7}, {3, 3}, {2, 4}, {4, 2}, {5, 6}, {6, 6}, {7, 6}})
        expected.insert(extra);
    EXPECT_EQ(log.decoded(), expected);
    for (const auto& [key, count] : log.decodes) EXPECT_EQ(count, 1) << key.first << "/" << key.second;
    EXPECT_NE(e.state().bassBank.sampleAt(3), nullptr);
    EXPECT_EQ(e.state().bassBank.sampleAt(4), nullptr) << "not played, not decoded";
}

// The render reads only what was handed over, so banks decoded on first use
// play exactly what banks decoded whole play: a preset, a sticking change
// staged while playing (heard from the next cycle) and a sound role changed
// while playing.
TEST(SamplesOnFirstUse, RendersAreSampleIdenticalToBanksDecodedWhole) {
    DecodeLog log;
    TestEngine whole;
    TestEngine onFirstUse(banksOnFirstUse(log));
    const double bar = exactFrames(120.0f, 16);
    std::vector<float> renders[2];
    TestEngine* engines[2] = {&whole, &onFirstUse};
    for (int n = 0; n < 2; ++n) {
        TestEngine& e = *engines[n];
        e.play(preset(lineWithStickings({3, kBassStickBase + 1, 3, kKonnakolStickBase + 2}),
                      lineWithStickings({kKeysStickBase + 9, 3}, 11)));
        auto out = e.render(std::size_t(1.5 * bar));
        EXPECT_TRUE(
            e.engine.stageLineChange(0, lineWithStickings({kBassStickBase + 40, 3, kKeysStickBase + 50})));
        // Ready before the callback can swap the change in at the next cycle.
        EXPECT_NE(e.state().bassBank.sampleAt(40), nullptr);
        EXPECT_NE(e.state().keysBank.sampleAt(50), nullptr);
        auto rest = e.render(std::size_t(bar));
        out.insert(out.end(), rest.begin(), rest.end());
        // A new sound for a role of the playing line: written and wired at once.
        std::array<SoundRoleSetting, kRolesPerSlot> roles{};
        for (std::size_t k = 1; k < kRolesPerSlot; ++k) roles[k] = {99, 100, 0};
        const std::size_t slot = e.state().getStateMetronome(1, false);
        writeSoundRoles(e.state(), slot, roles);
        e.state().setSounds();
        EXPECT_NE(e.state().soundRoleSamples[slot][3].get(), nullptr);
        rest = e.render(std::size_t(bar));
        out.insert(out.end(), rest.begin(), rest.end());
        renders[n] = std::move(out);
    }
    ASSERT_EQ(renders[0].size(), renders[1].size());
    EXPECT_TRUE(renders[0] == renders[1]);
    EXPECT_EQ(log.decodes.count({3, 41}), 0u);
    EXPECT_EQ(log.decodes.count({0, 99}), 1u);
}

// A preset loaded before the banks arrive (the samples are still being found
// at start) has its sounds decoded as the banks are wired, before it plays.
TEST(SamplesOnFirstUse, APresetLoadedBeforeTheBanksIsDecodedWhenTheyAreWired) {
    DecodeLog log;
    auto banks = banksOnFirstUse(log);
    AudioEngine engine;
    engine.loadHolder(preset(lineWithStickings({3, kBassStickBase + 8}, 21)), false, true);
    EXPECT_TRUE(log.decoded().empty());
    engine.setStaticSounds(*banks);
    EXPECT_TRUE(log.decoded().count({0, 21}));
    EXPECT_TRUE(log.decoded().count({3, 8}));
    const std::size_t slot = engine.state().getStateMetronome(0, false);
    EXPECT_EQ(engine.state().soundRoleSamples[slot][3].get(), banks->mainSoundBank.at(21));
    EXPECT_EQ(engine.state().bassBank.sampleAt(8), banks->bassBank.at(8));
}
