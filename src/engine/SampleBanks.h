// The thirteen process-wide sample banks: the sound catalogue (by sound index)
// and the sources of the record's twelve fixed banks. They are filled once at
// audio set-up, before anything plays, and live as long as the process; the audio
// thread only reads them.
#pragma once

#include <bitset>
#include <memory>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/SampleBuffer.h"

namespace tickora::engine {

class SampleBank {
  public:
    // Appends a decoded sound; its position is its index in the bank.
    void append(std::vector<SampleFrame> frames) {
        samples_.push_back(std::make_unique<OwnedSample>(std::move(frames)));
    }
    std::size_t size() const { return samples_.size(); }
    // Null past the end: a missing sound plays as silence.
    const SampleBuffer* at(std::size_t i) const {
        return i < samples_.size() ? &samples_[i]->buffer() : nullptr;
    }

  private:
    std::vector<std::unique_ptr<OwnedSample>> samples_;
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
};

}  // namespace tickora::engine
