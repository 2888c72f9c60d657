/*
 * Builds the display rows for one rhythm line: the accent row with its tie, diddle and flam/drag
 * rows, and sticking rows 1 and 2, each produced by DisplayStringGenerator from a starting
 * displacement. The "next" fields hold where the last build stopped. A change of currentCycle
 * copies them into the "current" fields, so while the main display plays each cycle continues the
 * previous one. Any other build resets every start to zero first. The computed sound numbers are
 * kept so getSymbolFromLine and getSoundNumberFromLine can look up a position afterwards.
 */
#include "rhythm/lines/CalculatedRows.h"

namespace tickora {

namespace {

// Start counters for the sticking lines, one per DisplayStringGenerator letter; the accent line
// starts from kFourZeros instead.
const std::vector<std::int64_t> kNineZeros(DisplayStringGenerator::kLetterCount, 0);
const std::vector<std::int64_t> kFourZeros(4, 0);
// Marks a position with no accent; it becomes a space unless the edit page shows placeholders.
const std::string kNoAccent = "\u00AF";  // "¯"

// Strips spaces, tabs and newlines from both ends, so "  R " gives "R"; an all-blank string gives
// an empty one.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// The search resumes after the inserted text, so a replacement is never scanned again; "R_L" with
// "_" to " " gives "R L".
void replaceAll(std::vector<std::string>& entries, const std::string& from, const std::string& to) {
    for (auto& entry : entries) {
        for (auto at = entry.find(from); at != std::string::npos; at = entry.find(from, at + to.size())) {
            entry.replace(at, from.size(), to);
        }
    }
}

}  // namespace

// previousCycle -1 means no cycle has been built yet, so the first build promotes nothing; the
// optionals cleared here are set back to zeros by resetAllDisplacementIndexes.
void CalculatedRows::reset() {
    currentCycle = 0;
    previousCycle = -1;
    nextCycleSoundCountIndexesA.reset();
    nextCycleSoundCountIndexesB.reset();
    resetAllDisplacementIndexes();
}

void CalculatedRows::resetAllDisplacementIndexes() {
    nextCycleIndexA = nextCycleIndexB = nextCycleIndexAccent = 0;
    nextCycleSoundCountIndexesA = kNineZeros;
    nextCycleSoundCountIndexesB = kNineZeros;
    nextFractionalBarlocationA = nextFractionalBarlocationB = nextFractionalBarlocationAcc = 0;
    updateCurrentDisplacementIndexes();
}

// Makes the last build's end points the next cycle's starts; a missing counter list counts as all
// zeros.
void CalculatedRows::updateCurrentDisplacementIndexes() {
    currentCycleIndexA = nextCycleIndexA;
    currentCycleIndexB = nextCycleIndexB;
    currentCycleIndexAccent = nextCycleIndexAccent;
    currentCycleSoundCountIndexesA = nextCycleSoundCountIndexesA.value_or(kNineZeros);
    currentCycleSoundCountIndexesB = nextCycleSoundCountIndexesB.value_or(kNineZeros);
}

void CalculatedRows::clearArticulations() {
    for (Row* row : {&accent, &tie, &diddle, &flamDrag}) {
        row->entries.clear();
        row->overlay.clear();
    }
}

void CalculatedRows::buildLineView(const Context& context) {
    for (DisplayLine line : {DisplayLine::accent, DisplayLine::sticking1, DisplayLine::sticking2}) {
        buildCalculatedLine(context, line);
    }
}

void CalculatedRows::buildCalculatedLine(const Context& context, DisplayLine line) {
    // A notes build also selects sticking1 here and clears it below, while an accent build leaves
    // both sticking rows untouched.
    Row& sticking = line == DisplayLine::sticking2 ? sticking2 : sticking1;
    if (line != DisplayLine::accent) {
        sticking.entries.clear();
        sticking.overlay.clear();
    }
    // A notes build or an empty line clears every articulation row and all three help texts, and
    // nothing is generated.
    if (line == DisplayLine::notes || context.line.isEmpty()) {
        clearArticulations();
        accentHelp.clear();
        line1Help.clear();
        line2Help.clear();
        return;
    }
    const bool editPage = !context.mainDisplay;
    // On the edit page an empty row gets help text instead of content; for the accent row the tie,
    // diddle and flam/drag rows are emptied too.
    if (editPage && didSetHelpTextFor(context, line)) {
        if (line == DisplayLine::accent) clearArticulations();
        return;
    }

    // A new cycle promotes the saved end points only after some cycle has been built, which is
    // what previousCycle >= 0 records.
    if (currentCycle != previousCycle) {
        if (previousCycle >= 0) updateCurrentDisplacementIndexes();
        previousCycle = currentCycle;
    }
    // After reset() the optionals may be empty; zeros keep the generator's counter input valid.
    if (!nextCycleSoundCountIndexesA) {
        nextCycleSoundCountIndexesA = kNineZeros;
        currentCycleSoundCountIndexesA = kNineZeros;
    }
    if (!nextCycleSoundCountIndexesB) {
        nextCycleSoundCountIndexesB = kNineZeros;
        currentCycleSoundCountIndexesB = kNineZeros;
    }
    // Only the playing main display continues from the previous cycle; otherwise every start goes
    // back to zero, and the edit page shows editPageCycles cycles, e.g. 3 cycles from the lists'
    // beginnings.
    std::int64_t cycles = 1;
    if (!(context.playing && context.mainDisplay)) {
        resetAllDisplacementIndexes();
        cycles = context.mainDisplay ? 1 : context.editPageCycles;
    }

    const auto generate = [&](std::int64_t from, const std::vector<std::int64_t>& counters,
                              DisplayLineType type, float barLocation) {
        return DisplayStringGenerator::getDisplayStringWithInitialDisplacement(
            from, counters, type, cycles, context.line, barLocation, context.positions);
    };

    // Accents use four zero counters, and their result also fills the tie, diddle and flam/drag
    // rows, which get no overlay.
    if (line == DisplayLine::accent) {
        DisplayStrings result = generate(currentCycleIndexAccent, kFourZeros, DisplayLineType::accents,
                                         nextFractionalBarlocationAcc);
        nextCycleIndexAccent = result.finalDisplacement;
        nextFractionalBarlocationAcc = result.fractionalBarLocation;
        // Placeholders stay only on the edit page while the accent line is selected and accents
        // are detached; otherwise kNoAccent becomes a space in both entries and overlay.
        const bool showPlaceholders =
            editPage && context.selectedLine == DisplayLine::accent && accentsAreDetached;
        accent.entries = std::move(result.resultsArray);
        accent.overlay = editPage ? std::move(result.highlightedArray) : std::vector<std::string>{};
        if (!showPlaceholders) {
            replaceAll(accent.entries, kNoAccent, " ");
            replaceAll(accent.overlay, kNoAccent, " ");
        }
        accent.color = editPage ? DisplayColor::notationAutoLooped : DisplayColor::main;
        accent.overlayColor = DisplayColor::buttonPrimary;
        tie.entries = std::move(result.ties);
        diddle.entries = std::move(result.diddles);
        flamDrag.entries = std::move(result.flamDrags);
        for (Row* row : {&tie, &diddle, &flamDrag}) {
            row->color = DisplayColor::main;
            row->overlay.clear();
        }
        return;
    }

    // Each sticking line keeps its own next start, counters, bar location and sound numbers; the
    // sound numbers feed the two lookups below.
    const bool isA = line == DisplayLine::sticking1;
    DisplayStrings result = isA ? generate(currentCycleIndexA, currentCycleSoundCountIndexesA,
                                           DisplayLineType::stickingA, nextFractionalBarlocationA)
                                : generate(currentCycleIndexB, currentCycleSoundCountIndexesB,
                                           DisplayLineType::stickingB, nextFractionalBarlocationB);
    (isA ? nextCycleSoundCountIndexesA : nextCycleSoundCountIndexesB) = result.finalSoundDisplacements;
    (isA ? nextCycleIndexA : nextCycleIndexB) = result.finalDisplacement;
    (isA ? currentRudimentArrayAsSoundNumbersA : currentRudimentArrayAsSoundNumbersB) = result.soundNumbers;
    (isA ? nextFractionalBarlocationA : nextFractionalBarlocationB) = result.fractionalBarLocation;

    sticking.entries = std::move(result.resultsArray);
    if (editPage) {
        sticking.color = DisplayColor::notationAutoLooped;
        sticking.overlay = std::move(result.highlightedArray);
        sticking.overlayColor = context.selectedLine == line ? DisplayColor::buttonPrimary
                                                             : DisplayColor::notationStickingUnselected;
    } else {
        replaceAll(sticking.entries, "_", " ");
        const float alpha = isA ? line1volAlpha : line2volAlpha;
        sticking.color = alpha < 0.01f ? DisplayColor::notationStickingMuted : DisplayColor::notationSticking;
    }
}

bool CalculatedRows::didSetHelpTextFor(const Context& context, DisplayLine line) {
    const bool hasA = context.line.customRudimentA.size() > 0;
    const bool hasB = context.line.customRudimentB.size() > 0;
    switch (line) {
        case DisplayLine::accent:
            accentHelp.clear();
            if (context.accentsHaveContent) return false;
            accentHelp = kAccentHelpText;
            return true;
        case DisplayLine::sticking1:
            line1Help.clear();
            if (hasA) return false;
            if (lineToHighlight == DisplayLine::sticking1) {
                line1Help = hasB ? "Line 1 (Hold for Options)" : "Line 1";
            } else {
                line1Help = "Line 1: Tap To Add Sounds";
            }
            return true;
        case DisplayLine::sticking2:
            line2Help.clear();
            if (hasB) return false;
            if (lineToHighlight == DisplayLine::sticking2) {
                line2Help = hasA ? "Line 2 (tap+hold for Options)" : "Line 2 ";
            } else {
                line2Help = "Line 2: Tap To Add Sounds";
            }
            return true;
        case DisplayLine::notes:
            return false;
    }
    return false;
}

// Volume 50 gives alpha 0.5; below 1, i.e. alpha under 0.01, the row shows muted, the same
// threshold isMuted uses.
void CalculatedRows::setVolumeForLine(int line, double volume) {
    if (line != 1 && line != 2) return;
    const float alpha = static_cast<float>(volume / 100.0);
    Row& row = line == 1 ? sticking1 : sticking2;
    (line == 1 ? line1volAlpha : line2volAlpha) = alpha;
    row.color = volume < 1 ? DisplayColor::notationStickingMuted : DisplayColor::notationSticking;
}

std::string CalculatedRows::getSymbolFromLine(int line, std::int64_t position) const {
    const auto& numbers =
        line == 0 ? currentRudimentArrayAsSoundNumbersA : currentRudimentArrayAsSoundNumbersB;
    const auto& entries = line == 0 ? sticking1.entries : sticking2.entries;
    if (position < 0 || position >= static_cast<std::int64_t>(numbers.size())) return {};
    if (position >= static_cast<std::int64_t>(entries.size())) return {};
    return trimmed(entries[static_cast<std::size_t>(position)]);
}

// Returns 0 for a negative position or one past the last computed sound number.
std::int64_t CalculatedRows::getSoundNumberFromLine(int line, std::int64_t position) const {
    const auto& numbers =
        line == 0 ? currentRudimentArrayAsSoundNumbersA : currentRudimentArrayAsSoundNumbersB;
    if (position < 0 || position >= static_cast<std::int64_t>(numbers.size())) return 0;
    return numbers[static_cast<std::size_t>(position)];
}

}  // namespace tickora
