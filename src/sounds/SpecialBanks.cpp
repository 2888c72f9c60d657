/*
 * Lists the files of each special sample bank and the order in which the loader takes those banks.
 * The advance, count and cue voice banks come from fixed literals. The bass, keys, konnakol and
 * static count banks are built from MelodicSounds tables, and the melodic banks pick short or long
 * files by a flag. The two ordered lists split the twelve special banks around catalogue index 0,
 * and each bank appears in exactly one of them.
 */
#include "sounds/SpecialBanks.h"

#include "sounds/MelodicSounds.h"

namespace tickora::sounds {

namespace {

// Reads the file stem from entry[0] and the display name from entry[1], appending the suffix to
// the stem. For example, suffix "B" turns stem S into "SB". Each file gets sort order 3, and
// spoken sets whether the voice loader is used.
std::vector<BankFile> fromTable(const std::vector<SoundEntry>& table, SC_ category, const std::string& suffix,
                                bool spoken) {
    std::vector<BankFile> files;
    for (const auto& entry : table) files.push_back({entry[0] + suffix, entry[1], category, 3, spoken});
    return files;
}

// Takes entry[0] when long sounds are disabled and entry[2] otherwise, so each table row needs
// three fields. These files are never spoken.
std::vector<BankFile> melodic(const std::vector<SoundEntry>& table, SC_ category, bool longSoundsDisabled) {
    std::vector<BankFile> files;
    for (const auto& entry : table)
        files.push_back({longSoundsDisabled ? entry[0] : entry[2], entry[1], category, 3});
    return files;
}

}  // namespace

std::vector<BankFile> specialBankFiles(SampleBankId bank, bool longSoundsDisabled) {
    const auto& tables = MelodicSounds::shared();
    switch (bank) {
        case SampleBankId::advanceSoundBank:
            // Sort order is 0, and the display names are not meant for the catalogue.
            return {{"autoAdvanceBell2", "Shouldn't show up", SC_VoiceAuto, 0},
                    {"frickin_amazing", "Shouldn't show up", SC_VoiceAuto, 0}};
        case SampleBankId::countNumberBank: {
            std::vector<BankFile> files;
            // Twenty spoken count files, "voice_1" through "voice_20", shown as "Voice 1" through
            // "Voice 20".
            for (int n = 1; n <= 20; ++n)
                files.push_back(
                    {"voice_" + std::to_string(n), "Voice " + std::to_string(n), SC_VoiceAuto, 0, true});
            return files;
        }
        case SampleBankId::partialVoiceBank:
            return {{"voice_e", "Voice e", SC_VoiceAuto, 0, true},
                    {"voice_+", "Voice and", SC_VoiceAuto, 0, true},
                    {"voice_a", "Voice a", SC_VoiceAuto, 0, true}};
        case SampleBankId::andAVoiceBank:
            return {{"voice_+", "Voice and", SC_VoiceAuto, 0, true},
                    {"voice_a", "Voice a", SC_VoiceAuto, 0, true}};
        case SampleBankId::tripletVoiceBank:
            return {{"voice_trip", "Voice Trip", SC_VoiceAuto, 0, true},
                    {"voice_let", "Voice Let", SC_VoiceAuto, 0, true}};
        case SampleBankId::cueVoiceBank:
            // Unlike the other voice banks, the cue files keep the default spoken flag of false
            // and take sort order 3.
            return {{"voice_ready", "Voice Ready", SC_VoiceAuto, 3},
                    {"voice_and", "Voice And", SC_VoiceAuto, 3}};
        case SampleBankId::bassBank:
            return melodic(tables.arrayOfBassFilesAndNames, SC_Bass, longSoundsDisabled);
        case SampleBankId::keysBank:
            return melodic(tables.arrayOfKeysFilesAndNames, SC_Keys, longSoundsDisabled);
        case SampleBankId::konnakolBank:
            return fromTable(tables.arrayOfKonnakolFilesAndNames, SC_Konnakol, "", false);
        case SampleBankId::konnakolDrumBank1:
            // All three konnakol banks share one table and differ only by the suffix added to the
            // stem: none, "B" or "T".
            return fromTable(tables.arrayOfKonnakolFilesAndNames, SC_Konnakol, "B", false);
        case SampleBankId::konnakolDrumBank2:
            return fromTable(tables.arrayOfKonnakolFilesAndNames, SC_Konnakol, "T", false);
        case SampleBankId::staticVoiceCountBank:
            return fromTable(tables.arrayOfStaticVoiceCountFilesAndNames, SC_VoiceNumbers, "", true);
        case SampleBankId::mainSoundBank:
            // The catalogue bank has no fixed file list and falls through to the empty result.
            break;
    }
    return {};
}

// These five voice banks load before catalogue index 0.
const std::vector<SampleBankId>& banksLoadedBeforeCatalogueStart() {
    static const std::vector<SampleBankId> banks = {
        SampleBankId::advanceSoundBank, SampleBankId::countNumberBank, SampleBankId::partialVoiceBank,
        SampleBankId::andAVoiceBank, SampleBankId::tripletVoiceBank};
    return banks;
}

// The remaining seven banks load after catalogue index 0; together with the list above they cover
// every bank except mainSoundBank.
const std::vector<SampleBankId>& banksLoadedAfterCatalogueStart() {
    static const std::vector<SampleBankId> banks = {
        SampleBankId::cueVoiceBank,      SampleBankId::bassBank,          SampleBankId::konnakolBank,
        SampleBankId::konnakolDrumBank1, SampleBankId::konnakolDrumBank2, SampleBankId::staticVoiceCountBank,
        SampleBankId::keysBank};
    return banks;
}

}  // namespace tickora::sounds
