/*
 * Works out a sound's SoundDetails from its system index. It tries spoken counts first, then
 * spoken subdivisions, then strokes. Any other index comes back as a plain sound that keeps its
 * own index and the default "!!!" replacement. It also maps a count symbol back to the voice
 * sample that speaks it. The count symbols are shared by spokenCount and that reverse lookup, so
 * their order is count order.
 */
#include "sounds/SoundDetailsWrapper.h"

#include <optional>

#include "sounds/MelodicSounds.h"

namespace tickora::sounds {

// Entry i is the symbol for count i+1, which gives 20 entries for counts 1 to 20.
const std::vector<std::string>& SoundDetailsWrapper::countSymbols() {
    static const std::vector<std::string> symbols = {
        "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ",
        // The sticking font draws the counts 10 to 20 on these code points.
        "\u03FC ", "\u03FD ", "\u03FE ", "\u03FF ", "\u0400 ", "\u0401 ", "\u0402 ", "\u0403 ", "\u0404 ",
        "\u0405 ", "\u0406 "};
    return symbols;
}

// Spaces are trimmed from both ends first, and a blank symbol gives an empty name. For example, "3
// " trims to "3", matches entry 2 and gives "voice_3". Otherwise the first melodic static entry
// whose third field matches and whose first field starts with "voice_" is used.
std::string SoundDetailsWrapper::voiceSampleNameForSymbol(const std::string& symbol) {
    const auto trim = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
        return text;
    };
    const std::string wanted = trim(symbol);
    if (wanted.empty()) return {};
    const auto& counts = countSymbols();
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (trim(counts[i]) == wanted) return "voice_" + std::to_string(i + 1);
    for (const auto& entry : MelodicSounds::shared().arrayOfStaticVoiceCountFilesAndNames)
        if (entry.size() > 2 && trim(entry[2]) == wanted && entry[0].rfind("voice_", 0) == 0) return entry[0];
    return {};
}

namespace {

// The highest number each spoken-count sound speaks.
std::optional<int> spokenCountMaximum(int systemIndex) {
    // For example, 65 gives 71 - 65 = 6.
    if (systemIndex >= 60 && systemIndex <= 69) return 71 - systemIndex;  // 69 counts to 2 … 60 to 11
    if (systemIndex == 0) return 12;
    // For example, 495 gives 15. No index maps above 20, which is the number of count symbols.
    if (systemIndex >= 493 && systemIndex <= 500) return systemIndex - 480;  // 493 to 13 … 500 to 20
    return std::nullopt;
}

SoundDetails spokenCount(int highest) {
    SoundDetails details;
    details.convertedSoundIndex = kConvertedSpokenCounts;
    details.soundName = "Voice 1-" + std::to_string(highest);
    details.maxCountNumber = highest;
    details.isVoiceCount = true;
    const auto& symbols = SoundDetailsWrapper::countSymbols();
    // This takes the first `highest` symbols. Because spokenCountMaximum never returns more than
    // 20, the range stays inside the table.
    details.replacementArray.assign(symbols.begin(), symbols.begin() + highest);
    details.faderLabel = "1-" + std::to_string(highest);
    return details;
}

// Every case is a voice count. 72 keeps the default maximum of 1 and shares the short-subdivision
// code with 71. 74 gets no fader label.
std::optional<SoundDetails> spokenSubdivision(int systemIndex) {
    SoundDetails d;
    d.isVoiceCount = true;
    switch (systemIndex) {
        case 70:
            d.convertedSoundIndex = kConvertedThreeSyllableSubdivision;
            d.soundName = d.faderLabel = "e+a";
            d.maxCountNumber = 3;
            d.replacementArray = {"e ", "+ ", "a "};
            return d;
        case 71:
            d.convertedSoundIndex = kConvertedShortSubdivisions;
            d.soundName = d.faderLabel = "+a";
            d.maxCountNumber = 2;
            d.replacementArray = {"+ ", "a "};
            return d;
        case 72:
            d.convertedSoundIndex = kConvertedShortSubdivisions;
            d.soundName = d.faderLabel = "+";
            d.replacementArray = {"+ "};
            return d;
        case 74:
            d.convertedSoundIndex = kConvertedAutomaticCounting;
            d.soundName = "Auto";
            d.replacementArray = {"Auto "};
            return d;
        case 75:
            d.convertedSoundIndex = kConvertedTripletSyllables;
            d.soundName = "triplet";
            d.maxCountNumber = 2;
            d.replacementArray = {"t ", "l "};
            d.faderLabel = "t/l";
            return d;
        default:
            return std::nullopt;
    }
}

// Removes at most one trailing space.
std::string withoutTrailingBlank(std::string text) {
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A stroke's symbol and label; the name stays empty unless given.
struct Stroke {
    std::string symbol;
    std::string faderLabel;
    std::string soundName;
};

// The listed indexes are checked before the ranges below.
std::optional<Stroke> stroke(int i) {
    static const std::string flamRight = "\u00AE ";  // ®
    static const std::string flamLeft = "\u00A9 ";   // ©
    // One row per stroke, as the table reads.
    // clang-format off
    switch (i) {
        case 73: case 87: case 288: case 290: case 386: case 399: case 400:
            return Stroke{flamRight, flamRight, ""};
        case 86: case 88: case 287: case 289:
            return Stroke{flamLeft, flamLeft, ""};
        case 78: return Stroke{"D ", "D", ""};
        case 79: return Stroke{"t ", "t", ""};
        case 80: return Stroke{"u ", "u", ""};
        case 81: return Stroke{"F ", "F", ""};
        case 84: return Stroke{"e ", "e", "e"};
        case 85: return Stroke{"a ", "a", "a"};
        case 338: return Stroke{"10", "", ""};
        case 339: return Stroke{"11", "", ""};
        case 340: return Stroke{"12", "", ""};
        case 344: return Stroke{"\u00AC ", "\u00AC", "\u00AC"};  // ¬ muted strum down
        case 345: return Stroke{"\u00AA ", "\u00AA", "\u00AA"};  // ª muted strum up
        case 371: return Stroke{"i ", "i", ""};
        case 372: return Stroke{"o ", "o", ""};
        case 483: return Stroke{"\u2193 ", "\u2193", ""};  // ↓ push
        case 484: return Stroke{"\u2191 ", "\u2191", ""};  // ↑ pull
        case 510: return Stroke{"o ", "o", ""};
        case 511: return Stroke{"c ", "c", ""};
        // These are stroke types whose symbol is the same "!!!" as the default, with no label.
        case 286: case 328: case 370: return Stroke{"!!!", "", ""};
        default: break;
    }
    // clang-format on
    const auto& noteNames = MelodicSounds::DefinedNoteNames();
    // Note names repeat every 12 indexes. For example, 250 gives (250 - 236) % 12 = 2, the third
    // note name. The symbol keeps the name as given, while the label drops one trailing blank and
    // gains a prefix.
    if (i >= 236 && i <= 259) {
        const std::string note = noteNames[static_cast<std::size_t>((i - 236) % 12)];
        return Stroke{note, "\u24B7 " + withoutTrailingBlank(note), ""};  // Ⓑ bass
    }
    if (i >= 261 && i <= 284) {
        const std::string note = noteNames[static_cast<std::size_t>((i - 261) % 12)];
        return Stroke{note, "\u24C0 " + withoutTrailingBlank(note), ""};  // Ⓚ keys
    }
    // Indexes 291 to 316 give the letters A to Z. For example, 293 gives "C", which is used for
    // both the label and the name.
    if (i >= 291 && i <= 316) {
        const std::string letter(1, static_cast<char>('A' + (i - 291)));
        return Stroke{letter + " ", letter, letter};
    }
    // Indexes 329 to 337 give "1 " to "9 ". For example, 330 gives "2 ", with no label.
    if (i >= 329 && i <= 337) return Stroke{std::to_string(i - 328) + " ", "", ""};
    return std::nullopt;
}

}  // namespace

// The order matters: 0 is a spoken count, and 73 reaches the stroke table because the subdivision
// switch has no case for it.
SoundDetails SoundDetailsWrapper::soundDetailsOfSoundIndex(int systemIndex) {
    if (const auto highest = spokenCountMaximum(systemIndex)) return spokenCount(*highest);
    if (auto subdivision = spokenSubdivision(systemIndex)) return *subdivision;

    SoundDetails details;
    details.convertedSoundIndex = systemIndex;
    if (const auto s = stroke(systemIndex)) {
        details.isStrokeType = true;
        details.replacementArray = {s->symbol};
        details.faderLabel = s->faderLabel;
        details.soundName = s->soundName;
    }
    return details;
}

// The same result in dictionary form, keyed as SoundDetails::dictionary keys it.
Dictionary SoundDetailsWrapper::getDetailsOfSoundIndex(int systemIndex) {
    return soundDetailsOfSoundIndex(systemIndex).dictionary();
}

}  // namespace tickora::sounds
