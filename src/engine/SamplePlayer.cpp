/*
 * Plays the tap tempo click and named sounds through the registered sampler engine, either as
 * sampler sounds or as file players, and silences all of them when the app enters the background.
 * One process-wide instance lives behind `shared`, built over the current sampler; `releaseShared`
 * destroys it. Sampler sounds and file players share one round-robin slot index. A suspended
 * sampler is resumed before each sampler play.
 */
#include "engine/SamplePlayer.h"

#include <mutex>
#include <stdexcept>

#include "engine/AudioErrorReporter.h"
#include "platform/ApplicationLifeCycle.h"
#include "platform/DevLog.h"
#include "platform/audio/AudioSession.h"
#include "preferences/Preferences.h"

namespace tickora::engine {

namespace {

std::mutex gSharedPlayerMutex;
std::unique_ptr<SamplePlayer> gSharedPlayer;

// Playback that mixes with other programs' sound, as the tap click and files want.
Status activateMixingPlaybackSession() {
    AudioSession& session = AudioSession::sharedInstance();
    if (Status set = session.setCategory(AudioSession::Category::playback, AudioSession::kModeDefault,
                                         AudioSession::mixWithOthers);
        !set)
        return set;
    return session.setActive(true);
}

}  // namespace

// Builds the player on first use under the mutex, and rebuilds it when a different sampler has
// been registered since. With no sampler registered it throws `std::logic_error`.
SamplePlayer& SamplePlayer::shared() {
    std::lock_guard lock(gSharedPlayerMutex);
    SamplerEngine* sampler = SamplerEngine::shared();
    // One made over an earlier sampler would post into that sampler's lane.
    if (gSharedPlayer && &gSharedPlayer->sampler_ != sampler) gSharedPlayer.reset();
    if (!gSharedPlayer) {
        if (!sampler)
            throw std::logic_error("the sampler engine is registered before the sample player is used");
        gSharedPlayer = std::make_unique<SamplePlayer>(*sampler);
    }
    return *gSharedPlayer;
}

void SamplePlayer::releaseShared() {
    std::lock_guard lock(gSharedPlayerMutex);
    gSharedPlayer.reset();
}

SamplePlayer::SamplePlayer(SamplerEngine& sampler) : sampler_(sampler) {
    initialiseTapTempoSamples();
    addListeners();
}

void SamplePlayer::initialiseTapTempoSamples() {
    // A load failure is logged and reported but does not stop the file players from being made
    // below.
    if (auto sound = sampler_.loadSound(kTapTempoSoundFile, kSamplerPolyphony)) {
        tapTempoSound_ = std::move(*sound);
    } else {
        const std::string line = "Error loading the tap tempo sound: " + sound.error().localizedDescription;
        DevLog::write(line);
        AudioErrorReporter::logCrash(line);
    }
    if (!sampler_.resolve(kTapTempoSoundFile)) return;
    if (Status session = activateMixingPlaybackSession(); !session) {
        DevLog::write(session.error().localizedDescription);
        return;
    }
    // Two file players for the click. If one cannot be made the method returns, and a player left
    // null is skipped when played.
    for (auto* slot : {&tapTempoPlayer_, &tapTempoPlayer2_}) {
        auto player = AudioFilePlayer::create(sampler_, kTapTempoSoundFile);
        if (!player) {
            DevLog::write(player.error().localizedDescription);
            return;
        }
        *slot = std::move(*player);
    }
}

void SamplePlayer::playTapTempoSound() {
    checkSamplerIsActive();
    if (tapTempoSound_) sampler_.play(*tapTempoSound_);
}

void SamplePlayer::playTapTempoSoundWithAVPlayer() {
    // Alternates the players: at counter 0 the second plays, at 1 the first, at 2 the second
    // again.
    const bool odd = tapTempoPlayerCounter_ % 2 != 0;
    ++tapTempoPlayerCounter_;
    AudioFilePlayer* player = odd ? tapTempoPlayer_.get() : tapTempoPlayer2_.get();
    if (player) player->play();
}

std::string SamplePlayer::fileNameForSoundName(const std::string& name) {
    // Keeps the text before the first dot and after the last: "kick" becomes "kick.wav", "a.b.mp3"
    // becomes "a.mp3", and "a.b" stays "a.b".
    const auto first = name.find('.');
    if (first == std::string::npos) return name + ".wav";
    return name.substr(0, first) + "." + name.substr(name.rfind('.') + 1);
}

void SamplePlayer::playSoundWithName(const std::string& name) {
    playSamplerSoundWithFileNameWithExtension(fileNameForSoundName(name));
}

void SamplePlayer::playSoundWithName(const std::string& name, int /*vol*/) {
    playSoundWithName(name);
}

void SamplePlayer::preloadSoundWithName(const std::string& name) {
    // A name that does not resolve to a path does nothing. Otherwise the decoded sample is asked
    // for and discarded, and nothing plays.
    if (auto path = sampler_.resolve(fileNameForSoundName(name))) (void)decodedSampleForFile(*path);
}

int SamplePlayer::nextSlot() {
    // Advances one slot, wrapping after `numberOfPlayers`; `triggered_` and `players_` are both
    // indexed by this same counter.
    playerIdx_ = (playerIdx_ + 1) % numberOfPlayers;
    return playerIdx_;
}

void SamplePlayer::playSamplerSoundWithFileNameWithExtension(const std::string& fileName) {
    checkSamplerIsActive();
    auto& slot = triggered_[std::size_t(nextSlot())];
    if (auto sound = sampler_.loadSound(fileName, kSamplerPolyphony))
        slot = std::move(*sound);
    else
        DevLog::write(std::string(kErrorWithSampler) + " " + sound.error().localizedDescription);
    if (slot) sampler_.play(*slot);
}

void SamplePlayer::playAVSoundWithFileName(const std::string& name, const std::string& type) {
    const std::string fileName = name + "." + type;
    if (!sampler_.resolve(fileName)) return;
    // A session failure is only logged; the player is still made and played.
    if (Status session = activateMixingPlaybackSession(); !session)
        DevLog::write(session.error().localizedDescription);
    auto& slot = players_[std::size_t(nextSlot())];
    if (auto player = AudioFilePlayer::create(sampler_, fileName)) {
        slot = std::move(*player);
        slot->play();
    } else {
        DevLog::write(player.error().localizedDescription);
    }
    addListeners();
}

void SamplePlayer::appDidEnterBackground() {
    pauseAllPlayers();
}

void SamplePlayer::pauseAllPlayers() {
    for (auto& player : players_)
        if (player) player->pause();
    if (tapTempoPlayer_) tapTempoPlayer_->pause();
    if (tapTempoPlayer2_) tapTempoPlayer2_->pause();
    for (auto& sound : triggered_)
        if (sound) sampler_.stop(*sound);
    if (tapTempoSound_) sampler_.stop(*tapTempoSound_);
    DevLog::write("Suspending the sampler");
    // Sounds are stopped before the sampler is suspended, and `checkSamplerIsActive` resumes it
    // before the next sampler play.
    sampler_.suspend();
    if (Preferences::shared().logAudioUnitState()) AudioErrorReporter::writeToDiagnosticsLog(kSamplerStopped);
}

void SamplePlayer::checkSamplerIsActive() {
    if (!sampler_.isSuspended()) return;
    DevLog::write("Resuming the sampler");
    sampler_.resume();
}

// Registers the background observer only once, however often it is called.
void SamplePlayer::addListeners() {
    if (listening_) return;
    listening_ = true;
    backgroundObserver_ = observe(kUIApplicationDidEnterBackgroundNotification,
                                  [this](const Notification&) { appDidEnterBackground(); });
}

void SamplePlayer::activateAudioSession() {
    (void)AudioSession::sharedInstance().setActive(true);
}

void SamplePlayer::deactivateAudioSession() {
    DevLog::write(kDeactivatingAudioSession);
    (void)AudioSession::sharedInstance().setActive(false);
}

void SamplePlayer::deactivateAudioSessionIfInBackground() {
    // Only the background state deactivates the session; any other state leaves it as it is.
    if (ApplicationLifeCycle::state() == ApplicationState::Background) deactivateAudioSession();
}

}  // namespace tickora::engine
