// The accent row and the two sticking rows of a rhythm display, with the tie,
// diddle and flam/drag rows that come with the accents. The line's lists need
// not fill a cycle, so each cycle can start anywhere in them: while the main
// display plays, every cycle is computed from where the previous one stopped;
// otherwise, and always on the edit page, the rows start from the lists'
// beginnings. On the edit page an empty row shows a help text instead.
//
// Rows are kept as one string per position (two sticking-font characters, or
// one note-font character), never as joined text, so a position's characters
// are found without counting bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/lines/RhythmDisplayTypes.h"
#include "rhythm/tools/DisplayStringGenerator.h"
#include "rhythm/tools/RhythmLineValues.h"

namespace tickora {

inline constexpr const char* kAccentHelpText = "Tap for Accents/Ties/Flams/Diddles";

class CalculatedRows {
  public:
    struct Row {
        std::vector<std::string> entries;
        DisplayColor color = DisplayColor::notationSticking;
        // The entries straight from the list (edit page only).
        std::vector<std::string> overlay;
        DisplayColor overlayColor = DisplayColor::buttonPrimary;

        bool isEmpty() const { return entries.empty(); }
    };

    // What a build needs to know of the display and its line.
    struct Context {
        const RhythmLineValues& line;
        const std::vector<DisplayPosition>& positions;
        bool mainDisplay = true;
        bool playing = false;
        DisplayLine selectedLine = DisplayLine::sticking1;
        // Cycles the edit page shows.
        std::int64_t editPageCycles = 1;
        // The accent list carries some articulation.
        bool accentsHaveContent = false;
    };

    Row accent, tie, diddle, flamDrag, sticking1, sticking2;
    std::string accentHelp, line1Help, line2Help;

    // Per-cycle starting points (A sticking line 1, B sticking line 2).
    std::int64_t currentCycle = 0;
    std::int64_t previousCycle = -1;
    std::int64_t currentCycleIndexA = 0, currentCycleIndexB = 0, currentCycleIndexAccent = 0;
    std::int64_t nextCycleIndexA = 0, nextCycleIndexB = 0, nextCycleIndexAccent = 0;
    std::vector<std::int64_t> currentCycleSoundCountIndexesA, currentCycleSoundCountIndexesB;
    std::optional<std::vector<std::int64_t>> nextCycleSoundCountIndexesA, nextCycleSoundCountIndexesB;
    float nextFractionalBarlocationA = 0, nextFractionalBarlocationB = 0, nextFractionalBarlocationAcc = 0;
    std::vector<std::int64_t> currentRudimentArrayAsSoundNumbersA, currentRudimentArrayAsSoundNumbersB;

    bool accentsAreDetached = false;
    DisplayLine lineToHighlight = DisplayLine::sticking1;
    float line1volAlpha = 1;
    float line2volAlpha = 1;

    // The accent row, then sticking lines 1 and 2.
    void buildLineView(const Context& context);
    void buildCalculatedLine(const Context& context, DisplayLine line);
    // Puts up the edit page's help text of an empty row; whether it did.
    bool didSetHelpTextFor(const Context& context, DisplayLine line);

    void resetAllDisplacementIndexes();
    void updateCurrentDisplacementIndexes();
    // Back to the start of every list (a new line was loaded).
    void reset();

    // Line 1 or 2, volume 0 to 100; other lines are ignored.
    void setVolumeForLine(int line, double volume);
    bool isMuted() const { return line1volAlpha < 0.01f && line2volAlpha < 0.01f; }

    // Line flag 0 for sticking line 1, anything else for line 2: the symbol at
    // a position, trimmed (empty past the computed row), and its sound number
    // (0 past the row).
    std::string getSymbolFromLine(int line, std::int64_t position) const;
    std::int64_t getSoundNumberFromLine(int line, std::int64_t position) const;

    // Rows in the order the play-position highlight visits them.
    std::vector<const Row*> rowsInHighlightOrder() const {
        return {&sticking1, &sticking2, &accent, &tie, &diddle, &flamDrag};
    }

  private:
    void clearArticulations();
};

}  // namespace tickora
