/*
 * Builds the shared MelodicSounds tables once. Voice counts and konnakol are copied from the fixed
 * tables here, and the keys and bass entries are generated for each of the 72 notes by
 * soundArrayInfoForInstrument. fileNameWithPreferredLanguageAppliedTo reads the voice-count
 * language setting and takes the suffixed file name only when that file exists.
 */
#include "sounds/MelodicSounds.h"

#include <cstdio>

#include "sounds/SoundFiles.h"
#include "sounds/SoundsDefaults.h"

namespace tickora::sounds {

namespace {

const std::vector<SoundEntry>& voiceCountTable() {
    // 26 entries: counts 1 to 12, then the syllables and a silence, then 13 to 20.
    // Single-character third texts are padded with a space to two characters.
    static const std::vector<SoundEntry> table = {
        {"voice_1", "1", "1 "},          {"voice_2", "2", "2 "},     {"voice_3", "3", "3 "},
        {"voice_4", "4", "4 "},          {"voice_5", "5", "5 "},     {"voice_6", "6", "6 "},
        {"voice_7", "7", "7 "},          {"voice_8", "8", "8 "},     {"voice_9", "9", "9 "},
        {"voice_10", "10", "10"},        {"voice_11", "11", "11"},   {"voice_12", "12", "12"},
        {"voice_e", "e", "e "},          {"voice_+", "+", "+ "},     {"voice_a", "a", "a "},
        {"Konnakol_Silence", "_", "_ "}, {"voice_let", "let", "l "}, {"voice_trip", "trip", "t "},
        {"voice_13", "13", "13"},        {"voice_14", "14", "14"},   {"voice_15", "15", "15"},
        {"voice_16", "16", "16"},        {"voice_17", "17", "17"},   {"voice_18", "18", "18"},
        {"voice_19", "19", "19"},        {"voice_20", "20", "20"},
    };
    return table;
}

const std::vector<SoundEntry>& konnakolTable() {
    // Even indexes are syllables; the odd index after each is its long form or a placeholder.
    static const std::string kPlaceholder = "Konnakol_Placeholder_long";
    // Entries are vectors, so the two silence entries marked polyphonic have four strings and the
    // rest three; reading a fourth element needs a size check.
    static const std::vector<SoundEntry> table = {
        {"Konnakol_Tha", "Tha", "Ţā"},
        {"Konnakol_Tha_long", "Tha_", "Ţã"},
        {"Konnakol_Ta", "Ta", "ta"},
        {kPlaceholder, "Ta!!", "!!"},
        {"Konnakol_Ti", "Ti", "Ţi"},
        {kPlaceholder, "Ti!!", "!!"},
        {"Konnakol_Ke", "Ke", "Ke"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ka", "Ka", "Ka"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ki", "Ki", "Ki"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ku", "Ku", "Ku"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Dha", "Dha", "Ďā"},
        {"Konnakol_Dha_long", "Dha_", "Ďã"},
        {"Konnakol_Dhin", "Dhin", "Ďn"},
        {"Konnakol_Dhin_long", "Dhin_", "Ďñ"},
        {"Konnakol_Dum", "Dum", "Ďm"},
        {"Konnakol_Dum_long", "Dum_", "Ďµ"},
        {"Konnakol_Do", "Do", "Ďo"},
        {"Konnakol_Do_long", "Do_", "Ďõ"},
        {"Konnakol_Da", "Da", "Ďa"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Di", "Di", "Ďi"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Re", "Re", "Re"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ra", "Ra", "Ra"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ri", "Ri", "Ri"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Ghe", "Ghe", "Ĝe"},
        {"Konnakol_Ghe_long", "Ghe_", "Ĝ¼"},
        {"Konnakol_Me", "Me", "Ńe"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Mi", "Mi", "Ńi"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Na", "Na", "Ņa"},
        {"Konnakol_Na_long", "Na_", "Ņã"},
        {"Konnakol_No", "No", "Ņo"},
        {"Konnakol_No_long", "No_", "Ņõ"},
        {"Konnakol_Nam", "Nam", "Ņ¶"},
        {"Konnakol_Nam_long", "Nam_", "Ņµ"},
        {"Konnakol_Ju", "Ju", "Ĵu"},
        {"Konnakol_Ju_long", "Ju_", "Ĵ¾"},
        {"Konnakol_Jam", "Jam", "Ĵm"},
        {"Konnakol_Jam_long", "Jam_", "Ĵ¶"},
        {"Konnakol_Thom", "Tom", "Ţ¶"},
        {"Konnakol_Thom_long", "Tom_", "Ţµ"},
        {"Konnakol_X", " x ", "x "},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Silence", " . ", ". ", MelodicSounds::kPolyphonicMark},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Silence", "  ", "_ ", MelodicSounds::kPolyphonicMark},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_A", "a", "a "},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_E", "e", "e "},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_I", "i", "i "},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_O", "o", "o "},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_In", "in", "in"},
        {kPlaceholder, "Ke!!", "!!"},
        {"Konnakol_Te", "Te", "Ţe"},
        {"Konnakol_Te_long", "Te_", "Ţ¼"},
        {"Konnakol_Ne", "Ne", "Ņe"},
        {"Konnakol_Ne_long", "Ne_", "Ņ¼"},
    };
    return table;
}

}  // namespace

const MelodicSounds& MelodicSounds::shared() {
    // Allocated once and never deleted, so it outlives other statics; C++ makes the first
    // initialisation thread-safe.
    static const MelodicSounds* instance = new MelodicSounds();
    return *instance;
}

MelodicSounds::MelodicSounds()
    : arrayOfStaticVoiceCountFilesAndNames(voiceCountTable()), arrayOfKonnakolFilesAndNames(konnakolTable()) {
    // Each pass appends one keys and one bass entry, so both tables share index b from 0 to 71.
    for (std::size_t b = 0; b < kMelodicNoteCount; ++b) {
        arrayOfKeysFilesAndNames.push_back(soundArrayInfoForInstrument("Keys", "keys_", b));
        arrayOfBassFilesAndNames.push_back(soundArrayInfoForInstrument("Bass", "bass_", b));
    }
}

const std::array<const char*, 12>& MelodicSounds::DefinedNoteNames() {
    static const std::array<const char*, 12> names = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                      "F#", "G ", "G#", "A ", "A#", "B "};
    return names;
}

SoundEntry MelodicSounds::soundArrayInfoForInstrument(const std::string& instrument,
                                                      const std::string& coreString, std::size_t index) {
    char padded[24];
    // Two digits with a leading zero: index 0 gives "01", index 71 gives "72".
    std::snprintf(padded, sizeof padded, "%02zu", index + 1);
    char number[48];
    std::snprintf(number, sizeof number, "{%zu}", index + 1);
    std::string name = number;
    // For example, "Keys" at index 13 gives "{14}Keys C#1": 13 % 12 = 1 picks "C#" and 13 / 12 = 1
    // is the octave. Index 0 gives "{1}Keys C 0".
    name.append(instrument)
        .append(" ")
        .append(DefinedNoteNames()[index % 12])
        .append(std::to_string(index / 12));
    // For example, core "keys_" at index 0 gives "keys_01" and "keys_long_01".
    return {coreString + padded, name, coreString + "long_" + padded};
}

std::string MelodicSounds::fileNameWithPreferredLanguageAppliedTo(const std::string& fileName) {
    Value language = soundsDefaults()->objectForKey(kVoiceCountLanguageKey);
    // A value that is not a string gives null, which, like an empty suffix, leaves the name
    // unchanged.
    const std::string* suffix = language.asString();
    if (!suffix || suffix->empty()) return fileName;
    std::string variant = fileName + *suffix;
    // Falls back to the plain name when no suffixed file is present.
    return soundFileExists(variant) ? variant : fileName;
}

}  // namespace tickora::sounds
