/*
 * Holds each bank's sounds as entries whose decoded record is published through an atomic pointer.
 * An entry is either decoded when appended, or keeps a source that `require` decodes on first
 * request. Only after that does `at` on the audio thread find it.
 */
#include "engine/SampleBanks.h"

namespace tickora::engine {

SampleBank::SampleBank() = default;
SampleBank::~SampleBank() = default;

void SampleBank::append(std::vector<SampleFrame> frames) {
    auto entry = std::make_unique<Entry>();
    framesDecoded_ += frames.size();
    entry->decoded = std::make_unique<OwnedSample>(std::move(frames));
    entry->sample.publish(&entry->decoded->buffer());
    entries_.push_back(std::move(entry));
}

void SampleBank::appendOnDemand(std::unique_ptr<const SampleSource> source) {
    auto entry = std::make_unique<Entry>();
    entry->source = std::move(source);
    entries_.push_back(std::move(entry));
}

// Checks, then locks and checks again, so threads racing on one entry decode it once. A missing
// source gives an empty sound that is published and never retried.
const SampleBuffer* SampleBank::require(std::size_t i) const {
    if (i >= entries_.size()) return nullptr;
    Entry& entry = *entries_[i];
    if (const SampleBuffer* ready = entry.sample.get()) return ready;
    std::lock_guard lock(decoding_);
    if (const SampleBuffer* ready = entry.sample.get()) return ready;
    std::vector<SampleFrame> frames = entry.source ? entry.source->decode() : std::vector<SampleFrame>{};
    framesDecoded_ += frames.size();
    entry.decoded = std::make_unique<OwnedSample>(std::move(frames));
    entry.source.reset();
    // Complete before it is seen: the audio thread reads the record whole.
    entry.sample.publish(&entry.decoded->buffer());
    return entry.sample.get();
}

// Requires every entry of six banks, plus one konnakol entry.
void SampleBanks::requireSoundsTheCallbackChooses() const {
    for (const SampleBank* bank : {&advanceSoundBank, &countNumberBank, &partialVoiceBank, &andAVoiceBank,
                                   &tripletVoiceBank, &cueVoiceBank})
        for (std::size_t i = 0; i < bank->size(); ++i) bank->require(i);
    konnakolBank.require(kRestCutKonnakolEntry);
}

}  // namespace tickora::engine
