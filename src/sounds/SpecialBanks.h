// The sample banks the loader fills, and the contents of the twelve special
// banks (count voices, cue voices, bass, keys, konnakol and so on), which are
// loaded without catalogue entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sounds/SoundCategory.h"

namespace tickora::sounds {

enum class SampleBankId {
    mainSoundBank,  // the catalogue, by sound index
    advanceSoundBank,
    countNumberBank,
    partialVoiceBank,
    andAVoiceBank,
    tripletVoiceBank,
    cueVoiceBank,
    bassBank,
    konnakolBank,
    konnakolDrumBank1,
    konnakolDrumBank2,
    staticVoiceCountBank,
    keysBank,
};

struct BankFile {
    std::string fileName;
    std::string displayName;
    SC_ category = SC_NotSet;
    std::int64_t sortOrder = 3;
    bool spoken = false;  // loaded through the language-dependent voice loader
};

// The files of a special bank in load order. The bass and keys banks hold the
// long notes unless longSoundsDisabled.
std::vector<BankFile> specialBankFiles(SampleBankId bank, bool longSoundsDisabled);

// The special banks loaded before catalogue index 0, and those loaded after it.
const std::vector<SampleBankId>& banksLoadedBeforeCatalogueStart();
const std::vector<SampleBankId>& banksLoadedAfterCatalogueStart();

}  // namespace tickora::sounds
