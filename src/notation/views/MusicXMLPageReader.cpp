/*
 * Parses a MusicXML score-partwise text into a PageDocument of measures holding note and rest
 * elements, repeat marks, time signatures and tuplet brackets. read first turns away oversized
 * input by its byte size and by a cheap tag count, then a Reader walks the tokens. Outside
 * measures the Reader tracks the depth only to check the root element, and it reads each measure
 * whole, handing attributes, barlines and notes to their own readers. Divisions, the running
 * playback position, the element index and the note count live on the Reader and carry across
 * measures. Failures return a message prefixed with a line number, and a size refusal takes
 * precedence over a parse error.
 */
#include "notation/views/MusicXMLPageReader.h"

#include <QXmlStreamReader>
#include <optional>

#include "notation/MusicXMLWriter.h"

namespace tickora::notation {

namespace {

using Kind = Instrument::Kind;

// Note values in sixty-fourths: a quarter is 16 and a whole 64. An unknown type gives nullopt, and
// readNote then falls back to a quarter.
std::optional<int> baseValue(QStringView type) {
    if (type == u"64th") return 1;
    if (type == u"32nd") return 2;
    if (type == u"16th") return 4;
    if (type == u"eighth") return 8;
    if (type == u"quarter") return 16;
    if (type == u"half") return 32;
    if (type == u"whole") return 64;
    return std::nullopt;
}

// The written value of a type and its dots; a combination our values lack
// (a dotted whole, a dotted sixty-fourth) keeps the plain value.
NoteValueBase64 valueOf(int base, int dots) {
    int raw = base;
    // A dotted quarter gives 16 * 3 / 2 = 24 and a double-dotted quarter 16 * 7 / 4 = 28; any
    // count of dots above two is read as two, and a dotted 64th (base 1, odd) stays 1.
    if (dots == 1 && base % 2 == 0) raw = base * 3 / 2;
    if (dots >= 2 && base % 4 == 0) raw = base * 7 / 4;
    switch (raw) {
        case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 12: case 14:
        case 16: case 24: case 28: case 32: case 48: case 56: case 64:
            return static_cast<NoteValueBase64>(raw);
        default:
            return static_cast<NoteValueBase64>(base);
    }
}

// The drum our writer puts at this display position and head; other places
// become a melodic voice at that staff position.
Instrument instrumentAt(const QString& step, int octave, bool cross) {
    // A note matches a drum only if step, octave and whether it has a cross head all equal the
    // writer's entry, and "cross" means the writer sets some notehead; the first matching kind in
    // the list wins.
    struct Place {
        QString step;
        int octave;
        bool cross;
        Kind kind;
    };
    // Built once: the lookup runs for every note of a document.
    static const std::vector<Place> places = [] {
        std::vector<Place> list;
        for (Kind kind : {Kind::hihat, Kind::ride, Kind::crash, Kind::highTom, Kind::midTom, Kind::snare,
                          Kind::lowTom, Kind::kick, Kind::hihatFoot}) {
            if (const PercussionInfo* info = MusicXMLWriter::percussionInfo(Instrument(kind))) {
                list.push_back({QString::fromStdString(info->step), info->octave, info->notehead.has_value(), kind});
            }
        }
        return list;
    }();
    for (const auto& p : places) {
        if (p.octave == octave && p.cross == cross && p.step == step) return Instrument(p.kind);
    }
    static const QString steps = QStringLiteral("CDEFGAB");
    // An unknown step counts as C. D5 gives 5 * 7 + 1 = 36, so the melodic offset is 34 - 36 = -2,
    // one space above the middle line; the result is clamped to -20..20.
    const int diatonic = octave * 7 + std::max<int>(0, int(steps.indexOf(step)));
    const int middleLine = 4 * 7 + 6;  // B4, the middle line of the percussion staff
    return Instrument::melodic(std::clamp(middleLine - diatonic, -20, 20));
}

// Counts beams on each side of the note: begin adds to the right, end to the left, continue to
// both, and a hook adds to its side and to that side's partial count. A note with continue and a
// backward hook has two beams to the left (one partial) and one to the right, so it is a middle. A
// note with no beam element stands alone with the beam count of its value.
BeamType beamTypeOf(const std::vector<QString>& beams, NoteValueBase64 value) {
    BeamCount left, right;
    for (const auto& kind : beams) {
        if (kind == u"begin") {
            ++right.number;
        } else if (kind == u"end") {
            ++left.number;
        } else if (kind == u"continue") {
            ++left.number, ++right.number;
        } else if (kind == u"forward hook") {
            ++right.number, ++right.partial;
        } else if (kind == u"backward hook") {
            ++left.number, ++left.partial;
        }
    }
    if (left.number > 0 && right.number > 0) return BeamType::middle(left, right);
    if (right.number > 0) return BeamType::beamStart(right);
    if (left.number > 0) return BeamType::beamEnd(left);
    return BeamType::standAlone(beamCount(value));
}

class Reader {
  public:
    // fromRawData does not copy, so the string must outlive the Reader; read builds a temporary
    // Reader from its own argument, which keeps that true.
    explicit Reader(const std::string& xml) : xml_(QByteArray::fromRawData(xml.data(), qsizetype(xml.size()))) {}

    std::variant<PageDocument, std::string> read() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            // Any entity declaration in the document type is refused before the document is read
            // further.
            if (xml_.tokenType() == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty()) {
                return failure("the document type declares entities");
            }
            if (xml_.isStartElement()) {
                // Only the first start element is checked, because a measure is consumed whole and
                // never raises the depth.
                if (depth_ == 0 && xml_.name() != u"score-partwise") {
                    return failure("not a MusicXML score-partwise document");
                }
                if (xml_.name() == u"measure") {
                    // Read whole, up to and with its end tag.
                    if (!readMeasure()) break;
                    continue;
                }
                ++depth_;
            } else if (xml_.isEndElement()) {
                --depth_;
            }
        }
        // A refusal leaves the stream without an error, so it is checked first; on either failure
        // the partly built document is discarded.
        if (!refusal_.empty()) return failure(refusal_);
        if (xml_.hasError()) return failure(xml_.errorString().toStdString());
        return std::move(document_);
    }

  private:
    std::string failure(const std::string& message) const {
        return "line " + std::to_string(xml_.lineNumber()) + ": " + message;
    }

    // Stores the message and returns false, so that readers can abort with a single return.
    bool refuse(std::string message) {
        refusal_ = std::move(message);
        return false;
    }

    bool readMeasure() {
        // Checked before reading, against the measures already kept; the byte scan in read can
        // count too few.
        if (static_cast<int>(document_.measures.size()) >= MusicXMLPageReader::kMaxMeasures) {
            return refuse("more than " + std::to_string(MusicXMLPageReader::kMaxMeasures) + " measures");
        }
        PageMeasure measure;
        // A missing or non-numeric number becomes 0.
        measure.number = xml_.attributes().value(QStringLiteral("number")).toInt();
        // Kept per measure: a tuplet still open at the end of a measure is dropped and adds no
        // bracket.
        std::optional<int> tupletStart;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.name() == u"measure") break;
            if (!xml_.isStartElement()) continue;
            const auto name = xml_.name();
            if (name == u"attributes") {
                readAttributes(measure);
            } else if (name == u"barline") {
                readBarline(measure);
            } else if (name == u"note") {
                if (!readNote(measure, tupletStart)) return false;
            } else {
                xml_.skipCurrentElement();
            }
        }
        document_.measures.push_back(std::move(measure));
        // The measure is kept even when the stream has failed; read then reports the error and
        // drops the whole document.
        return !xml_.hasError();
    }

    void readAttributes(PageMeasure& measure) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"divisions") {
                const int d = xml_.readElementText().toInt();
                // A missing or non-positive value keeps the previous divisions (480 before any),
                // for this measure and for every later one.
                if (d > 0) divisions_ = d;
            } else if (xml_.name() == u"time") {
                int top = 0, bottom = 0;
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == u"beats") top = xml_.readElementText().toInt();
                    else if (xml_.name() == u"beat-type") bottom = xml_.readElementText().toInt();
                    else xml_.skipCurrentElement();
                }
                if (top > 0 && bottom > 0) measure.timeSignature = TimeSignature(top, bottom);
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void readBarline(PageMeasure& measure) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"repeat") {
                if (xml_.attributes().value(QStringLiteral("direction")) == u"forward") {
                    measure.startRepeat = true;
                } else {
                    // Any direction other than forward counts as an end repeat; a missing times
                    // attribute reads as 0 and is clamped up to 2.
                    const int times = xml_.attributes().value(QStringLiteral("times")).toInt();
                    measure.endRepeat = std::clamp(times, 2, 999);
                }
            }
            // The repeat's data comes from its attributes, so every child, the repeat included, is
            // skipped after its start tag.
            xml_.skipCurrentElement();
        }
    }

    bool readNote(PageMeasure& measure, std::optional<int>& tupletStart) {
        // Counts every note element (chord notes and rests too) before it is parsed.
        if (++notes_ > MusicXMLPageReader::kMaxNotes) {
            return refuse("more than " + std::to_string(MusicXMLPageReader::kMaxNotes) + " notes");
        }
        bool chord = false, rest = false, cross = false;
        QString step = QStringLiteral("C");
        // A note without an unpitched element keeps C5 for its place lookup.
        int octave = 5, duration = 0, dots = 0;
        std::optional<int> base;
        std::vector<QString> beams;
        int actual = 0, normal = 0;
        bool tupletBegins = false, tupletEnds = false;
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == u"chord") {
                chord = true;
                xml_.skipCurrentElement();
            } else if (name == u"rest") {
                rest = true;
                xml_.skipCurrentElement();
            } else if (name == u"unpitched") {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == u"display-step") step = xml_.readElementText().trimmed();
                    else if (xml_.name() == u"display-octave") octave = xml_.readElementText().toInt();
                    else xml_.skipCurrentElement();
                }
            } else if (name == u"duration") {
                duration = xml_.readElementText().toInt();
            } else if (name == u"type") {
                base = baseValue(xml_.readElementText().trimmed());
            } else if (name == u"dot") {
                ++dots;
                xml_.skipCurrentElement();
            } else if (name == u"notehead") {
                cross = xml_.readElementText().trimmed() == u"x";
            } else if (name == u"beam") {
                beams.push_back(xml_.readElementText().trimmed());
            } else if (name == u"time-modification") {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == u"actual-notes") actual = xml_.readElementText().toInt();
                    else if (xml_.name() == u"normal-notes") normal = xml_.readElementText().toInt();
                    else xml_.skipCurrentElement();
                }
            } else if (name == u"notations") {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == u"tuplet") {
                        const auto type = xml_.attributes().value(QStringLiteral("type"));
                        tupletBegins = tupletBegins || type == u"start";
                        tupletEnds = tupletEnds || type == u"stop";
                    }
                    xml_.skipCurrentElement();
                }
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError()) return false;

        const Instrument instrument = instrumentAt(step, octave, cross);
        // A chord note becomes one more voice of the previous element and takes no duration, index
        // or beam of its own; after a rest, or as a measure's first note, it starts a new element.
        if (chord && !measure.elements.empty() && !measure.elements.back().isRest) {
            measure.elements.back().voices.push_back(NoteVoice(instrument, false));
            return true;
        }
        NoteOrRestElement e;
        // A missing or unknown type is read as a quarter (16).
        e.type = valueOf(base.value_or(16), dots);
        e.isRest = rest;
        // Cleared so that a rest carries no voice.
        e.voices.clear();
        if (!rest) e.voices.push_back(NoteVoice(instrument, false));
        e.beamType = beamTypeOf(beams, e.type);
        // Duration counts in quarter notes, duration / divisions: 240 with 480 divisions gives
        // 0.5; a negative duration counts as 0. The start position runs on across all measures.
        e.sequencerInfo = SequencerInfo(position_, double(std::max(0, duration)) / divisions_);
        position_ += e.sequencerInfo.duration;
        // The pattern index counts elements over the whole document, while the note-group index
        // restarts in each measure.
        e.elementIndexInRhythmPattern = elementIndex_++;
        e.elementIndexInNoteGroup = static_cast<int>(measure.elements.size());
        measure.elements.push_back(std::move(e));
        const int index = static_cast<int>(measure.elements.size()) - 1;
        if (tupletBegins) tupletStart = index;
        // A bracket needs a stop, an open start in this measure and a positive actual-notes; a
        // triplet (3 in the time of 2) over elements 0 to 2 becomes {0, 2} labelled "3", with
        // normal-notes raised to at least 1. A note that both starts and stops a tuplet closes it
        // on itself.
        if (tupletEnds && tupletStart && actual > 0) {
            measure.tuplets.push_back({*tupletStart, index, TupletUI::make(std::to_string(actual), true, actual,
                                                                            std::max(1, normal))});
            tupletStart.reset();
        }
        return true;
    }

    QXmlStreamReader xml_;
    PageDocument document_;
    std::string refusal_;
    int depth_ = 0;
    int divisions_ = 480;
    int notes_ = 0;
    int elementIndex_ = 0;
    double position_ = 0;
};

// Start tags of an element by a plain scan of the text: a byte search, so an
// oversized document is turned away before any parsing. It can only count
// too few (a prefixed name), never too many, and the reader counts again.
int countStartTags(const std::string& xml, const std::string& name, int stopAfter) {
    // A match counts only if it is followed by '>', '/' or whitespace, so a name that merely
    // starts with `name` (such as notations for note) is not counted.
    const std::string open = "<" + name;
    int count = 0;
    // Each search resumes past the matched name, and the scan stops once the count passes
    // stopAfter.
    for (auto at = xml.find(open); at != std::string::npos; at = xml.find(open, at + open.size())) {
        const std::size_t next = at + open.size();
        const char c = next < xml.size() ? xml[next] : '\0';
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (++count > stopAfter) break;
        }
    }
    return count;
}

}  // namespace

std::variant<PageDocument, std::string> MusicXMLPageReader::read(const std::string& xml) {
    if (xml.size() > kMaxBytes) {
        return "line 0: the document is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    }
    if (countStartTags(xml, "measure", kMaxMeasures) > kMaxMeasures) {
        return "line 0: more than " + std::to_string(kMaxMeasures) + " measures";
    }
    if (countStartTags(xml, "note", kMaxNotes) > kMaxNotes) {
        return "line 0: more than " + std::to_string(kMaxNotes) + " notes";
    }
    return Reader(xml).read();
}

}  // namespace tickora::notation
