// The device backend over PortAudio: whatever host the system has (ALSA,
// PulseAudio, PipeWire, JACK) pulls the render callback on its real-time thread.
//
// The sound libraries under PortAudio print their own complaints on standard
// error when the machine has no sound card or no JACK server (dozens of lines
// per start). Their error handlers are replaced before PortAudio starts them,
// so a failure reaches the user once, as the error this layer returns.
#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <mutex>

#include "platform/audio/AudioOutputUnit.h"

namespace tickora {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void ignoreJackMessage(const char*) {}

void quietenSoundLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        snd_lib_error_set_handler(&ignoreAlsaMessage);
        jack_set_error_function(&ignoreJackMessage);
        jack_set_info_function(&ignoreJackMessage);
        // Probing for JACK must not start a server of its own.
        setenv("JACK_NO_START_SERVER", "1", 0);
    });
}

// PortAudio is started once and kept while units are open; terminating it
// under an open unit would close that unit's stream. Restarting it (to see the
// devices of now) waits until none is open.
struct PortAudioSystem {
    std::mutex mutex;
    bool initialised = false;
    int openUnits = 0;
};

PortAudioSystem& portAudio() {
    static PortAudioSystem system;
    return system;
}

PaError initialisePortAudioLocked(PortAudioSystem& system) {
    if (system.initialised) return paNoError;
    quietenSoundLibraries();
    const PaError status = Pa_Initialize();
    system.initialised = status == paNoError;
    return status;
}

PaError initialisePortAudio() {
    PortAudioSystem& system = portAudio();
    std::lock_guard lock(system.mutex);
    return initialisePortAudioLocked(system);
}

bool isFormatStatus(PaError status) {
    return status == paInvalidSampleRate || status == paSampleFormatNotSupported ||
           status == paInvalidChannelCount || status == paBadIODeviceCombination;
}

PaDeviceIndex findOutputDevice(const std::string& name) {
    if (name.empty()) return Pa_GetDefaultOutputDevice();
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxOutputChannels > 0 && info->name && name == info->name) return i;
    }
    return paNoDevice;
}

class DeviceAudioOutputUnit : public AudioOutputUnit {
  public:
    DeviceAudioOutputUnit() {
        std::lock_guard lock(portAudio().mutex);
        ++portAudio().openUnits;
    }
    ~DeviceAudioOutputUnit() override {
        stopping_.store(true, std::memory_order_release);
        if (stream_) {
            Pa_StopStream(stream_);
            Pa_CloseStream(stream_);
        }
        std::lock_guard lock(portAudio().mutex);
        --portAudio().openUnits;
    }

    Status open(PaDeviceIndex device) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        if (info && info->name) name_ = info->name;
        PaStreamParameters out{};
        out.device = device;
        out.channelCount = static_cast<int>(kOutputChannels);
        out.sampleFormat = paFloat32;  // interleaved
        out.suggestedLatency = info ? info->defaultLowOutputLatency : 0.05;
        const PaError status =
            Pa_OpenStream(&stream_, nullptr, &out, kOutputSampleRate, paFramesPerBufferUnspecified, paNoFlag,
                          &DeviceAudioOutputUnit::pull, this);
        if (status != paNoError) {
            stream_ = nullptr;
            return audioOutputError(isFormatStatus(status) ? kErrorSettingStreamFormat : kErrorCreatingUnit,
                                    status, Pa_GetErrorText(status));
        }
        Pa_SetStreamFinishedCallback(stream_, &DeviceAudioOutputUnit::finished);
        return {};
    }

    Status start() override {
        if (Pa_IsStreamActive(stream_) == 1) return {};
        stopping_.store(false, std::memory_order_release);
        // A stream that ended by itself must be stopped before it starts again.
        if (Pa_IsStreamStopped(stream_) == 0) Pa_StopStream(stream_);
        const PaError status = Pa_StartStream(stream_);
        if (status != paNoError) return audioOutputError(kErrorStartingUnit, status, Pa_GetErrorText(status));
        return {};
    }

    Status stop() override {
        stopping_.store(true, std::memory_order_release);
        if (Pa_IsStreamStopped(stream_) == 1) return {};
        const PaError status = Pa_StopStream(stream_);
        if (status != paNoError) return audioOutputError(kErrorStoppingUnit, status, Pa_GetErrorText(status));
        return {};
    }

    bool isRunning() const override { return Pa_IsStreamActive(stream_) == 1; }
    // The device's own thread pulls the stream all the time it runs.
    void wake() override {}
    std::string deviceName() const override { return name_; }

  private:
    static int pull(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void* self) {
        static_cast<DeviceAudioOutputUnit*>(self)->render(static_cast<float*>(output),
                                                          static_cast<std::uint32_t>(frames));
        return paContinue;
    }

    // PortAudio's thread, once the stream has become inactive: unless this side
    // stopped it, the device failed or went away.
    static void finished(void* userData) {
        auto* self = static_cast<DeviceAudioOutputUnit*>(userData);
        if (self->stopping_.load(std::memory_order_acquire)) return;
        self->streamEnded(audioOutputError(kOutputDeviceLost, 0, self->name_));
    }

    PaStream* stream_ = nullptr;
    std::string name_;
    std::atomic<bool> stopping_{true};
};

}  // namespace

Result<std::unique_ptr<AudioOutputUnit>> AudioOutputUnit::openDevice(const std::string& deviceName) {
    if (usesNullBackend()) return audioOutputError(kCantFindDefaultOutput, 0);
    if (const PaError status = initialisePortAudio(); status != paNoError)
        return audioOutputError(kCantFindDefaultOutput, 0, Pa_GetErrorText(status));
    const PaDeviceIndex device = findOutputDevice(deviceName);
    if (device == paNoDevice || device < 0) return audioOutputError(kCantFindDefaultOutput, 0);
    auto unit = std::make_unique<DeviceAudioOutputUnit>();
    if (Status opened = unit->open(device); !opened) return opened.error();
    return std::unique_ptr<AudioOutputUnit>(std::move(unit));
}

bool AudioOutputUnit::refreshDeviceList() {
    if (usesNullBackend()) return false;
    PortAudioSystem& system = portAudio();
    std::lock_guard lock(system.mutex);
    if (system.openUnits > 0) return false;
    if (system.initialised) {
        Pa_Terminate();
        system.initialised = false;
    }
    return initialisePortAudioLocked(system) == paNoError;
}

std::vector<std::string> AudioOutputUnit::outputDeviceNames() {
    std::vector<std::string> names;
    if (usesNullBackend() || initialisePortAudio() != paNoError) return names;
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxOutputChannels > 0 && info->name) names.emplace_back(info->name);
    }
    return names;
}

}  // namespace tickora
