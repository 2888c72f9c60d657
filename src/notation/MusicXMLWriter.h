// Writes a laid-out rhythm as a MusicXML 4.0 score-partwise document for one
// percussion part: a measure per bar, 480 divisions per quarter note, drum
// voices as unpitched notes placed by the percussion table, chords for notes
// with several voices, tuplets, beams and repeat bar lines.
//
// Every note's elements follow the order the MusicXML schema requires (time
// modification before stem, beams before notations, a duration on every chord
// note), so documents with tuplets and chords validate. Beams are numbered
// level by level from the beam counts of the neighbouring notes, so a sixteenth
// beside a dotted eighth gets one joined beam and one hook rather than the stub
// counted twice. Instruments are listed in the table's order, which keeps the
// output the same from run to run.
#pragma once

#include <string>
#include <vector>

#include "notation/Bar.h"
#include "notation/NoteVoice.h"
#include "notation/PercussionInfo.h"

namespace tickora::notation {

class MusicXMLWriter {
  public:
    static constexpr int kDivisionsPerQuarter = 480;

    // Below 1, measuresPerSystem forces no system breaks.
    static std::string write(const std::vector<RepeatGroup>& repeatGroups, int measuresPerSystem);

    // The drum's place and name; none for unassigned, cross-stick and melodic voices.
    static const PercussionInfo* percussionInfo(const Instrument& instrument);
    // The note-type name ("16th", "eighth", ...) of a note value.
    static const char* noteTypeName(NoteValueBase64 value);
};

}  // namespace tickora::notation
