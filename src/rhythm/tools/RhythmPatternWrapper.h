// A rhythm line's stored lists seen as the notation model. A line keeps its
// rhythm as plain lists (rate-list entries, their lengths in sixteenths, the
// two sticking lines and the accent line, one value per note); the wrapper
// builds a RhythmPattern from them, hands out the pattern's display tables,
// displaces and shuffles it, and turns it back into lists.
//
// Stored lists come from the store and from library files, so the wrapper
// accepts whatever they hold: an entry the note-group data handler refuses is
// left out (and logged), the shorter of the rate list and the note rates
// counts, and a time signature the pattern cannot lay out is brought into
// range. It never fails; at worst it holds an empty pattern.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "notation/RhythmPattern.h"
#include "notation/TupletUI.h"
#include "platform/Value.h"

namespace tickora {

using IntList = std::vector<std::int64_t>;

// What the glyph-font display draws for one note group: one glyph string per
// written note or rest, and the group's tuplet bracket (none for a plain group).
struct NoteGroupRendering {
    std::vector<std::string> notesAndRests;
    std::shared_ptr<const notation::TupletUI> tuplet;
};

// A line's note-group lists: one rate-list entry and one length per group.
struct RhythmPatternNoteGroupResult {
    Array rateList;
    IntList rateListNoteRates;
};

// A line's per-note lists. Each list holds the values of the notes that carry
// one, so the three may differ in length.
struct RhythmPatternAttachmentsResult {
    IntList customRudimentsA;
    IntList customRudimentsB;
    IntList customAccents;
};

class RhythmPatternWrapper {
  public:
    // Tempo 60, one displayed cycle. Attachments go onto the notes in order
    // when any of the three lists has entries.
    RhythmPatternWrapper(const Value& rates, const Value& over16ths, int timesigTop, int timeSigBottom,
                         const std::optional<IntList>& rudimentsA = std::nullopt,
                         const std::optional<IntList>& rudimentsB = std::nullopt,
                         const std::optional<IntList>& accents = std::nullopt);
    // The same pattern, already built (a decoded file, a benchmark).
    explicit RhythmPatternWrapper(notation::RhythmPattern pattern) : rhythmPattern_(std::move(pattern)) {}

    const notation::RhythmPattern& rhythmPattern() const { return rhythmPattern_; }

    // Reprocesses only when the value changes.
    void setNumberOfCycles(int cycles) { rhythmPattern_.setNumberOfCycles(cycles); }
    int numberOfCycles() const { return rhythmPattern_.numberOfCycles(); }

    std::vector<NoteGroupRendering> noteGroupDisplayRenderings() const;
    RhythmPatternNoteGroupResult rateListAndNoteRates() const;
    RhythmPatternAttachmentsResult customRudimentsAndAccents() const;

    int numberOfNotesInOneCycle() const { return rhythmPattern_.numberOfNotesInOneCycle(); }
    int numberOfVisibleElementsInOneCycle() const {
        return rhythmPattern_.numberOfVisibleElementsInOneCycle();
    }
    int numberOfVisibleElementsInDisplay() const {
        return static_cast<int>(rhythmPattern_.notesAndRestsInDisplay().size());
    }
    const std::vector<std::vector<int>>& indexesForRate() const { return rhythmPattern_.indexesForRate(); }
    const std::vector<int>& rateIndexForPosition() const { return rhythmPattern_.rateIndexForPosition(); }
    const std::vector<int>& noteOrRestAtIndexInDisplay() const {
        return rhythmPattern_.noteOrRestAtIndexInDisplay();
    }
    const std::vector<int>& locationsOfNotesInCurrentDisplay() const {
        return rhythmPattern_.locationsOfNotesInDisplay();
    }
    const std::vector<double>& barlineLocationsAsPercentage() const {
        return rhythmPattern_.barlineLocationsAsPercentage();
    }
    // The spoken-counting sound of every note of one cycle; 0 where none speaks.
    IntList voiceCountingSoundIndexes() const;

    bool isSwingable() const { return rhythmPattern_.isSwingable(); }
    bool isShuffleable() const { return rhythmPattern_.isShuffleable(); }

    // Rotates whole note groups: 1 moves the last group to the front, -1 the
    // first to the end.
    void displaceBy(int amount) { rhythmPattern_.displace(amount); }
    // Reorders the groups by `indices`, or at random when they do not fit;
    // returns the order used.
    std::vector<int> shuffleUsingShuffledIndices(const std::optional<std::vector<int>>& indices);

  private:
    notation::RhythmPattern rhythmPattern_;
};

}  // namespace tickora
