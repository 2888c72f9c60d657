// The thirteen process-wide sample banks: the sound catalogue (by sound index)
// and the sources of the record's twelve fixed banks. Their entries are laid
// out once, before the engine is given them, and live as long as the process.
//
// An entry is decoded when first needed, not when laid out: the catalogue holds
// five hundred sounds and the bass and keys banks long notes, of which a preset
// plays a handful. Whoever hands the engine a sound asks for it with `require`
// first, on the main thread or a worker; the audio thread only reads with `at`,
// which never waits, decodes or allocates. A decoded entry stays for the life
// of the banks, so a pointer the engine holds never dangles.
#pragma once

#include <atomic>
#include <bitset>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/Relaxed.h"
#include "engine/SampleBuffer.h"
#include "engine/SampleSource.h"

namespace tickora::engine {

class SampleBank {
  public:
    SampleBank();
    ~SampleBank();
    SampleBank(const SampleBank&) = delete;
    SampleBank& operator=(const SampleBank&) = delete;

    // Appends a decoded sound; its position is its index in the bank.
    void append(std::vector<SampleFrame> frames);
    // Appends a sound decoded from `source` when first required.
    void appendOnDemand(std::unique_ptr<const SampleSource> source);
    std::size_t size() const { return entries_.size(); }

    // The decoded sound; null past the end and while not yet decoded, either
    // of which plays as silence. Any thread: one atomic read.
    const SampleBuffer* at(std::size_t i) const {
        return i < entries_.size() ? entries_[i]->sample.get() : nullptr;
    }
    // The sound, decoded now if it was not yet (a sound that cannot be read
    // becomes an empty one, tried once). Null only past the end. Never on the
    // audio thread: it may read a file and waits for a decode of another thread.
    const SampleBuffer* require(std::size_t i) const;
    // Frames decoded so far, over the whole bank.
    std::size_t framesDecoded() const { return framesDecoded_.load(std::memory_order_relaxed); }

  private:
    struct Entry {
        Published<SampleBuffer> sample;
        std::unique_ptr<const SampleSource> source;
        std::unique_ptr<OwnedSample> decoded;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    // Taken only by `require`: a decode happens once however many threads ask.
    mutable std::mutex decoding_;
    mutable std::atomic<std::size_t> framesDecoded_{0};
};

struct SampleBanks {
    SampleBank mainSoundBank;
    SampleBank advanceSoundBank;
    SampleBank keysBank;
    SampleBank bassBank;
    SampleBank staticVoiceCountBank;
    SampleBank konnakolBank;
    SampleBank konnakolDrumBank1;
    SampleBank konnakolDrumBank2;
    SampleBank countNumberBank;
    SampleBank partialVoiceBank;
    SampleBank andAVoiceBank;
    SampleBank tripletVoiceBank;
    SampleBank cueVoiceBank;

    // Catalogue sounds that cut their predecessor (hi-hats), by sound index.
    std::bitset<kMaxSoundIndex + 1> monophonicHihatIndexes;
    // Konnakol syllables that may overlap; every other syllable is monophonic.
    std::bitset<kKonnakolBankSize> polyphonicKonnakolIndexes;

    // Decodes the sounds the callback picks by itself, whatever line plays:
    // count-in and counting voices, cues, the advance sound and the rest
    // group's silent stroke. Under a megabyte; a worker does it while loading.
    void requireSoundsTheCallbackChooses() const;
};

}  // namespace tickora::engine
