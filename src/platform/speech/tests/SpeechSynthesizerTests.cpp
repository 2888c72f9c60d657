// The speech layer: what text reaches the voice, the sound it makes, and
// utterances that wait for one another on the main queue's virtual time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/speech/SpeechSynthesizer.h"

using namespace tickora;

TEST(SpeechTextTest, ControlCharactersAndBrokenBytesAreDroppedAndLongTextIsCut) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Verse two", "Verse two"},
        {"Line\none\ttab\x7f", "Lineonetab"},
        {"a\xc2\x85" "b", "ab"},                // C1 control (NEL)
        {"caf\xc3\xa9 \xe2\x99\xa9", "caf\xc3\xa9 \xe2\x99\xa9"},
        {"bad\xff\xc3(", "bad("},               // a stray byte and a cut sequence
        {"\xf0\x9f\x8e\xb5ok", "\xf0\x9f\x8e\xb5ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpeechSynthesizer::cleanedText(c.in), c.out) << c.in;

    std::string longText;
    for (int i = 0; i < 600; ++i) longText += "\xc3\xa9";
    const std::string cut = SpeechSynthesizer::cleanedText(longText);
    EXPECT_EQ(cut.size(), 2 * SpeechSynthesizer::kMaximumCharacters);
}

TEST(SpeechSoundTest, TheDefaultVoiceSpeaksPlainTextAtTheApplicationsRate) {
    const auto word = SpeechSynthesizer::synthesize("Verse");
    ASSERT_TRUE(bool(word)) << word.error().localizedDescription;
    // A word lasts between a tenth of a second and two seconds, and is not silent.
    EXPECT_GT(word->size(), 4410u);
    EXPECT_LT(word->size(), 88200u);
    float peak = 0;
    for (float s : *word) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);

    const auto nothing = SpeechSynthesizer::synthesize("");
    ASSERT_TRUE(bool(nothing));
    EXPECT_LT(nothing->size(), 4410u);
}

TEST(SpeechQueueTest, AnUtteranceWaitsUntilThePreviousOneHasHadItsTime) {
    auto mainQueue = ManualMainQueue::install();
    struct Heard {
        double at;
        std::size_t frames;
        float gain;
    };
    std::vector<Heard> heard;
    auto worker = std::make_shared<WorkerQueue>("speech test", 1);
    SpeechSynthesizer speech(
        [&](std::vector<float> frames, float gain) { heard.push_back({mainQueue->now(), frames.size(), gain}); },
        worker);
    // The worker makes the sound on its own thread and posts it to the main queue.
    auto waitForWorker = [&] {
        worker->drain();
        mainQueue->runPending();
    };
    speech.speakUtterance({"one", 2.0f});
    speech.speakUtterance({"two", 0.4f});
    waitForWorker();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].gain, 1.0f);
    EXPECT_TRUE(speech.isSpeaking());

    // Just before the first ends nothing more is heard; at its end the second is made.
    const double first = double(heard[0].frames) / SpeechSynthesizer::kSampleRate;
    mainQueue->advance(first - 0.001);
    EXPECT_EQ(heard.size(), 1u);
    mainQueue->advance(0.001);
    waitForWorker();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[1].gain, 0.4f);
    EXPECT_NEAR(heard[1].at, first, 1e-9);
    mainQueue->advance(10.0);
    EXPECT_FALSE(speech.isSpeaking());
}
