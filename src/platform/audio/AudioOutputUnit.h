// The output unit: something that pulls interleaved stereo 32-bit float frames at
// 44,100 Hz from one render callback. Two backends share the callback: a sound
// device through PortAudio, and an offline unit that a caller pulls for an exact
// number of frames (tests, benchmarks, machines without a sound card).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

inline constexpr double kOutputSampleRate = 44100.0;
inline constexpr std::uint32_t kOutputChannels = 2;

inline constexpr const char* kAudioOutputErrorDomain = "AudioOutputUnit";
// What the user reads when the unit cannot be set up. The error's code is the
// backend's status (0 when there is none to show).
inline constexpr const char* kCantFindDefaultOutput = "Can't find default output";
inline constexpr const char* kErrorCreatingUnit = "Error creating unit";
inline constexpr const char* kErrorSettingStreamFormat = "Error setting stream format";
inline constexpr const char* kErrorStartingUnit = "Error starting unit";
inline constexpr const char* kErrorStoppingUnit = "Error stopping unit";
inline constexpr const char* kOutputDeviceLost = "Output device lost";
// userInfo key holding the backend's own description of a status.
inline constexpr const char* kAudioOutputDetailKey = "detail";

// Fills frameCount × channels interleaved floats, left sample first. Runs on the
// real-time thread of the device, or on the caller's thread offline.
using AudioRenderCallback = void (*)(void* context, float* interleaved, std::uint32_t frameCount,
                                     std::uint32_t channels);

class AudioOutputUnit {
  public:
    virtual ~AudioOutputUnit() = default;

    // Opens the output device with this name (empty: the system's default output).
    static Result<std::unique_ptr<AudioOutputUnit>> openDevice(const std::string& deviceName = {});
    // Names of the output devices present now; empty without a sound system.
    static std::vector<std::string> outputDeviceNames();

    // Set while the unit is stopped; the callback is never swapped under a running unit.
    void setRenderCallback(AudioRenderCallback callback, void* context) {
        callback_ = callback;
        context_ = context;
    }

    virtual Status start() = 0;
    virtual Status stop() = 0;
    virtual bool isRunning() const = 0;
    std::uint32_t channelCount() const { return kOutputChannels; }
    // The device's name as the system gives it (empty offline).
    virtual std::string deviceName() const = 0;

    // Whether the callback would only make silence now and raise nothing. Set
    // while stopped, with the callback. An output pulled on the main thread's
    // frames (the silent one) rests while this answers yes, as every wake-up
    // of a still window costs; a device's stream pulls on regardless.
    void setQuietCheck(std::function<bool()> quiet) { quiet_ = std::move(quiet); }
    // Something may sound again (a play starts, a single sound was asked for):
    // a resting output pulls again from now on. Main thread.
    virtual void wake() = 0;

    // Called once when the stream ends without being stopped (the device went
    // away or failed), on the backend's thread, with the error. Set while stopped.
    using StreamEndedHandler = std::function<void(const Error&)>;
    void setStreamEndedHandler(StreamEndedHandler handler) { streamEnded_ = std::move(handler); }

    // Lets the next openDevice see devices plugged in or removed since the sound
    // system was started. Only while no device unit is open; answers whether it did.
    static bool refreshDeviceList();

    // A machine with no sound system at all: openDevice finds no output and no
    // device is listed. Chosen by the tests, and by the user with the
    // environment variable TICKORA_AUDIO_BACKEND=null.
    static void setNullBackend(bool on);
    static bool usesNullBackend();

  protected:
    void render(float* interleaved, std::uint32_t frameCount);
    bool callbackIsQuiet() const { return quiet_ && quiet_(); }
    void streamEnded(const Error& error) {
        if (streamEnded_) streamEnded_(error);
    }

  private:
    AudioRenderCallback callback_ = nullptr;
    void* context_ = nullptr;
    std::function<bool()> quiet_;
    StreamEndedHandler streamEnded_;
};

Error audioOutputError(const char* message, std::int64_t status, const std::string& detail = {});

}  // namespace tickora
