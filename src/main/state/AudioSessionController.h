// Readying the audio at launch, and the audio's answers to the world outside the
// program: the session's mixing with other programs, the tuner taking the
// microphone, phone calls, the program going to the background and back, a
// change of the output route, and the output device failing or going away.
//
// The set-up runs once, answering "kNC_SetUpToneUnit": the session, the output
// unit, the samples (decoded by the sound catalogue off the main thread and
// handed over when complete) and the start of the unit. A machine without a
// sound device plays on a paced silent output, so the beat, the counts and the
// practice log behave as with sound; the user hears of it once, on the first
// such start, and later starts leave a line in the developer log. A device
// that fails later is replaced by the default one, or by the silent output
// until a device is there again, and what played plays on.
// Main thread; the calls that may come from elsewhere move themselves there.
#pragma once

#include <functional>
#include <memory>

#include "engine/SampleBanks.h"
#include "main/state/MainViewContext.h"
#include "platform/Error.h"
#include "platform/audio/AudioOutputUnit.h"
#include "preferences/PreferenceNotifications.h"

namespace tickora {

class OutputUnitTransport;
class TimingAndRepeats;
class Transport;

inline constexpr const char* kNC_SetUpToneUnit = "kNC_SetUpToneUnit";
inline constexpr const char* kAudioSession_willLoadTuner = "kAudioSession_willLoadTuner";
inline constexpr const char* kAudioSession_didDismissTuner = "kAudioSession_didDismissTuner";

inline constexpr const char* kAudioSessionErrorTitle = "Error";
inline constexpr std::int64_t kTunerPage = 13;
// Set once the user was told that the program plays without a sound device;
// cleared when a device opens, so losing one again is told again.
inline constexpr const char* kDefault_noSoundDeviceReported = "noSoundDeviceReported";
// What the "Audio Error" alert adds when the program plays on without sound.
inline constexpr const char* kPlayingWithoutSoundNote =
    "Tickora keeps time without sound: the beat, the counts and the practice log go on, and a sound "
    "device connected later is used.";

// How the samples reach the engine: the sound catalogue (a subsystem above this
// one) decodes them and calls `done` on the main queue with the banks, which it
// keeps for the life of the process.
class SampleLoading {
  public:
    virtual ~SampleLoading() = default;
    virtual void loadAllSamples(std::function<void(const engine::SampleBanks&)> done) = 0;
};

class AudioSessionController {
  public:
    using OpenOutputUnit = std::function<Result<std::unique_ptr<AudioOutputUnit>>()>;
    // How often a device is looked for while the silent output plays. Not while
    // playing: restarting the sound system holds the main thread up.
    static constexpr double kReopenRetrySeconds = 2.0;
    static constexpr double kReturnedFromBackgroundDelay = 0.1;

    AudioSessionController(MainViewContext& context, Transport& transport, OutputUnitTransport& output,
                           TimingAndRepeats& timing);
    ~AudioSessionController();

    void setSampleLoading(SampleLoading* loading) { sampleLoading_ = loading; }
    // Opens the output unit; by default the system's default device.
    void setOutputUnitOpener(OpenOutputUnit open) { openUnit_ = std::move(open); }

    void initializeAudioAndSamples();
    bool didSetUp() const { return setUp_; }
    void configureAudioSession();
    void audioSessionEnableRecord();
    void willLoadTuner();
    void didDismissTuner();
    void showTuner();
    // Whether the silent output stands in for a device.
    bool isPlayingWithoutDevice() const { return withoutDevice_; }

    // A phone call as the call observer reports it. No Linux desktop reports
    // calls; the answers stay for a bridge that may.
    struct Call {
        bool outgoing = false;
        bool connected = false;
        bool onHold = false;
        bool ended = false;
    };
    void callObserverCallChanged(const Call& call);

    // The application delegate: the program went to the background, or came back.
    void stopAudioUnitIfNotPlaying();
    void tickoraReturnedFromBackground();

    // The output unit's stream ended by itself (any thread).
    void outputUnitFailed(const Error& error);

  private:
    bool createToneUnit();
    void installOutputUnit(std::unique_ptr<AudioOutputUnit> unit);
    void replaceFailedOutputUnit(const Error& error);
    void reopenOutputUnit();
    void playWithoutDevice(const Error& error);
    void reportNoDevice(const Error& error);
    void showSessionErrorAlert(const std::string& text);

    MainViewContext& c_;
    Transport& transport_;
    OutputUnitTransport& output_;
    TimingAndRepeats& timing_;
    SampleLoading* sampleLoading_ = nullptr;
    OpenOutputUnit openUnit_;
    bool setUp_ = false;
    bool sessionStored_ = false;
    bool reopening_ = false;
    bool restartAfterReopen_ = false;
    bool withoutDevice_ = false;
    bool pausedByCall_ = false;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
