/*
 * Puts each loaded sample into the engine's SampleBanks. bankFor maps a SampleBankId to the
 * matching bank field. appendSample adds either an on-demand source or an empty entry to that
 * bank. The two index setters rebuild their bit sets from lists.
 */
#include "sounds/EngineSampleBanksSink.h"

#include <cassert>

namespace tickora::sounds {

engine::SampleBank& EngineSampleBanksSink::bankFor(engine::SampleBanks& banks, SampleBankId bank) {
    switch (bank) {
        case SampleBankId::mainSoundBank:
            return banks.mainSoundBank;
        case SampleBankId::advanceSoundBank:
            return banks.advanceSoundBank;
        case SampleBankId::countNumberBank:
            return banks.countNumberBank;
        case SampleBankId::partialVoiceBank:
            return banks.partialVoiceBank;
        case SampleBankId::andAVoiceBank:
            return banks.andAVoiceBank;
        case SampleBankId::tripletVoiceBank:
            return banks.tripletVoiceBank;
        case SampleBankId::cueVoiceBank:
            return banks.cueVoiceBank;
        case SampleBankId::bassBank:
            return banks.bassBank;
        case SampleBankId::konnakolBank:
            return banks.konnakolBank;
        case SampleBankId::konnakolDrumBank1:
            return banks.konnakolDrumBank1;
        case SampleBankId::konnakolDrumBank2:
            return banks.konnakolDrumBank2;
        case SampleBankId::staticVoiceCountBank:
            return banks.staticVoiceCountBank;
        case SampleBankId::keysBank:
            return banks.keysBank;
    }
    // Reached only for a value outside the enumerators, which then lands in the main bank.
    return banks.mainSoundBank;
}

void EngineSampleBanksSink::appendSample(SampleBankId bank, std::size_t index,
                                         std::unique_ptr<const engine::SampleSource> source) {
    auto& target = bankFor(banks_, bank);
    // Checked only in debug builds: index must equal the bank's current size, so each bank must be
    // filled 0, 1, 2 … with no gaps.
    assert(target.size() == index);
    (void)index;  // the engine's banks are positional: the loader appends in index order
    // A missing source still takes its slot as an empty entry, so later indexes stay aligned.
    if (source)
        target.appendOnDemand(std::move(source));
    else
        target.append({});
}

void EngineSampleBanksSink::setMonophonicHihatIndexes(const std::vector<std::int64_t>& indexes) {
    // Cleared first, so each call replaces the set. For example, {-1, 3, 3, size} sets only bit 3,
    // because negatives and indexes past the end are skipped.
    banks_.monophonicHihatIndexes.reset();
    for (auto i : indexes)
        if (i >= 0 && static_cast<std::size_t>(i) < banks_.monophonicHihatIndexes.size())
            banks_.monophonicHihatIndexes.set(static_cast<std::size_t>(i));
}

void EngineSampleBanksSink::setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>& indexes) {
    // Same rules as the hihat indexes: cleared, then only in-range indexes are set.
    banks_.polyphonicKonnakolIndexes.reset();
    for (auto i : indexes)
        if (i >= 0 && static_cast<std::size_t>(i) < banks_.polyphonicKonnakolIndexes.size())
            banks_.polyphonicKonnakolIndexes.set(static_cast<std::size_t>(i));
}

}  // namespace tickora::sounds
