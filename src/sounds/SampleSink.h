// Where the sample loader puts decoded sounds: one call per file, in load order,
// with the sound's index in its bank. A file that is missing or cannot be
// decoded still takes its index, with no frames (silence), so no later index
// shifts and stored presets keep their sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/SampleBuffer.h"
#include "sounds/SpecialBanks.h"

namespace tickora::sounds {

class SampleSink {
  public:
    virtual ~SampleSink() = default;
    // Mono 16-bit frames at 44,100 Hz; empty for silence.
    virtual void appendSample(SampleBankId bank, std::size_t index,
                              std::vector<engine::SampleFrame> frames) = 0;
    // Catalogue sounds that cut their predecessor (hi-hats).
    virtual void setMonophonicHihatIndexes(const std::vector<std::int64_t>& indexes) = 0;
    // Konnakol entries whose voices may overlap; every other syllable is monophonic.
    virtual void setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>& indexes) = 0;
};

}  // namespace tickora::sounds
