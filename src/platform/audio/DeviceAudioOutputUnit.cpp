// The device backend over PortAudio: whatever host the system has (ALSA,
// PulseAudio, PipeWire, JACK) pulls the render callback on its real-time thread.
#include <portaudio.h>

#include <mutex>

#include "platform/audio/AudioOutputUnit.h"

namespace tickora {

namespace {

// PortAudio is initialised once per process and kept; terminating it while
// another unit is open would close that unit's stream under it.
PaError initialisePortAudio() {
    static std::once_flag once;
    static PaError status = paNoError;
    std::call_once(once, [] { status = Pa_Initialize(); });
    return status;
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
    ~DeviceAudioOutputUnit() override {
        if (stream_) {
            Pa_StopStream(stream_);
            Pa_CloseStream(stream_);
        }
    }

    Status open(PaDeviceIndex device) {
        PaStreamParameters out{};
        out.device = device;
        out.channelCount = static_cast<int>(kOutputChannels);
        out.sampleFormat = paFloat32;  // interleaved
        out.suggestedLatency = Pa_GetDeviceInfo(device)->defaultLowOutputLatency;
        const PaError status =
            Pa_OpenStream(&stream_, nullptr, &out, kOutputSampleRate, paFramesPerBufferUnspecified, paNoFlag,
                          &DeviceAudioOutputUnit::pull, this);
        if (status != paNoError) {
            stream_ = nullptr;
            return audioOutputError(isFormatStatus(status) ? kErrorSettingStreamFormat : kErrorCreatingUnit,
                                    status, Pa_GetErrorText(status));
        }
        return {};
    }

    Status start() override {
        if (Pa_IsStreamActive(stream_) == 1) return {};
        const PaError status = Pa_StartStream(stream_);
        if (status != paNoError) return audioOutputError(kErrorStartingUnit, status, Pa_GetErrorText(status));
        return {};
    }

    Status stop() override {
        if (Pa_IsStreamStopped(stream_) == 1) return {};
        const PaError status = Pa_StopStream(stream_);
        if (status != paNoError) return audioOutputError(kErrorStoppingUnit, status, Pa_GetErrorText(status));
        return {};
    }

    bool isRunning() const override { return Pa_IsStreamActive(stream_) == 1; }

  private:
    static int pull(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void* self) {
        static_cast<DeviceAudioOutputUnit*>(self)->render(static_cast<float*>(output),
                                                          static_cast<std::uint32_t>(frames));
        return paContinue;
    }

    PaStream* stream_ = nullptr;
};

}  // namespace

Result<std::unique_ptr<AudioOutputUnit>> AudioOutputUnit::openDevice(const std::string& deviceName) {
    if (const PaError status = initialisePortAudio(); status != paNoError)
        return audioOutputError(kCantFindDefaultOutput, 0, Pa_GetErrorText(status));
    const PaDeviceIndex device = findOutputDevice(deviceName);
    if (device == paNoDevice || device < 0) return audioOutputError(kCantFindDefaultOutput, 0);
    auto unit = std::make_unique<DeviceAudioOutputUnit>();
    if (Status opened = unit->open(device); !opened) return opened.error();
    return std::unique_ptr<AudioOutputUnit>(std::move(unit));
}

std::vector<std::string> AudioOutputUnit::outputDeviceNames() {
    std::vector<std::string> names;
    if (initialisePortAudio() != paNoError) return names;
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && info->maxOutputChannels > 0 && info->name) names.emplace_back(info->name);
    }
    return names;
}

}  // namespace tickora
