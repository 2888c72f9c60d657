/*
 * Turns repeat groups of bars into a MusicXML score-partwise string. MusicXMLWriter::write builds
 * a one-use DocumentWriter that appends to a single output string in document order: the header,
 * the part list built from every voice's instrument, then one measure per bar, numbered
 * continuously across groups. Each measure first flattens its note groups into MeasureElements, so
 * beam and tuplet decisions can look at neighbours anywhere in the bar. A tuplet counter shared
 * across measures numbers the tuplets. The static percussion table supplies each drum kind's
 * display position, MIDI number, name and notehead, and also fixes the listing order.
 */
#include "notation/MusicXMLWriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "notation/RhythmPattern.h"
#include "notation/TupletInfo.h"

namespace tickora::notation {

namespace {

using Kind = Instrument::Kind;

// Pairs a drum kind with its notation and playback data; percussionInfo hands out pointers to the
// info of these entries.
struct PercussionEntry {
    Kind kind;
    PercussionInfo info;
};

// Also the order in which instruments are listed.
const std::array<PercussionEntry, 10>& percussionTable() {
    // Built once, as a function-local static, so the pointers percussionInfo returns stay valid
    // for the rest of the program. Each entry gives display step and octave, MIDI number, name and
    // optional notehead.
    static const std::array<PercussionEntry, 10> table{{
        {Kind::hihat, {"G", 5, 42, "Closed Hi-Hat", "x", 1}},
        {Kind::hihatOpen, {"G", 5, 46, "Open Hi-Hat", "x", 1}},
        {Kind::ride, {"F", 5, 51, "Ride Cymbal", "x", 1}},
        {Kind::crash, {"A", 5, 49, "Crash Cymbal", "x", 1}},
        {Kind::highTom, {"E", 5, 50, "High Tom", std::nullopt, 1}},
        {Kind::midTom, {"D", 5, 47, "High Tom", std::nullopt, 1}},
        {Kind::snare, {"C", 5, 38, "Snare Drum", std::nullopt, 1}},
        {Kind::lowTom, {"A", 4, 45, "Low Floor Tom", std::nullopt, 2}},
        {Kind::kick, {"F", 4, 36, "Bass Drum", std::nullopt, 2}},
        {Kind::hihatFoot, {"D", 4, 44, "HiHat Foot", std::nullopt, 2}},
    }};
    return table;
}

// Table instruments first, in table order; the others after them.
std::pair<int, int> listingOrder(const Instrument& instrument) {
    // The keys are sorted by std::map, so the first member places table kinds by their index; for
    // example the crash gets {3, 0}.
    const auto& table = percussionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].kind == instrument.kind()) return {static_cast<int>(i), 0};
    }
    // Other kinds go past the end of the table in enum order. Melodic voices also sort by pitch in
    // the second member, so different pitches stay separate entries, while two non-melodic voices
    // of one kind share a key.
    return {static_cast<int>(table.size()) + static_cast<int>(instrument.kind()),
            instrument.kind() == Kind::melodic ? instrument.pitch() : 0};
}

// The count is used as a size, so it must not be negative.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

// One laid-out element with what the writer needs around it.
struct MeasureElement {
    // Points into the group's element list, so the Bar must outlive the vector built from it in
    // writeMeasure.
    const NoteOrRestElement* element;
    // Empty outside a tuplet; set for every element of a group that has a tuplet.
    std::optional<TupletInfo> tuplet;
};

int durationOf(const NoteOrRestElement& e, const std::optional<TupletInfo>& tuplet) {
    // Durations are in divisions: the raw value counts sixty-fourths, and 30 divisions per
    // sixty-fourth gives 480 per quarter (16 × 30). An eighth (8) gives 240.
    const long long base = static_cast<long long>(rawValue(e.type)) * 30;
    // A tuplet with a non-positive actual count is treated as no tuplet, which also keeps the
    // division below from dividing by zero.
    if (!tuplet || tuplet->tupletActual <= 0) return static_cast<int>(base);
    // Exact integer arithmetic truncates as the real quotient would, without the
    // rounding of a floating-point 2/3 turning 160 into 159.
    return static_cast<int>(base * tuplet->tupletNormal / tuplet->tupletActual);
}

class DocumentWriter {
  public:
    explicit DocumentWriter(int measuresPerSystem) : measuresPerSystem_(measuresPerSystem) {}

    // Writes the whole document into out_ and moves it out, so each DocumentWriter serves one
    // call.
    std::string write(const std::vector<RepeatGroup>& repeatGroups) {
        writeHeader();
        writeInstruments(repeatGroups);
        // Bar numbers run on across repeat groups: a group of three bars starting at 5 gives
        // measures 5, 6 and 7, and the next group starts at 8.
        int barNumber = 1;
        for (const auto& repeat : repeatGroups) {
            const int width = static_cast<int>(repeat.bars.size());
            // Decided once per group and passed to each of its bars. With 4 per system it is set
            // for groups starting at bar 3, 7, 11 and so on; a value below 1 never sets it.
            const bool newSystem = measuresPerSystem_ >= 1 && (barNumber + 1) % measuresPerSystem_ == 0;
            for (int k = 0; k < width; ++k) {
                // Only groups played more than once get repeat bar lines: the forward one on the
                // first bar, and the backward one with the count on the last. A one-bar group gets
                // both on the same measure.
                const bool startRepeat = k == 0 && repeat.repeatCount > 1;
                const bool endRepeat = k == width - 1 && repeat.repeatCount > 1;
                writeMeasure(repeat.bars[k], barNumber + k, newSystem, startRepeat,
                             endRepeat ? repeat.repeatCount : 0);
            }
            barNumber += width;
        }
        // Closes the part and score opened by writeHeader and writeInstruments.
        line(2, "</part>");
        line(0, "</score-partwise>");
        return std::move(out_);
    }

  private:
    void line(int indent, const std::string& text) {
        out_ += blanks(indent);
        out_ += text;
        out_ += '\n';
    }

    void writeHeader() {
        line(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
        line(0, R"(<score-partwise version="4.0">)");
        line(0, "<work>");
        // The title line the format once carried was a hidden placeholder word;
        // MusicXML has no way to hide a work title, so it is left out rather than
        // shown in every notation program that opens the file.
        line(4, "<work-number></work-number>");
        line(2, "</work>  <part-list>");
        line(4, R"(<score-part id="P1">)");
        line(6, "<part-name> </part-name>");
    }

    // Collects every instrument any voice in the document uses before any measure is written,
    // because the part list has to come first.
    void writeInstruments(const std::vector<RepeatGroup>& repeatGroups) {
        std::map<std::pair<int, int>, Instrument> instruments;
        for (const auto& repeat : repeatGroups) {
            for (const auto& bar : repeat.bars) {
                for (const auto& group : bar.barRelativeNoteGroups) {
                    for (const auto& e : group.noteOrRestElements()) {
                        for (const auto& voice : e.voices) {
                            // emplace keeps the first instrument stored under a key, so repeated
                            // uses of one drum add a single entry.
                            instruments.emplace(listingOrder(voice.instrument), voice.instrument);
                        }
                    }
                }
            }
        }
        std::string scoreInstruments;
        std::string midiInstruments;
        int number = 0;
        // Map iteration follows the listingOrder keys, so table instruments come out in table
        // order.
        for (const auto& [order, instrument] : instruments) {
            // The number advances before the skip below, so ids count every listed instrument,
            // including those without percussion info, which get no entries.
            const std::string id = "P1-I" + std::to_string(++number);
            const PercussionInfo* info = MusicXMLWriter::percussionInfo(instrument);
            if (!info) continue;
            // Score and MIDI entries are gathered in separate strings so that all score-instrument
            // elements come before all midi-instrument ones.
            scoreInstruments += blanks(6) + "<score-instrument id=\"" + id + "\">\n";
            scoreInstruments += blanks(8) + "<instrument-name>" + info->name + "</instrument-name>\n";
            scoreInstruments += blanks(6) + "</score-instrument>\n";
            midiInstruments += blanks(6) + "<midi-instrument id=\"" + id + "\">\n";
            // Every drum goes on MIDI channel 10 with its own unpitched note number.
            midiInstruments += blanks(8) + "<midi-channel>10</midi-channel>\n";
            midiInstruments += blanks(8) + "<midi-program>1</midi-program>\n";
            midiInstruments +=
                blanks(8) + "<midi-unpitched>" + std::to_string(info->midi) + "</midi-unpitched>\n";
            midiInstruments += blanks(6) + "</midi-instrument>\n";
        }
        out_ += scoreInstruments;
        out_ += midiInstruments;
        line(4, "</score-part>");
        line(2, "</part-list>");
        line(2, R"(<part id="P1">)");
    }

    // endRepeatCount is 0 for no backward repeat; otherwise it is the group's repeat count.
    void writeMeasure(const Bar& bar, int number, bool newSystem, bool startRepeat, int endRepeatCount) {
        line(4, "<measure number=\"" + std::to_string(number) + "\">");
        if (newSystem) line(0, R"(<print new-system="yes"/>)");
        if (startRepeat) {
            line(6, R"(<barline location="left">)");
            line(8, "<bar-style>heavy-light</bar-style>");
            line(8, R"(<repeat direction="forward"/>)");
            line(6, "</barline>");
        }
        line(6, "<attributes>");
        // Divisions, time signature and staff lines are written in measure 1 only, taken from the
        // first bar.
        if (number == 1) {
            line(8, "<divisions>" + std::to_string(MusicXMLWriter::kDivisionsPerQuarter) + "</divisions>");
            line(8, "<time>");
            line(10, "<beats>" + std::to_string(bar.timeSignature.top) + "</beats>");
            line(10, "<beat-type>" + std::to_string(bar.timeSignature.bottom) + "</beat-type>");
            line(8, "</time>");
        }
        // Later measures repeat the percussion clef; MusicXML admits a clef only
        // inside attributes.
        line(8, "<clef>");
        line(11, "<sign>percussion</sign>");
        line(8, "</clef>");
        if (number == 1) {
            line(8, "<staff-details>");
            line(10, "<staff-lines>5</staff-lines>");
            line(8, "</staff-details>");
        }
        line(6, "</attributes>");

        // Flattened in the same group-then-element order the loop below walks, so index stays in
        // step with the vector.
        const std::vector<MeasureElement> elements = measureElements(bar);
        std::size_t index = 0;
        for (const auto& group : bar.barRelativeNoteGroups) {
            for (std::size_t k = 0; k < group.noteOrRestElements().size(); ++k, ++index) {
                writeElement(elements, index);
            }
            // Advanced after every group, tuplet or not, so the next group gets a new tuplet
            // number.
            ++tupletCounter_;
        }

        if (endRepeatCount > 0) {
            const std::string c = std::to_string(endRepeatCount);
            line(6, R"(<barline location="right">)");
            line(8, "<bar-style>light-heavy</bar-style>");
            // With a count of 2 only times="2" is written; a count of 3 or more also adds an
            // ending labelled with the count, for example "3.", alongside times="3".
            if (endRepeatCount >= 3) {
                line(8, "<ending number=\"" + c + R"(" type="start" default-y="30" end-length="15">)" + c +
                            ".</ending>");
            }
            line(8, R"(<repeat direction="backward")" +
                        (endRepeatCount >= 2 ? " times=\"" + c + "\"" : std::string()) + "/>");
            line(6, "</barline>");
        }
        line(4, "</measure>");
    }

    // The tuplet counter numbers the groups of the whole document; since a
    // tuplet never outlives its group, the number only has to be one of the 16
    // levels MusicXML allows.
    int tupletNumber() const { return (tupletCounter_ - 1) % 16 + 1; }

    // Each element copies its group's TupletUI ratio; start is set on the first element, stop on
    // the last, and the bracket flag comes from showLine.
    std::vector<MeasureElement> measureElements(const Bar& bar) const {
        std::vector<MeasureElement> elements;
        for (const auto& group : bar.barRelativeNoteGroups) {
            const auto& list = group.noteOrRestElements();
            for (std::size_t k = 0; k < list.size(); ++k) {
                MeasureElement m{&list[k], std::nullopt};
                if (const auto& t = group.tuplet()) {
                    m.tuplet = TupletInfo{t->actualNotes(),     t->normalNotes(), k == 0,
                                          k + 1 == list.size(), std::nullopt,     t->showLine()};
                }
                elements.push_back(m);
            }
        }
        return elements;
    }

    // Dotted values share their base name from noteTypeName; the dots are written as separate
    // <dot/> elements counted by dotCount.
    void writeValue(const NoteOrRestElement& e, const std::optional<TupletInfo>& tuplet) {
        line(8, "<type>" + std::string(MusicXMLWriter::noteTypeName(e.type)) + "</type>");
        for (int i = 0; i < dotCount(e.type); ++i) line(8, "<dot/>");
        if (tuplet) {
            line(8, "<time-modification>");
            line(10, "<actual-notes>" + std::to_string(tuplet->tupletActual) + "</actual-notes>");
            line(10, "<normal-notes>" + std::to_string(tuplet->tupletNormal) + "</normal-notes>");
            line(8, "</time-modification>");
        }
    }

    void writeTupletNotations(const std::optional<TupletInfo>& tuplet) {
        // Only the first and last element of a tuplet carry a tuplet notation; middle elements
        // write nothing here.
        if (!tuplet) return;
        const std::string number = "number=\"" + std::to_string(tupletNumber()) + "\"";
        if (tuplet->tupletStart.value_or(false)) {
            line(8, "<notations>");
            // Whether the bracket shows follows showBeam, which measureElements filled from the
            // group's showLine.
            line(10, "<tuplet " + number + R"( type="start" bracket=")" + (tuplet->showBeam ? "yes" : "no") +
                         R"(" show-number="both" />)");
            line(8, "</notations>");
        } else if (tuplet->tupletStop.value_or(false)) {
            line(8, "<notations>");
            line(10, "<tuplet " + number + R"( type="stop" />)");
            line(8, "</notations>");
        }
    }

    // A rest becomes one note element. A note becomes one note element per voice, with each later
    // one marked as a chord member of the first.
    void writeElement(const std::vector<MeasureElement>& elements, std::size_t index) {
        const NoteOrRestElement& e = *elements[index].element;
        const auto& tuplet = elements[index].tuplet;
        const std::string duration = "<duration>" + std::to_string(durationOf(e, tuplet)) + "</duration>";
        if (e.isRest) {
            line(6, "<note>");
            line(8, "<rest/>");
            line(8, duration);
            writeValue(e, tuplet);
            writeTupletNotations(tuplet);
            line(6, "</note>");
            return;
        }
        for (std::size_t v = 0; v < e.voices.size(); ++v) {
            const Instrument& instrument = e.voices[v].instrument;
            const PercussionInfo* info = MusicXMLWriter::percussionInfo(instrument);
            const bool first = v == 0;
            line(6, "<note>");
            if (!first) line(8, "<chord/>");
            line(8, "<unpitched>");
            // Voices without percussion info are placed at C4.
            line(10, "<display-step>" + (info ? info->step : std::string("C")) + "</display-step>");
            line(10, "<display-octave>" + std::to_string(info ? info->octave : 4) + "</display-octave>");
            line(8, "</unpitched>");
            // Every note of a chord carries its duration; the value and the
            // tuplet belong to the first.
            line(8, duration);
            if (first) writeValue(e, tuplet);
            // Melodic voices get no stem element; kick and hi-hat foot stem down, all other drums
            // stem up.
            if (instrument.kind() != Kind::melodic) {
                const bool down = instrument.kind() == Kind::kick || instrument.kind() == Kind::hihatFoot;
                line(8, std::string("<stem>") + (down ? "down" : "up") + "</stem>");
            }
            if (info && info->notehead) {
                // A diamond notehead is drawn hollow.
                line(8, std::string("<notehead") + (*info->notehead == "diamond" ? " fill=\"no\"" : "") +
                            ">" + *info->notehead + "</notehead>");
            }
            if (first) {
                // The beam lines end without a line break: whatever follows
                // starts on the last one's line.
                out_ += beamLines(elements, index);
                writeTupletNotations(tuplet);
            }
            line(6, "</note>");
        }
    }

    // The nearest note of the measure before (step -1) or after (step +1) an
    // element, when the two are beamed to each other.
    const NoteOrRestElement* beamedNeighbour(const std::vector<MeasureElement>& elements, std::size_t index,
                                             int step) const {
        const NoteOrRestElement& e = *elements[index].element;
        // An element with no beams on the requested side has no neighbour there, whatever lies
        // beyond it.
        const bool hasSide = step < 0 ? e.leftBeams().number > 0 : e.rightBeams().number > 0;
        if (!hasSide) return nullptr;
        // Rests in between are skipped. The first note found decides: it counts only if it has
        // beams and its beam flags on the side facing this element are set.
        for (auto i = static_cast<std::ptrdiff_t>(index) + step;
             i >= 0 && i < static_cast<std::ptrdiff_t>(elements.size()); i += step) {
            const NoteOrRestElement& n = *elements[static_cast<std::size_t>(i)].element;
            if (n.isRest) continue;
            const bool facing = step < 0 ? n.rightBeams().number > 0 : n.leftBeams().number > 0;
            return facing && beamCount(n.type) > 0 ? &n : nullptr;
        }
        return nullptr;
    }

    // Level n of a note's beams joins a neighbour when both notes have at least
    // n beams; a level that joins neither side is a hook.
    std::string beamLines(const std::vector<MeasureElement>& elements, std::size_t index) const {
        // Example: a dotted eighth (one beam) followed by a sixteenth (two beams). For the
        // sixteenth, left = min(2, 1) = 1 and right = 0, so level 1 ends and level 2 becomes a
        // backward hook.
        const NoteOrRestElement& e = *elements[index].element;
        const int own = beamCount(e.type);
        const NoteOrRestElement* previous = beamedNeighbour(elements, index, -1);
        const NoteOrRestElement* next = beamedNeighbour(elements, index, +1);
        // Notes without beams, and notes joined on neither side, get no beam elements.
        if (own == 0 || (!previous && !next)) return {};
        const int left = previous ? std::min(own, beamCount(previous->type)) : 0;
        const int right = next ? std::min(own, beamCount(next->type)) : 0;
        // With joins on both sides, the stubs lean the way the note's own
        // counts put them (towards the dotted note they complete).
        const bool hookForward =
            right > 0 && (left == 0 || (e.beamType.right.partial > 0 && e.beamType.left.partial == 0));
        std::string text;
        for (int n = 1; n <= own; ++n) {
            const char* kind = n <= left && n <= right ? "continue"
                               : n <= left             ? "end"
                               : n <= right            ? "begin"
                               : hookForward           ? "forward hook"
                                                       : "backward hook";
            // Levels are separated by newlines, with none after the last.
            if (n > 1) text += '\n';
            text += "<beam number=\"" + std::to_string(n) + "\">" + kind + "</beam>";
        }
        return text;
    }

    int measuresPerSystem_;
    // Starts at 1, so the first group's tuplet number is 1.
    int tupletCounter_ = 1;
    std::string out_;
};

}  // namespace

// A linear scan of the table. Kinds without an entry get null, and callers then fall back to
// defaults.
const PercussionInfo* MusicXMLWriter::percussionInfo(const Instrument& instrument) {
    for (const auto& entry : percussionTable()) {
        if (entry.kind == instrument.kind()) return &entry.info;
    }
    return nullptr;
}

// Dotted and double-dotted values map to their base type; any value outside the switch falls back
// to "quarter".
const char* MusicXMLWriter::noteTypeName(NoteValueBase64 value) {
    switch (value) {
        case NoteValueBase64::sixtyFourth:
            return "64th";
        case NoteValueBase64::thirtySecond:
        case NoteValueBase64::dottedThirtySecond:
            return "32nd";
        case NoteValueBase64::sixteenth:
        case NoteValueBase64::dottedSixteenth:
        case NoteValueBase64::doubleDottedSixteenth:
            return "16th";
        case NoteValueBase64::eighth:
        case NoteValueBase64::dottedEighth:
        case NoteValueBase64::doubleDottedEighth:
            return "eighth";
        case NoteValueBase64::quarter:
        case NoteValueBase64::dottedQuarter:
        case NoteValueBase64::doubleDottedQuarter:
            return "quarter";
        case NoteValueBase64::half:
        case NoteValueBase64::dottedHalf:
        case NoteValueBase64::doubleDottedHalf:
            return "half";
        case NoteValueBase64::whole:
            return "whole";
    }
    return "quarter";
}

std::string MusicXMLWriter::write(const std::vector<RepeatGroup>& repeatGroups, int measuresPerSystem) {
    // A fresh writer per call, so the output and tuplet numbering start over for each document.
    return DocumentWriter(measuresPerSystem).write(repeatGroups);
}

std::string RhythmPattern::musicXML(int measuresPerSystem) const {
    return MusicXMLWriter::write(repeatGroups_, measuresPerSystem);
}

}  // namespace tickora::notation
