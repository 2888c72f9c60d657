// A playable sound of a line role or a bank entry, and the pointer to its samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Relaxed.h"
#include "engine/SampleBuffer.h"

namespace tickora::engine {

struct SoundRecord {
    Relaxed<std::int64_t> soundIndex;  // negative: a spoken count played from a voice bank
    Relaxed<std::int64_t> volume;      // 0-100
    Relaxed<std::int64_t>
        frameCount;                  // length of the sample, for display; the callback uses the sample's own
    Relaxed<std::int64_t> rotation;  // next entry of a rotating voice bank
    Relaxed<std::int64_t> rotationSize;
    Relaxed<std::int64_t> monophonic;  // > 0: a new note cuts the previous one (choke group)
};

using SamplePointer = Published<SampleBuffer>;

// A fixed bank of the record: one sound record and one sample per entry. Sized
// once at construction.
struct SoundBank {
    explicit SoundBank(std::size_t size) : records(size), samples(size) {}
    std::size_t size() const { return records.size(); }
    // The sample of an entry; null outside the bank, which plays as silence.
    const SampleBuffer* sampleAt(std::int64_t entry) const {
        return entry >= 0 && std::size_t(entry) < size() ? samples[std::size_t(entry)].get() : nullptr;
    }

    std::vector<SoundRecord> records;
    std::vector<SamplePointer> samples;
};

}  // namespace tickora::engine
