// Rendering with the generated samples and reading the render: where each sound
// starts, and where the exact grid puts a note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/SampleBanks.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"
#include "sounds/SoundDetailsWrapper.h"
#include "store/StoreServices.h"

namespace tickora::testing {

// A click of the sample set with a clean start.
inline constexpr std::int64_t kClickSoundIndex = 205;
inline constexpr double kFramesPerMinute = 60.0 * 44100.0;  // frames per beat = 2,646,000 / BPM

// The first frame of every sound in one channel: the first frame that is not
// silent after at least 50 ms of silence. The samples end in true silence, so the
// frame does not depend on how loud the sound is.
inline std::vector<std::int64_t> onsetsIn(const std::vector<float>& stereo, int channel) {
    std::vector<std::int64_t> out;
    std::size_t quiet = 44100;
    for (std::size_t k = 0; 2 * k + 1 < stereo.size(); ++k) {
        const bool loud = stereo[2 * k + std::size_t(channel)] != 0.0f;
        if (loud && quiet > 2205) out.push_back(std::int64_t(k));
        quiet = loud ? 0 : quiet + 1;
    }
    return out;
}

// Decodes the generated sample set into the banks, and lets the store's lines
// read the catalogue's sound details, as the application does at launch.
inline void loadGeneratedSamples(engine::SampleBanks& banks) {
    sounds::EngineSampleBanksSink sink(banks);
    sounds::SampleLoader(sink).loadAllSamples();
    StoreServices services;
    services.detailsOfSoundIndex = [](std::int64_t i) {
        return sounds::SoundDetailsWrapper::getDetailsOfSoundIndex(static_cast<int>(i));
    };
    StoreServices::install(services);
}

// Where a note `beats` after the start sounds at a tempo, on the exact grid.
inline double frameOf(double beats, double bpm) {
    return beats * kFramesPerMinute / bpm;
}

}  // namespace tickora::testing
