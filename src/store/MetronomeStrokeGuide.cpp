// The stroke guide: a drum rudiment on rhythm 1 turned into a guide on this
// line that plays a different sound for each stroke type of each hand.
//
// Rhythm 1's sticking line A and accents arrive as display texts, one per note.
// Each hand gets a list with one entry per note: 0 where it does not play, 400
// for an accented stroke, 401 for an unaccented one (grace notes included).
// Rests are then taken out, and each stroke becomes its type by looking at the
// same hand's next stroke (wrapping round to its first):
//   accented, next accented     1 full stroke
//   accented, next unaccented   2 down stroke
//   unaccented, next unaccented 3 tap
//   unaccented, next accented   4 up stroke
// The types are letters 1 to 4, whose slots then hold the four stroke sounds.
#include <algorithm>

#include "store/Metronome.h"

namespace tickora {

namespace {

constexpr std::int64_t kAccented = 400;
constexpr std::int64_t kUnaccented = 401;

bool isRest(const std::string& text) {
    return text == "  " || text == "_ ";
}

bool isGraceMark(const std::string& text) {
    return text == "\u00E6" || text == "\u00E7";  // "æ" flam, "ç" drag
}

std::vector<std::int64_t> withoutPositions(const std::vector<std::int64_t>& list,
                                           const std::vector<std::size_t>& rests) {
    std::vector<std::int64_t> kept;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::find(rests.begin(), rests.end(), i) == rests.end()) kept.push_back(list[i]);
    return kept;
}

// Types are read from the values as built, so a hand's wrap to its first stroke
// sees that stroke's accent and not the type it was already given.
std::vector<std::int64_t> finalStrokeTypes(const std::vector<std::int64_t>& built) {
    std::vector<std::int64_t> types = built;
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (built[i] <= 0) continue;
        const bool nextAccented = Metronome::nextItemIsAccentedInArray(built, i);
        if (built[i] == kAccented)
            types[i] = nextAccented ? 1 : 2;
        else
            types[i] = nextAccented ? 4 : 3;
    }
    return types;
}

Array asList(const std::vector<std::int64_t>& values) {
    return Array(values.begin(), values.end());
}

}  // namespace

// The display generator draws a line without any sticking as one run of
// blanks wider than a note (44 of them; files of the older display had 58).
bool Metronome::isNoStickingDisplayLine(const std::string& text) {
    return text.size() > 2 && text.find_first_not_of(' ') == std::string::npos;
}

bool Metronome::isRightSticking(const std::string& text) {
    return text == "R " || text == "r " || text == "\u0138 ";  // "ĸ "
}

bool Metronome::isLeftSticking(const std::string& text) {
    return text == "L " || text == "l " || text == "\u0127 ";  // "ħ "
}

bool Metronome::isReplacementLeftFlam(const std::string& text) {
    return text == "\u00A9 ";  // "© "
}

bool Metronome::isReplacementRightFlam(const std::string& text) {
    return text == "\u00AE ";  // "® "
}

// The accent row's marks as the note font draws them ("> ", "Ǎ ", "Ǐ "), and as
// the display-string generator writes them, one character each: accent,
// tenuto accent and strong accent.
bool Metronome::isAccent(const std::string& text) {
    return text == "> " || text == "\u01CD " || text == "\u01CF " || text == ">" || text == "_" ||
           text == "^";
}

bool Metronome::nextItemIsAccentedInArray(const std::vector<std::int64_t>& strokes, std::size_t index) {
    for (std::size_t i = index + 1; i < strokes.size(); ++i)
        if (strokes[i] > 0) return strokes[i] == kAccented;
    for (std::size_t i = 0; i <= index && i < strokes.size(); ++i)
        if (strokes[i] > 0) return strokes[i] == kAccented;
    return false;
}

std::int64_t Metronome::buildStrokeTypeDisplayFromSticking(const std::vector<std::string>& sticking,
                                                           const std::vector<std::string>& accents,
                                                           const std::vector<std::string>& flamDrags) {
    // Accents that do not line up with the notes say nothing about them.
    const bool accentsUsable = accents.size() == sticking.size();
    auto strength = [&](std::size_t i) {
        return accentsUsable && isAccent(accents[i]) ? kAccented : kUnaccented;
    };

    std::vector<std::int64_t> right(sticking.size(), 0), left(sticking.size(), 0);
    std::vector<std::size_t> rests;
    bool rightUsed = false, leftUsed = false, otherLetter = false;
    for (std::size_t i = 0; i < sticking.size(); ++i) {
        const std::string& text = sticking[i];
        const bool grace = i < flamDrags.size() && isGraceMark(flamDrags[i]);
        if (isRest(text)) {
            rests.push_back(i);
        } else if (isRightSticking(text)) {
            if (grace) {
                left[i] = kUnaccented;
                leftUsed = true;
            }
            right[i] = strength(i);
            rightUsed = true;
        } else if (isLeftSticking(text)) {
            if (grace) {
                right[i] = kUnaccented;
                rightUsed = true;
            }
            left[i] = strength(i);
            leftUsed = true;
        } else if (isReplacementLeftFlam(text) || isReplacementRightFlam(text)) {
            const bool leftFlam = isReplacementLeftFlam(text);
            (leftFlam ? right : left)[i] = kUnaccented;  // the grace note
            (leftFlam ? left : right)[i] = strength(i);
            rightUsed = leftUsed = true;
        } else {
            otherLetter = true;
        }
    }
    if (rightUsed) right = withoutPositions(right, rests);
    if (leftUsed) left = withoutPositions(left, rests);

    const Array lineA = rightUsed ? asList(finalStrokeTypes(right)) : Array{};
    const Array lineB = leftUsed ? asList(finalStrokeTypes(left)) : Array{};
    setCustomRudimentA(Value(lineA));
    setCustomRudimentB(Value(lineB));
    setAccentVolumeLevelValue(0);
    setCountMainVolumeLevelValue(0);
    setCountMainVolumeLevelBValue(0);
    useStrokeSounds(true);

    // Rhythm 1 without a sticking line shows one blank line, or a blank per note.
    if (!sticking.empty() &&
        (isNoStickingDisplayLine(sticking.front()) || std::all_of(sticking.begin(), sticking.end(), isRest)))
        return kStrokeGuideNoSticking;
    if (lineA.empty() && lineB.empty()) return kStrokeGuideNoStrokes;
    if (!accentsUsable || accents.empty()) return kStrokeGuideNoAccents;
    if (otherLetter) return kStrokeGuideOtherLetters;
    return kStrokeGuideBuilt;
}

// A second YES without a NO between keeps the stroke sounds as the letters' own:
// the letters' first sounds are then gone, as the main screen's toggle expects.
void Metronome::useStrokeSounds(bool on) {
    checkSpaceForAllSoundHolders();
    Array slots = soundSlots();
    if (on) {
        for (std::size_t letter = 1; letter <= 4; ++letter) slots[letter + 9] = slots[letter];
        slots[1] = Value(Array{81, 100, 50});  // full stroke
        slots[2] = Value(Array{78, 100, 50});  // down stroke
        slots[3] = Value(Array{79, 80, 50});   // tap
        slots[4] = Value(Array{80, 80, 50});   // up stroke
    } else {
        for (std::size_t letter = 1; letter <= 4; ++letter) slots[letter] = slots[letter + 9];
    }
    setSounds(Value(std::move(slots)));
}

}  // namespace tickora
