// The complete rhythm of one line: one cycle of note groups, a time signature
// and a tempo. Processing lays the cycle out over the displayed number of
// cycles, closes bars, records bar-line positions and fills the lookup tables
// between display positions, notes and groups that the notation display and
// its play-position highlight read. Pattern-level edits (attachments,
// displacement, shuffle) change the source groups and reprocess.
//
// A pattern is a value. It only ever holds a time signature it can lay out
// (bottom 1...16, top at least 1): every other one is refused before anything
// divides by it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/Bar.h"
#include "notation/CountingElement.h"
#include "notation/EncodingFormat.h"
#include "notation/NoteGroup.h"
#include "notation/RandomSource.h"
#include "notation/TimeSignature.h"
#include "notation/TrainerOptions.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora::notation {

struct RhythmPatternEnvelope;

class RhythmPattern {
  public:
    // No groups, 4/4, one cycle.
    RhythmPattern();
    // Tempo 60, one cycle; attachments (when given) go onto the notes first.
    static Result<RhythmPattern> make(std::vector<NoteGroup> noteGroups, TimeSignature timeSignature,
                                      const std::optional<std::vector<TickoraAttachment>>& attachments = {});
    // Bottom 1...16 and top at least 1; anything else is invalidTimeSignatureFormat.
    static Status checkTimeSignature(const TimeSignature& timeSignature);

    int tempo() const { return tempo_; }
    void setTempo(int tempo) { tempo_ = tempo; }
    const std::vector<NoteGroup>& noteGroups() const { return noteGroups_; }
    // Leaves the derived fields stale until processNoteGroups() runs.
    void setNoteGroups(std::vector<NoteGroup> groups) { noteGroups_ = std::move(groups); }
    const TimeSignature& timeSignature() const { return timeSignature_; }
    // Reprocesses when the value changes; a signature that cannot be laid out
    // is refused and the pattern stays as it was.
    Status setTimeSignature(const TimeSignature& timeSignature);
    int numberOfCycles() const { return numberOfCycles_; }
    // Reprocesses when the value changes; below 0 counts as 0.
    void setNumberOfCycles(int cycles);

    const std::vector<RepeatGroup>& repeatGroups() const { return repeatGroups_; }
    const std::vector<NoteGroup>& rhythmPatternNoteGroups() const { return rhythmPatternNoteGroups_; }
    const std::vector<NoteOrRestElement>& allElementsByBar() const { return allElementsByBar_; }
    const std::vector<NoteOrRestElement>& notesAndRestsInDisplay() const { return notesAndRestsInDisplay_; }
    double numberOfVisibleElementsInOneBar() const { return numberOfVisibleElementsInOneBar_; }
    const std::vector<double>& barlineLocations() const { return barlineLocations_; }
    const std::vector<double>& barlineLocationsAsPercentage() const { return barlineLocationsAsPercentage_; }
    int numberOfNotesInOneCycle() const { return numberOfNotesInOneCycle_; }
    int numberOfVisibleElementsInOneCycle() const { return numberOfVisibleElementsInOneCycle_; }
    const std::vector<std::vector<int>>& indexesForRate() const { return indexesForRate_; }
    const std::vector<int>& rateIndexForPosition() const { return rateIndexForPosition_; }
    const std::vector<int>& noteOrRestAtIndexInDisplay() const { return noteOrRestAtIndexInDisplay_; }
    const std::vector<int>& locationsOfNotesInDisplay() const { return locationsOfNotesInDisplay_; }

    // Rebuilds the repeat groups and every table from the source groups, the
    // time signature and the number of cycles.
    void processNoteGroups();
    // A running position in sixteenths within 0.0001 of a whole number is
    // that number: tuplet steps add up to a hair off the beat.
    static double snappedPosition(double sixteenths);

    // Attachment i goes onto the i-th note; surplus attachments are dropped.
    // Does not reprocess.
    void applyAttachments(const std::vector<TickoraAttachment>& attachments);
    static std::vector<NoteGroup> applyingAttachments(const std::vector<TickoraAttachment>& attachments,
                                                      std::vector<NoteGroup> groups);
    // Rotates the groups: a positive amount moves each group that many places
    // later (the last ones wrap to the front), a negative one earlier.
    void displace(int amount);
    // Reorders the groups between the leading and trailing all-rest bars with
    // `indices` (a permutation of their positions) or, when that does not fit,
    // a random order; returns the order used.
    std::vector<int> shuffle(const std::optional<std::vector<int>>& indices,
                             const RandomSource& random = systemRandomSource());
    // Until the next processing run.
    void setRepeatCount(int count);

    bool isSwingable() const;
    bool isShuffleable() const;
    std::vector<std::vector<NoteGroup>> barNoteGroups() const;
    std::vector<NoteOrRestElement> allNoteOrRestElements() const;
    std::vector<std::string> allStringRenderings() const;

    // The trainer's flat list of bars on one time line: the selected bars of
    // each repeat group played `repetitions` times (negative counts as 0),
    // optionally swung, with alternate passes muted in the read/listen modes.
    std::vector<Bar> playbackBars(const std::optional<std::vector<int>>& barNumbers, int repetitions,
                                  CyclePlaybackMode cycleMode, RepeatMutingMode mutingMode, bool swingEighths,
                                  double swingAmount) const;

    // One counting syllable per note of one cycle of the source groups.
    std::vector<CountingElement> countingElements() const;
    // The beat that starts at a whole sixteenth, if one does.
    std::optional<int> beatNumber(long long atSixteenth) const;
    std::vector<CountingElement> countingElements(const std::vector<double>& atPositions) const;

    // The text encodings (RhythmPatternJSON.cpp, RhythmPatternLink.cpp). They
    // carry tempo, time signature, and each source group's length and
    // subdivision states; reading gives everything else the model's defaults.
    Result<Data> encoded(EncodingFormat format) const;
    std::string jsonEnvelopeData() const;
    // Either encoding: text starting with "http" is a link, anything else JSON.
    static Result<RhythmPattern> decode(std::string_view bytes);
    static Result<RhythmPattern> decode(const Data& bytes);
    static Result<RhythmPattern> fromEnvelope(const RhythmPatternEnvelope& envelope);
    // Without a base, the rhythm-sharing page's address.
    Result<std::string> compactURL(const std::optional<std::string>& baseURL = std::nullopt) const;
    std::string compactNoteGroupsText() const;
    static Result<RhythmPattern> fromCompactURLString(std::string_view text);
    // Reads a link opened from outside and announces the pattern.
    static void receiveCompactURL(const std::string& address);
    // "tempo 90, 4/4, 4(1,1,1,1)+4(2,-2)", for the developer log.
    std::string description() const;

    // One percussion part in MusicXML 4.0 (MusicXMLWriter.cpp); below 1 means no
    // forced system breaks.
    std::string musicXML(int measuresPerSystem) const;

    friend bool operator==(const RhythmPattern&, const RhythmPattern&) = default;

  private:
    int tempo_ = 60;
    std::vector<NoteGroup> noteGroups_;
    std::vector<RepeatGroup> repeatGroups_;
    TimeSignature timeSignature_;
    std::vector<NoteGroup> rhythmPatternNoteGroups_;
    std::vector<NoteOrRestElement> allElementsByBar_;
    std::vector<NoteOrRestElement> notesAndRestsInDisplay_;
    int numberOfCycles_ = 1;
    double numberOfVisibleElementsInOneBar_ = 0;
    std::vector<double> barlineLocations_;
    std::vector<double> barlineLocationsAsPercentage_;
    int numberOfNotesInOneCycle_ = 0;
    int numberOfVisibleElementsInOneCycle_ = 0;
    std::vector<std::vector<int>> indexesForRate_;
    std::vector<int> rateIndexForPosition_;
    std::vector<int> noteOrRestAtIndexInDisplay_;
    std::vector<int> locationsOfNotesInDisplay_;
};

}  // namespace tickora::notation
