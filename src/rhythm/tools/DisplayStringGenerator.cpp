/*
 * Builds the text rows shown under a rhythm line's positions. positionsOfLine reduces the line's
 * pattern to one cycle of bar, note-group and rest flags. getDisplayStringWithInitialDisplacement
 * walks those positions for the requested number of cycles. At each note it takes the next value
 * of the accent or sticking list, and it resets its running position and per-value counters as the
 * reset type says, appending one entry per position to every row it fills. The sound catalogue is
 * installed globally behind a mutex and read once per call, and the position and counters a call
 * ends with are returned so a later call can resume from them.
 */
#include "rhythm/tools/DisplayStringGenerator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "rhythm/tools/MetronomeHelpers.h"
#include "rhythm/tools/RhythmPatternWrapper.h"
#include "rhythm/tools/StoredNumbers.h"

namespace tickora {

namespace {

using Lists = std::vector<std::vector<std::string>>;

// The stored reset-type numbers; resetOff and resetVoiceWithNewSound never restart the running
// position.
enum ResetType : int {
    resetOff = 0,
    resetEachNoteGroup = 1,
    resetEachCycle = 2,
    fillCycleWithRests = 3,
    resetVoiceWithNewSound = 4,
    resetEachBar = 5,
};

// A sticking entry is two characters wide and an accent-line entry one, so the two blanks differ
// in width.
const std::string kStickingBlank = "  ";
const std::string kAccentBlank = " ";
const std::string kNoAccent = "\u00AF";  // "¯"
// Shown for values that no list, note name or catalogue text covers.
const std::string kNoValue = "!!";

// Guards only the swap and the copy of the shared pointer; a caller keeps the catalogue it copied
// even if a new one is installed meanwhile.
std::mutex gSoundsMutex;
std::shared_ptr<const DisplayStringSounds>& installedSounds() {
    // Starts as an empty catalogue, so the pointer is never null.
    static std::shared_ptr<const DisplayStringSounds> sounds = std::make_shared<DisplayStringSounds>();
    return sounds;
}

std::shared_ptr<const DisplayStringSounds> currentSounds() {
    std::lock_guard lock(gSoundsMutex);
    return installedSounds();
}

const std::string& noteName(std::int64_t value) {
    static const std::array<std::string, 12> names = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                      "F#", "G ", "G#", "A ", "A#", "B "};
    // Only the last two digits count, taken modulo 12: 1013 gives 13, then 1, so it shows "C#".
    return names[static_cast<std::size_t>((value % 100) % 12)];
}

// The first matching bit wins in each row.
const char* accentMark(std::int64_t v) {
    // 2049 has both bit 1 and bit 2048 set, and shows ">".
    if (v & 1) return ">";
    if (v & 2048) return "_";
    if (v & 4096) return "^";
    return "\u00AF";
}
const char* tieMark(std::int64_t v) {
    return (v & 16) ? "-" : " ";
}
const char* flamDragMark(std::int64_t v) {
    if (v & 128) return "\u00E6";   // æ flam
    if (v & 256) return "\u00E7";   // ç drag
    if (v & 1024) return "\u00E8";  // è ruff
    if (v & 8192) return "\u00E9";  // é five-stroke ruff
    return " ";
}
const char* diddleMark(std::int64_t v) {
    if (v & 2) return "5";
    if (v & 4) return "6";
    if (v & 8) return "7";
    if (v & 512) return "8";
    return " ";
}

// Nine zero counters and one row of 44 blanks, with resultsCount left at 0, mark a line with
// nothing to show.
DisplayStrings emptyResult() {
    DisplayStrings result;
    result.finalSoundDisplacements.assign(DisplayStringGenerator::kLetterCount, 0);
    result.resultsArray.push_back(std::string(44, ' '));
    return result;
}

const Value& valueList(const RhythmLineValues& line, DisplayLineType type) {
    switch (type) {
        case DisplayLineType::accents:
            return line.customAccents;
        case DisplayLineType::stickingA:
            return line.customRudimentA;
        case DisplayLineType::stickingB:
            return line.customRudimentB;
    }
    // Reached only for a value outside the three enumerators.
    return Value::null();
}

int resetTypeOf(const RhythmLineValues& line, DisplayLineType type) {
    if (type != DisplayLineType::accents) return line.rudimentResetType;
    // Accents that follow the stickings reset with them each cycle.
    if (line.detachedAccents == 0 && line.rudimentResetType == resetEachCycle) return resetEachCycle;
    return line.accentResetType;
}

// Per value 0 to 8: the texts shown in turn for it.
Lists displayLists(const RhythmLineValues& line, DisplayLineType type, const DisplayStringSounds& sounds) {
    Lists lists;
    lists.reserve(DisplayStringGenerator::kLetterCount);
    if (type == DisplayLineType::accents) {
        // These accent texts only move the counters; the main loop replaces them with accentMark.
        lists.push_back({"_ "});
        lists.push_back({"> "});
        while (lists.size() < DisplayStringGenerator::kLetterCount) lists.push_back({"! "});
        return lists;
    }
    for (const auto& letter : MetronomeHelpers::defaultValues()) lists.push_back({letter + " "});
    // Without a catalogue, every value keeps its default letter.
    if (!sounds.detailsOfSoundIndex) return lists;
    for (int k = 1; k < DisplayStringGenerator::kLetterCount; ++k) {
        // The first item of the line's sound entry k names the sound behind value k; value 0 is
        // never replaced.
        const auto soundIndex = wholeNumber(line.sounds.at(static_cast<std::size_t>(k)).at(0));
        if (!soundIndex) continue;
        const auto details = sounds.detailsOfSoundIndex(*soundIndex);
        if (details && (details->isVoiceCount || details->isStrokeType) &&
            !details->replacementNames.empty()) {
            // A voice count or stroke type shows its names in turn, one per sounding of that
            // value.
            lists[static_cast<std::size_t>(k)] = details->replacementNames;
        }
    }
    return lists;
}

// The text of a sounded value; moves the value's own counter when it has one.
std::string textOfValue(std::int64_t v, const Lists& lists, std::vector<std::int64_t>& counters,
                        const DisplayStringSounds& sounds) {
    // Values with both a counter and a list rotate through the list: list {"1 ","2 ","3 "} with
    // counter 4 gives "2 " and leaves the counter at 5, and a counter of -1 gives "3 ".
    if (v >= 0 && static_cast<std::size_t>(v) < counters.size() &&
        static_cast<std::size_t>(v) < lists.size()) {
        const auto& list = lists[static_cast<std::size_t>(v)];
        std::int64_t& counter = counters[static_cast<std::size_t>(v)];
        const auto size = static_cast<std::int64_t>(list.size());
        const std::string& text = list[static_cast<std::size_t>(((counter % size) + size) % size)];
        ++counter;
        return text;
    }
    // Values with no counter are read by range; note names ignore the counters.
    if (v >= 1000 && v <= 2999) return noteName(v);
    if (v >= 9000 && v <= 9069) {
        const auto i = static_cast<std::size_t>(v - 9000);
        return i < sounds.konnakolTexts.size() ? sounds.konnakolTexts[i] : kNoValue;
    }
    if (v >= 7000 && v <= 7099 && !sounds.voiceCountTexts.empty()) {
        // Wraps modulo the number of texts; with no texts the value falls through to "!!".
        return sounds.voiceCountTexts[static_cast<std::size_t>(v - 7000) % sounds.voiceCountTexts.size()];
    }
    return kNoValue;
}

// A position that sounds nothing: a rest (shown in the first-pass overlay too),
// or a note past the list's end in a cycle filled with rests (not shown there).
void appendSilentPosition(DisplayStrings& result, bool accents, const std::string& accentText,
                          bool inOverlay) {
    // Silent positions report sound number 0.
    result.soundNumbers.push_back(0);
    const std::string& text = accents ? accentText : kStickingBlank;
    result.resultsArray.push_back(text);
    if (inOverlay) result.highlightedArray.push_back(text);
    // Accent rows fill all four of their rows at every position so the rows stay the same length;
    // sticking rows leave ties, diddles and flam/drags empty.
    if (accents) {
        result.ties.push_back(kAccentBlank);
        result.diddles.push_back(kAccentBlank);
        result.flamDrags.push_back(kAccentBlank);
    }
}

}  // namespace

Dictionary DisplayStrings::dictionary() const {
    const auto strings = [](const std::vector<std::string>& list) {
        return Value(Array(list.begin(), list.end()));
    };
    const auto numbers = [](const std::vector<std::int64_t>& list) {
        return Value(Array(list.begin(), list.end()));
    };
    return Dictionary{
        {kFinalDisplacement, finalDisplacement},
        {kFinalSoundDisplacements, numbers(finalSoundDisplacements)},
        {kResultsCount, resultsCount},
        {kLineReturn_resultsEmptyAccents, resultsEmptyAccents},
        {kResultsArray, strings(resultsArray)},
        {kLineReturn_arrayOfCalculatedTies, strings(ties)},
        {kLineReturn_arrayOfCalculatedDiddles, strings(diddles)},
        {kLineReturn_arrayOfCalculatedFlamDrags, strings(flamDrags)},
        {kLineReturn_arrayOfCalculatedSoundNumbers, numbers(soundNumbers)},
        {kHighlightedArray, strings(highlightedArray)},
        {kLineReturn_fractionalBarLocationy, fractionalBarLocation},
    };
}

void DisplayStringGenerator::installSounds(DisplayStringSounds sounds) {
    // Built outside the lock, so the lock is held only for the pointer swap.
    auto installed = std::make_shared<const DisplayStringSounds>(std::move(sounds));
    std::lock_guard lock(gSoundsMutex);
    installedSounds() = std::move(installed);
}

std::vector<DisplayPosition> DisplayStringGenerator::positionsOfLine(const RhythmLineValues& line) {
    return positionsOfLine(RhythmPatternWrapper(line.rateList, line.rateListNoteRates, line.timeSignatureTop,
                                                line.timeSignatureBottom));
}

std::vector<DisplayPosition> DisplayStringGenerator::positionsOfLine(const RhythmPatternWrapper& pattern) {
    const auto& elements = pattern.rhythmPattern().allElementsByBar();
    // Trims the pattern's elements to one visible cycle, or keeps them all if there are fewer.
    const auto cycle =
        std::min(elements.size(), static_cast<std::size_t>(pattern.numberOfVisibleElementsInOneCycle()));
    std::vector<DisplayPosition> positions;
    positions.reserve(cycle);
    for (std::size_t i = 0; i < cycle; ++i) {
        const auto& e = elements[i];
        positions.push_back({e.bar, e.parentNoteGroupIndex, e.isRest});
    }
    return positions;
}

DisplayStrings DisplayStringGenerator::getDisplayStringWithInitialDisplacement(
    std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
    DisplayLineType type, std::int64_t numberOfCycles, const RhythmLineValues& line,
    float startingBarLocation) {
    // Checked before the pattern is built, so an empty line or empty list costs nothing.
    if (line.isEmpty() || valueList(line, type).size() == 0) return emptyResult();
    return getDisplayStringWithInitialDisplacement(initialDisplacement, soundDisplacements, type,
                                                   numberOfCycles, line, startingBarLocation,
                                                   positionsOfLine(line));
}

DisplayStrings DisplayStringGenerator::getDisplayStringWithInitialDisplacement(
    std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
    DisplayLineType type, std::int64_t numberOfCycles, const RhythmLineValues& line,
    float startingBarLocation, const std::vector<DisplayPosition>& positions) {
    const std::vector<std::int64_t> values = integersOf(valueList(line, type));
    // Checked again on the integer values, since callers may pass positions directly; an empty
    // list would otherwise divide by zero below.
    if (line.isEmpty() || values.empty()) return emptyResult();

    // Copied once, so the whole run sees one catalogue.
    const auto sounds = currentSounds();
    const bool accents = type == DisplayLineType::accents;
    const int resetType = resetTypeOf(line, type);
    const Lists lists = displayLists(line, type, *sounds);
    const auto valueCount = static_cast<std::int64_t>(values.size());
    const auto elementCount = static_cast<std::int64_t>(positions.size());
    // The cycle count is capped before multiplying so the product cannot overflow; 12 positions
    // over 3 cycles give 36. No positions or no cycles give 0, so the loop, with its modulo by
    // elementCount, never runs on 0.
    std::int64_t total = numberOfCycles > 0 ? elementCount * std::min(numberOfCycles, kMaximumPositions) : 0;
    total = std::min(total, kMaximumPositions);

    DisplayStrings result;
    result.resultsCount = 1;
    result.fractionalBarLocation = startingBarLocation;
    result.resultsArray.reserve(static_cast<std::size_t>(total));
    result.soundNumbers.reserve(static_cast<std::size_t>(total));
    if (accents) {
        result.ties.reserve(static_cast<std::size_t>(total));
        result.diddles.reserve(static_cast<std::size_t>(total));
        result.flamDrags.reserve(static_cast<std::size_t>(total));
    }

    std::int64_t c = initialDisplacement;
    // Counters may arrive with fewer than nine entries; textOfValue skips values that have no
    // counter until a reset assigns nine zeros.
    std::vector<std::int64_t> counters = soundDisplacements;
    std::int64_t notesSeen = 0;
    std::int64_t lastLetter = 0;
    const auto resetRunningState = [&] {
        c = 0;
        counters.assign(kLetterCount, 0);
    };

    for (std::int64_t p = 0; p < total; ++p) {
        // Positions repeat every elementCount steps, one pass per cycle.
        const DisplayPosition& position = positions[static_cast<std::size_t>(p % elementCount)];
        // Every cycle starts afresh for the resets that follow cycles, groups
        // or bars; within a cycle a new bar or group resets its own type.
        if (p % elementCount == 0) {
            // resetOff and resetVoiceWithNewSound carry c and the counters across cycles.
            if (resetType == resetEachNoteGroup || resetType == resetEachCycle ||
                resetType == fillCycleWithRests || resetType == resetEachBar) {
                resetRunningState();
            }
            // notesSeen counts the notes of the current cycle only, whatever the reset type.
            notesSeen = 0;
        } else {
            const DisplayPosition& previous = positions[static_cast<std::size_t>((p - 1) % elementCount)];
            if ((resetType == resetEachBar && position.bar != previous.bar) ||
                (resetType == resetEachNoteGroup && position.noteGroup != previous.noteGroup)) {
                resetRunningState();
            }
        }

        if (position.isRest) {
            // Rests leave c and notesSeen untouched, so the list resumes at the next note.
            appendSilentPosition(result, accents, kNoAccent, true);
            continue;
        }

        ++notesSeen;
        // Three values over a cycle of five notes: notes four and five show blanks, and c still
        // advances to 5.
        if (resetType == fillCycleWithRests && notesSeen > valueCount) {
            appendSilentPosition(result, accents, kAccentBlank, false);
            ++c;
            continue;
        }

        // The modulo is made non-negative so a negative initial displacement works: c = -1 with
        // three values picks the last value.
        const std::int64_t v = values[static_cast<std::size_t>(((c % valueCount) + valueCount) % valueCount)];
        // Set for any row type whenever a value of 1 or more is reached.
        if (v >= 1) result.resultsEmptyAccents = false;
        if (resetType == resetVoiceWithNewSound) {
            // A value different from the last sounded one restarts its own counter. For values 1,
            // 1, 2, 1, the counter of 1 restarts at the first and fourth notes and runs on at the
            // second. lastLetter ignores 0 and starts at 0 on each call.
            if (v != lastLetter && v >= 0 && static_cast<std::size_t>(v) < counters.size()) {
                counters[static_cast<std::size_t>(v)] = 0;
            }
            if (v >= 1) lastLetter = v;
        }
        // Called for accent rows too, only to move the counters.
        std::string text = textOfValue(v, lists, counters, *sounds);
        result.soundNumbers.push_back(v);
        if (accents) {
            text = accentMark(v);
            result.ties.push_back(tieMark(v));
            result.flamDrags.push_back(flamDragMark(v));
            result.diddles.push_back(diddleMark(v));
        }
        result.resultsArray.push_back(text);
        // Only the first pass through the list since the last reset is highlighted; a displacement
        // at or past the list's length highlights nothing until c is reset.
        if (c < valueCount) {
            result.highlightedArray.push_back(text);
        } else {
            result.highlightedArray.push_back(accents ? kAccentBlank : kStickingBlank);
        }
        ++c;
    }

    // Passed back as initialDisplacement and soundDisplacements, these let the next call continue
    // where this one stopped.
    result.finalDisplacement = c;
    result.finalSoundDisplacements = std::move(counters);
    return result;
}

}  // namespace tickora
