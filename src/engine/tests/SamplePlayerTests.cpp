// The sample player: names to files, the four round-robin slots, missing and
// refused files, the tap click, the background and the audio session.
#include <gtest/gtest.h>

#include <algorithm>

#include "OneShotTestSupport.h"
#include "engine/AudioErrorReporter.h"

namespace tickora::engine::testing {
namespace {

// Plays sounds through the shared or a freshly made SamplePlayer and identifies each sound by the
// level code its file was written with.
class SamplePlayerTest : public OneShotFixture {
  protected:
    // The code of each sound heard in the next callback.
    std::vector<float> heard() {
        // Renders one 512-frame callback and keeps each onset's value, so both what played and in
        // what order can be compared. Calling it also drains what was pending.
        std::vector<float> codes;
        for (const auto& onset : renderOnsets(512)) codes.push_back(onset.value);
        return codes;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : quietLog_.lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // An empty slot yields an empty string instead of a null dereference.
    std::string slotFile(SamplePlayer& player, int slot) {
        const SamplerSound* sound = player.triggeredSound(slot);
        return sound ? sound->fileName : "";
    }
};

TEST_F(SamplePlayerTest, NamesBecomeFileNames) {
    // A name without a dot gets ".wav" appended, and one with a single dot is kept. With more dots
    // only the first and last parts survive: "a.b.c" → "a.c", "a.b.c.d" → "a.d".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"voice_3", "voice_3.wav"}, {"click.aif", "click.aif"}, {"a.b.c", "a.c"}, {"a.b.c.d", "a.d"}};
    for (const auto& [name, file] : cases) EXPECT_EQ(SamplePlayer::fileNameForSoundName(name), file) << name;

    // Giving a.c its own level of 0.5 proves that playing "a.b.c" reads the mapped file.
    writeClickFile(soundsDir / "a.c", 0.5f);
    SamplePlayer& player = SamplePlayer::shared();
    player.playSoundWithName("voice_3");
    EXPECT_EQ(heard(), std::vector<float>{voiceCode(3)});
    player.playSoundWithName("a.b.c", 40);
    EXPECT_EQ(heard(), std::vector<float>{0.5f});
}

TEST_F(SamplePlayerTest, PlaysGoRoundTheFourSlotsAndAMissingFileReplaysTheSlotsEarlierSound) {
    SamplePlayer& player = SamplePlayer::shared();
    std::vector<int> slots;
    // The first play lands in slot 1 and the index wraps after 3, so five plays give 1, 2, 3, 0,
    // 1, and voice_5 overwrites voice_1 in slot 1.
    for (int n = 1; n <= 5; ++n) {
        player.playSoundWithName("voice_" + std::to_string(n));
        slots.push_back(player.playerIdx());
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(slotFile(player, 0), "voice_4.wav");
    EXPECT_EQ(slotFile(player, 1), "voice_5.wav");
    // Drains the five plays so the next check hears only the missing-file case.
    heard();

    // Slot 2 last held voice_2: a missing file plays that again.
    quietLog_.clear();
    // The next slot is 2, still holding voice_2 from the loop above, so that sound is replayed.
    player.playSoundWithName("voice_99");
    EXPECT_EQ(player.playerIdx(), 2);
    EXPECT_EQ(heard(), std::vector<float>{voiceCode(2)});
    EXPECT_TRUE(logged(std::string(kErrorWithSampler) + " no sound file named voice_99.wav"));

    // A slot never filled plays nothing.
    SamplePlayer fresh(*sampler);
    // In a new player slot 1 has never held a sound, so a missing file leaves it null and plays
    // nothing.
    fresh.playSoundWithName("voice_99");
    EXPECT_EQ(fresh.triggeredSound(1), nullptr);
    EXPECT_TRUE(heard().empty());
}

TEST_F(SamplePlayerTest, NamesThatWouldLeaveTheSoundsFolderAreRefused) {
    TemporaryDirectory outside;
    writeClickFile(outside.path() / "secret.wav", 0.9f);
    std::filesystem::create_symlink(outside.path() / "secret.wav", soundsDir / "link.wav");
    // The explicit length of 13 keeps the embedded NUL and the trailing "x" in the string.
    const std::string withNul("voice_1.wav\0x", 13);
    // A parent reference, a subfolder, "..", an empty name, an embedded NUL and a symlink leading
    // outside are all refused as bad names.
    for (const std::string& name : {std::string("../sounds/voice_1.wav"), std::string("sub/voice_1.wav"),
                                    std::string(".."), std::string(""), withNul, std::string("link.wav")}) {
        auto resolved = sampler->resolve(name);
        ASSERT_FALSE(resolved.ok()) << name;
        EXPECT_EQ(resolved.error().code, kSamplerBadFileName) << name;
    }
    // A well-formed name that is simply absent gets a different error code.
    EXPECT_EQ(sampler->resolve("voice_90.wav").error().code, kSamplerFileMissing);

    SamplePlayer& player = SamplePlayer::shared();
    // All three play paths refuse these names, so the callback stays silent.
    player.playSamplerSoundWithFileNameWithExtension("link.wav");
    player.playSoundWithName("../../x");
    player.playAVSoundWithFileName("../sounds/voice_1", "wav");
    EXPECT_TRUE(heard().empty());
}

TEST_F(SamplePlayerTest, TheBackgroundSilencesEverythingAndTheNextTapClickResumesTheSampler) {
    // Turns on the state logging that produces the sampler-stopped line counted below.
    Preferences::shared().logAudioUnitState = true;
    SamplePlayer& player = SamplePlayer::shared();
    player.playAVSoundWithFileName("voice_1", "wav");  // registers nothing twice
    player.playAVSoundWithFileName("voice_2", "wav");
    player.playSoundWithName("voice_3");
    EXPECT_FALSE(heard().empty());

    quietLog_.clear();
    // Entering the background suspends the sampler, logs the stop exactly once and silences the
    // next callback.
    NotificationCenter::defaultCenter().post(kUIApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(sampler->isSuspended());
    const auto lines = quietLog_.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kSamplerStopped), 1);
    EXPECT_TRUE(heard().empty());

    // The tap click lifts the suspension itself and is heard at once.
    player.playTapTempoSound();
    EXPECT_FALSE(sampler->isSuspended());
    EXPECT_EQ(heard(), std::vector<float>{kTapClickCode});
}

TEST_F(SamplePlayerTest, TheAudioFilePathAlternatesTheTapPlayersAndUsesItsOwnSlots) {
    SamplePlayer& player = SamplePlayer::shared();
    ASSERT_NE(player.tapTempoPlayer(), nullptr);
    ASSERT_NE(player.tapTempoPlayer2(), nullptr);
    std::vector<std::pair<int, int>> plays;
    for (int i = 0; i < 3; ++i) {
        // The two tap players take turns, starting with the second: play counts go (0,1), (1,1),
        // (1,2).
        player.playTapTempoSoundWithAVPlayer();
        plays.push_back({player.tapTempoPlayer()->playCount(), player.tapTempoPlayer2()->playCount()});
    }
    EXPECT_EQ(plays, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {1, 2}}));
    EXPECT_EQ(heard(), std::vector<float>{kTapClickCode * 2});  // two players overlap; the third cut its own

    player.playAVSoundWithFileName("voice_6", "wav");
    // The player-file path fills slot 1 and keeps the file name on that player.
    EXPECT_EQ(player.playerIdx(), 1);
    ASSERT_NE(player.player(1), nullptr);
    EXPECT_EQ(player.player(1)->fileName(), "voice_6.wav");
    EXPECT_EQ(heard(), std::vector<float>{voiceCode(6)});
    player.playAVSoundWithFileName("voice_404", "wav");  // missing: nothing happens
    EXPECT_EQ(player.playerIdx(), 1);
}

TEST_F(SamplePlayerTest, TheAudioSessionFollowsThePlayerAndItsFailuresAreSurvived) {
    AudioSession& session = AudioSession::sharedInstance();
    SamplePlayer::shared();  // readies the tap click, which sets up the session
    EXPECT_EQ(session.category(), AudioSession::Category::playback);
    EXPECT_TRUE(session.mixesWithOthers());
    EXPECT_TRUE(session.isActive());

    // Only in the background does the transport's stop deactivate the session.
    for (ApplicationState state : {ApplicationState::Active, ApplicationState::Inactive}) {
        ApplicationLifeCycle::setState(state);
        SamplePlayer::deactivateAudioSessionIfInBackground();
        EXPECT_TRUE(session.isActive());
    }
    ApplicationLifeCycle::setState(ApplicationState::Background);
    SamplePlayer::deactivateAudioSessionIfInBackground();
    EXPECT_FALSE(session.isActive());
    SamplePlayer::activateAudioSession();
    EXPECT_TRUE(session.isActive());

    // A session that refuses: the tap players are not made, the sampler's click still plays.
    session.setFailureForTesting(Error(kAudioSessionErrorDomain, 7, "session refused"));
    SamplePlayer refused(*sampler);
    EXPECT_EQ(refused.tapTempoPlayer(), nullptr);
    ASSERT_NE(refused.tapTempoSound(), nullptr);
    SamplePlayer::activateAudioSession();  // the failure is ignored
    refused.playAVSoundWithFileName("voice_8", "wav");
    // With no tap players this plays nothing, so only voice_8 is heard.
    refused.playTapTempoSoundWithAVPlayer();
    EXPECT_EQ(heard(), std::vector<float>{voiceCode(8)});
    EXPECT_TRUE(logged("session refused"));
}

TEST_F(SamplePlayerTest, AMissingTapClickIsLoggedAndTheClickStaysSilent) {
    // With the tap file gone, a player made afterwards has neither the sampler sound nor a tap
    // player, and both tap calls stay silent.
    std::filesystem::remove(soundsDir / kTapTempoSoundFile);
    SamplePlayer player(*sampler);
    EXPECT_EQ(player.tapTempoSound(), nullptr);
    EXPECT_EQ(player.tapTempoPlayer(), nullptr);
    player.playTapTempoSound();
    player.playTapTempoSoundWithAVPlayer();
    EXPECT_TRUE(heard().empty());
}

}  // namespace
}  // namespace tickora::engine::testing
