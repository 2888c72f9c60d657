// Where the sample loader puts the sounds it finds: one call per file, in load
// order, with the sound's index in its bank and where its frames come from when
// first needed. A file that is missing or cannot be decoded still takes its
// index, with no source (silence), so no later index shifts and stored presets
// keep their sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SampleSource.h"
#include "sounds/SpecialBanks.h"

namespace tickora::sounds {

class SampleSink {
  public:
    virtual ~SampleSink() = default;
    // The sound's source of mono 16-bit frames at 44,100 Hz; null for silence.
    virtual void appendSample(SampleBankId bank, std::size_t index,
                              std::unique_ptr<const engine::SampleSource> source) = 0;
    // Catalogue sounds that cut their predecessor (hi-hats).
    virtual void setMonophonicHihatIndexes(const std::vector<std::int64_t>& indexes) = 0;
    // Konnakol entries whose voices may overlap; every other syllable is monophonic.
    virtual void setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>& indexes) = 0;
};

}  // namespace tickora::sounds
