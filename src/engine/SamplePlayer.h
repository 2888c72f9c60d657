// The sample player: single sounds outside the metronome's own lines. The tap
// click, the spoken count-in numbers and the previews of picked sounds arrive
// here by name and play on the sampler engine; a second path plays files through
// audio-file players. It also activates and deactivates the audio session for the
// transport and silences everything when the application goes to the background.
//
// Both paths use four round-robin slots: every play takes the next slot (1, 2, 3,
// 0, …) and loads the file into it, replacing what the slot held; a file that
// cannot be loaded leaves the slot's earlier sound to play. Main thread.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/AudioFilePlayer.h"
#include "engine/SamplerEngine.h"
#include "platform/NotificationCenter.h"

namespace tickora::engine {

// The tap click, a file of the sample set.
inline constexpr const char* kTapTempoSoundName = "50_block1";
inline constexpr const char* kTapTempoSoundFile = "50_block1.wav";
inline constexpr const char* kSamplerStopped = "Sampler Stopped";
inline constexpr const char* kDeactivatingAudioSession = "Deactivating audio session";
inline constexpr const char* kErrorWithSampler = "error with sampler";

class SamplePlayer {
  public:
    static constexpr int numberOfPlayers = 4;
    // A loaded sampler sound can overlap itself once.
    static constexpr std::uint32_t kSamplerPolyphony = 2;

    // The one instance, over the registered sampler engine (which must exist).
    // Made again when another sampler has been registered since.
    static SamplePlayer& shared();
    // Forgets the shared instance, so that the next shared() is made over the
    // sampler registered then. The owner of the registered sampler calls it
    // before the sampler goes: the instance plays through it by reference.
    static void releaseShared();
    static void resetSharedForTesting() { releaseShared(); }

    explicit SamplePlayer(SamplerEngine& sampler);
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;

    void initialiseTapTempoSamples();
    void playTapTempoSound();
    void playTapTempoSoundWithAVPlayer();

    // "voice_3" plays voice_3.wav; "click.aif" plays click.aif; "a.b.c" plays a.c.
    void playSoundWithName(const std::string& name);
    // The volume is not used: single sounds play at their own level.
    void playSoundWithName(const std::string& name, int vol);
    void playSamplerSoundWithFileNameWithExtension(const std::string& fileName);
    // Decodes the named sound ahead of its first play, so that play starts at once.
    void preloadSoundWithName(const std::string& name);
    void playAVSoundWithFileName(const std::string& name, const std::string& type);

    void appDidEnterBackground();
    void pauseAllPlayers();
    void checkSamplerIsActive();
    // Observes the did-enter-background notification; once, however often called.
    void addListeners();

    static void activateAudioSession();
    static void deactivateAudioSession();
    static void deactivateAudioSessionIfInBackground();

    // The file a name plays: "voice_3" → "voice_3.wav", "a.b.c" → "a.c".
    static std::string fileNameForSoundName(const std::string& name);

    int playerIdx() const { return playerIdx_; }
    int tapTempoPlayerCounter() const { return tapTempoPlayerCounter_; }
    const SamplerSound* triggeredSound(int slot) const { return triggered_.at(std::size_t(slot)).get(); }
    const SamplerSound* tapTempoSound() const { return tapTempoSound_.get(); }
    const AudioFilePlayer* player(int slot) const { return players_.at(std::size_t(slot)).get(); }
    const AudioFilePlayer* tapTempoPlayer() const { return tapTempoPlayer_.get(); }
    const AudioFilePlayer* tapTempoPlayer2() const { return tapTempoPlayer2_.get(); }
    SamplerEngine& samplerEngine() { return sampler_; }

  private:
    int nextSlot();

    SamplerEngine& sampler_;
    int playerIdx_ = 0;
    int tapTempoPlayerCounter_ = 0;
    std::shared_ptr<const SamplerSound> tapTempoSound_;
    std::array<std::shared_ptr<const SamplerSound>, numberOfPlayers> triggered_;
    std::array<std::unique_ptr<AudioFilePlayer>, numberOfPlayers> players_;
    std::unique_ptr<AudioFilePlayer> tapTempoPlayer_;
    std::unique_ptr<AudioFilePlayer> tapTempoPlayer2_;
    bool listening_ = false;
    ScopedObserver backgroundObserver_;
};

}  // namespace tickora::engine
