// Spoken announcements on the engine's one-shot lane: heard in the rendered
// output at their volume, one after another, and their frames kept exactly as
// long as the lane may read them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioEngine.h"
#include "library/screen/SpeechLanePlayer.h"
#include "platform/DispatchQueue.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/speech/SpeechSynthesizer.h"

using namespace tickora;

namespace {

class SpeechOnTheLaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mainQueue = ManualMainQueue::install();
        engine.state().channelCount = 2;
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        offline->start();
    }
    // Renders while the main queue follows, as the device and the main thread would.
    std::vector<float> render(double seconds) {
        std::vector<float> out;
        const auto total = std::size_t(seconds * 44100.0);
        for (std::size_t done = 0; done < total; done += 512) {
            const auto block = offline->pull(512);
            out.insert(out.end(), block.begin(), block.end());
            mainQueue->advance(512.0 / 44100.0);
        }
        return out;
    }

    std::shared_ptr<ManualMainQueue> mainQueue;
    engine::AudioEngine engine;
    OfflineAudioOutputUnit* offline = nullptr;
};

}  // namespace

TEST_F(SpeechOnTheLaneTest, UtterancesAreHeardAtTheirVolumeOneAfterAnother) {
    auto worker = std::make_shared<WorkerQueue>("speech", 1);
    SpeechLanePlayer player(engine.oneShots());
    SpeechSynthesizer voice([&](std::vector<float> frames, float gain) { player.play(std::move(frames), gain); },
                            worker);
    const auto one = SpeechSynthesizer::synthesize("Intro");
    const auto two = SpeechSynthesizer::synthesize("Outro");
    ASSERT_TRUE(bool(one) && bool(two));

    voice.speakUtterance({"Intro", 0.4f});
    voice.speakUtterance({"Outro", 0.9f});
    worker->drain();
    mainQueue->runPending();
    auto out = render(double(one->size()) / 44100.0 + 0.05);
    worker->drain();
    mainQueue->runPending();
    const auto more = render(double(two->size()) / 44100.0 + 0.5);
    out.insert(out.end(), more.begin(), more.end());

    // The voice carries a little state from one utterance to the next, so the
    // sound is compared by its level: the first from the first frame at 0.4, the
    // second after it at 0.9.
    auto rms = [](const float* x, std::size_t n, std::size_t stride) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += double(x[i * stride]) * double(x[i * stride]);
        return std::sqrt(sum / double(n));
    };
    const double firstLevel = rms(out.data(), one->size(), 2) / rms(one->data(), one->size(), 1);
    EXPECT_NEAR(firstLevel, 0.4, 0.02);
    std::size_t start = one->size();
    while (start < out.size() / 2 && out[2 * start] == 0.0f) ++start;
    ASSERT_LT(start + two->size(), out.size() / 2);
    std::size_t lead = 0;
    while (lead < two->size() && (*two)[lead] == 0.0f) ++lead;
    const double secondLevel =
        rms(out.data() + 2 * start, two->size() - lead, 2) / rms(two->data() + lead, two->size() - lead, 1);
    EXPECT_NEAR(secondLevel, 0.9, 0.05);

    // Both have had their time and the lane took their stops: nothing is held.
    render(2 * SpeechLanePlayer::kCollectSeconds);
    EXPECT_EQ(player.framesHeld(), 0u);
}

TEST_F(SpeechOnTheLaneTest, FramesStayWhileTheLaneHasNotTakenTheirStop) {
    SpeechLanePlayer player(engine.oneShots());
    player.play(std::vector<float>(4410, 0.5f), 1.0f);
    // The device is not running: its time passes, but the lane has taken nothing.
    mainQueue->advance(1.0);
    EXPECT_EQ(player.framesHeld(), 1u);
    render(0.02);
    mainQueue->advance(SpeechLanePlayer::kCollectSeconds);
    EXPECT_EQ(player.framesHeld(), 0u);
}
