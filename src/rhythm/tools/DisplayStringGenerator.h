// The text under every position of a rhythm line: the sticking letters (or
// counting syllables, note names, konnakol syllables) of the two sticking
// lines, and the accent, tie, diddle and flam/drag marks of the accent line.
//
// The lists are played note by note, wrapping round and restarting as the
// line's reset type says, so what a note shows changes from cycle to cycle. A
// call covers a run of cycles from a running position and per-letter counters
// and reports where it stopped, so the next cycle can carry on from there.
//
// Every row holds one string per position: a sticking entry is two characters
// of the sticking font, an accent-line entry one character of the note font.
// Rows are kept as lists of strings, never sliced by bytes, because most of
// their characters are not ASCII.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "rhythm/tools/RhythmLineValues.h"

namespace tickora {

class RhythmPatternWrapper;

// The row types: 0 the accent line, 2 sticking line A, 3 sticking line B.
enum class DisplayLineType : int { accents = 0, stickingA = 2, stickingB = 3 };

// Keys of the dictionary form of a result.
inline constexpr const char* kFinalDisplacement = "finalDisplacement";
inline constexpr const char* kFinalSoundDisplacements = "finalSoundDisplacements";
inline constexpr const char* kResultsCount = "resultsCount";
inline constexpr const char* kLineReturn_resultsEmptyAccents = "kLineReturn_resultsEmptyAccents";
inline constexpr const char* kResultsArray = "resultsArray";
inline constexpr const char* kLineReturn_arrayOfCalculatedTies = "kLineReturn_arrayOfCalculatedTies";
inline constexpr const char* kLineReturn_arrayOfCalculatedDiddles = "kLineReturn_arrayOfCalculatedDiddles";
inline constexpr const char* kLineReturn_arrayOfCalculatedFlamDrags =
    "kLineReturn_arrayOfCalculatedFlamDrags";
inline constexpr const char* kLineReturn_arrayOfCalculatedSoundNumbers =
    "kLineReturn_arrayOfCalculatedSoundNumbers";
inline constexpr const char* kHighlightedArray = "highlightedArray";
inline constexpr const char* kLineReturn_fractionalBarLocationy = "kLineReturn_fractionalBarLocationy";

struct DisplayStrings {
    std::int64_t finalDisplacement = 0;
    std::vector<std::int64_t> finalSoundDisplacements;
    std::int64_t resultsCount = 0;
    bool resultsEmptyAccents = true;
    std::vector<std::string> resultsArray;
    std::vector<std::string> ties;
    std::vector<std::string> diddles;
    std::vector<std::string> flamDrags;
    std::vector<std::int64_t> soundNumbers;
    // The entries that come straight from the list (its first pass); blanks elsewhere.
    std::vector<std::string> highlightedArray;
    float fractionalBarLocation = 0;

    // The keyed form, under the keys above.
    Dictionary dictionary() const;
};

// One position of a line's cycle, as far as the resets care.
struct DisplayPosition {
    int bar = 0;
    int noteGroup = 0;
    bool isRest = false;
};

// What the generator asks of the sound catalogue (owned by the sounds layer,
// which installs it at start-up). Without it every sound is an ordinary one
// and counting and konnakol values show "!!".
struct DisplayStringSounds {
    struct Details {
        bool isVoiceCount = false;
        bool isStrokeType = false;
        // Texts drawn in place of the letter: one per count, or one for a stroke.
        std::vector<std::string> replacementNames;
    };
    std::function<std::optional<Details>(std::int64_t soundIndex)> detailsOfSoundIndex;
    // The two-character display texts of the voice-count sounds (7000 + i)
    // and of the konnakol syllables (9000 + i).
    std::vector<std::string> voiceCountTexts;
    std::vector<std::string> konnakolTexts;
};

class DisplayStringGenerator {
  public:
    static constexpr int kLetterCount = 9;

    static DisplayStrings getDisplayStringWithInitialDisplacement(
        std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
        DisplayLineType type, std::int64_t numberOfCycles, const RhythmLineValues& line,
        float startingBarLocation);
    // The same over a line's positions worked out beforehand (positionsOfLine),
    // for callers that ask for several rows of one line.
    static DisplayStrings getDisplayStringWithInitialDisplacement(
        std::int64_t initialDisplacement, const std::vector<std::int64_t>& soundDisplacements,
        DisplayLineType type, std::int64_t numberOfCycles, const RhythmLineValues& line,
        float startingBarLocation, const std::vector<DisplayPosition>& positions);

    // One cycle of the line's positions, bar by bar.
    static std::vector<DisplayPosition> positionsOfLine(const RhythmLineValues& line);
    // The same from the line's pattern already built (over any number of cycles).
    static std::vector<DisplayPosition> positionsOfLine(const RhythmPatternWrapper& pattern);

    static void installSounds(DisplayStringSounds sounds);
    static void resetSoundsForTesting() { installSounds({}); }

    // Runs longer than this many positions are cut there: far beyond any
    // display, and a stored cycle count cannot make a call run away.
    static constexpr std::int64_t kMaximumPositions = 1 << 20;
};

}  // namespace tickora
