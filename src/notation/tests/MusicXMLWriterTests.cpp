/*
 * Checks the MusicXML text that RhythmPattern::musicXML and MusicXMLWriter::write produce for drum
 * patterns. The tests count tags, cut out runs of lines, and compare whole documents with golden
 * files under the test data directory. Patterns are built from step strings with the shared test
 * helpers, sometimes with instrument voices on every step, and are written with an integer
 * argument that the system-break tests vary. Golden files are read and written byte for byte. The
 * last test writes generated documents to a temporary directory and runs xmllint on them and on
 * every golden file, failing on a non-zero exit status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "notation/MusicXMLWriter.h"
#include "notation/RhythmPattern.h"
#include "NotationTestSupport.h"
#include "platform/Paths.h"

using namespace tickora;
using namespace tickora::notation;
using namespace tickora::notation::testing;

namespace {

namespace fs = std::filesystem;

// Golden documents live here; the schema below is used only by the validation test at the end.
const fs::path kGoldenDir = fs::path(TICKORA_TEST_DATA_DIR) / "tests" / "golden";
const fs::path kSchema = fs::path(TICKORA_TEST_DATA_DIR) / "tests" / "musicxml-schema" / "musicxml.xsd";

std::string readFile(const fs::path& path) {
    // Binary mode keeps line endings as they are, so the golden comparison is exact to the byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    // The temporary stream truncates any existing file and is flushed and closed at the end of
    // this statement, before the caller reads the file back.
    std::ofstream(path, std::ios::binary) << text;
}

// Compares with the golden file; TICKORA_UPDATE_GOLDEN=1 rewrites it instead.
void expectGolden(const std::string& name, const std::string& document) {
    const fs::path path = kGoldenDir / name;
    // Only the presence of the variable is checked, not its value, so even TICKORA_UPDATE_GOLDEN=0
    // rewrites the file. After a rewrite the comparison below passes trivially. Without the
    // variable, a missing golden file ends the test at the assertion.
    if (std::getenv("TICKORA_UPDATE_GOLDEN")) writeFile(path, document);
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(document, readFile(path)) << name;
}

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    // The next search starts one past the previous hit, so overlapping matches count: "aa" in
    // "aaa" gives 2.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// A run of steps ("n" note, "~" held, "r" rest) whose notes sound these voices.
NoteGroup voicedGroup(const std::string& states, int length, const std::vector<Instrument::Kind>& kinds) {
    std::vector<Subdivision> subdivisions = subdivisionsFrom(states);
    std::vector<NoteVoice> voices;
    for (auto kind : kinds) voices.emplace_back(kind, false);
    // Every step gets the same voice list, held steps and rests included, so each note in the run
    // sounds all the given kinds together.
    for (auto& s : subdivisions) s.setVoices(VoiceList(voices));
    return NoteGroup(std::move(subdivisions), length);
}

RhythmPattern patternOf(std::vector<NoteGroup> groups, TimeSignature signature = TimeSignature(4, 4)) {
    // A failed make records a test failure here instead of stopping the test.
    auto pattern = RhythmPattern::make(std::move(groups), signature);
    EXPECT_TRUE(pattern);
    return *pattern;
}

// The lines of the document from the first one containing `from`, `count` of them.
std::string linesFrom(const std::string& document, const std::string& from, int lines) {
    auto start = document.find(from);
    if (start == std::string::npos) return {};
    // Backs up to the start of the line holding the match. On the first line rfind gives npos, and
    // adding 1 wraps it to 0.
    start = document.rfind('\n', start) + 1;
    auto end = start;
    // Each pass moves end to the next newline, so the result is exactly `lines` lines without the
    // final newline. If the document runs out first, end becomes npos and substr keeps the rest.
    for (int i = 0; i < lines && end != std::string::npos; ++i) end = document.find('\n', end + 1);
    return document.substr(start, end - start);
}

}  // namespace

TEST(MusicXMLWriter, FourSnareQuarters) {
    // Group lengths count sixteenths, so four groups of 4 are four quarters and fill one 4/4
    // measure. Each quarter takes 480 divisions.
    const auto document = patternOf(groupsFrom({{"n", 4}, {"n", 4}, {"n", 4}, {"n", 4}})).musicXML(0);
    expectGolden("four-snare-quarters.musicxml", document);
    EXPECT_EQ(count(document, "<measure "), 1);
    EXPECT_EQ(count(document, "<display-step>C</display-step>"), 4);
    EXPECT_EQ(count(document, "<display-octave>5</display-octave>"), 4);
    EXPECT_EQ(count(document, "<duration>480</duration>"), 4);
    EXPECT_EQ(count(document, "<type>quarter</type>"), 4);
    EXPECT_EQ(count(document, "<stem>up</stem>"), 4);
    EXPECT_EQ(count(document, "<instrument-name>Snare Drum</instrument-name>"), 1);
    EXPECT_EQ(count(document, "<midi-unpitched>38</midi-unpitched>"), 1);
}

TEST(MusicXMLWriter, SeptupletSixteenthsLastSixtyEightDivisions) {
    // Seven notes share one quarter of 480 divisions: 480 / 7 = 68.57, and the expected 68 per
    // note shows that the value is truncated.
    const auto pattern = patternOf(groupsFrom({{"nnnnnnn", 4}, {"n", 4}, {"n", 4}, {"n", 4}}));
    const auto document = pattern.musicXML(0);
    expectGolden("septuplet-sixteenths.musicxml", document);
    EXPECT_EQ(count(document, "<duration>68</duration>"), 7);
    EXPECT_EQ(count(document, "<actual-notes>7</actual-notes>"), 7);
    EXPECT_EQ(count(document, "<normal-notes>4</normal-notes>"), 7);
    // A single bracket starts on the first of the seven notes and stops on the last.
    EXPECT_EQ(count(document, R"(<tuplet number="1" type="start")"), 1);
    EXPECT_EQ(count(document, R"(<tuplet number="1" type="stop" />)"), 1);
}

TEST(MusicXMLWriter, RepeatOfThreeOverTwoBars) {
    RepeatGroup repeat;
    repeat.repeatCount = 3;
    // Three groups of 4 sixteenths make 12, one full 3/4 bar. The second bar of this repeat is
    // built the same way.
    repeat.bars.emplace_back(TimeSignature(3, 4), groupsFrom({{"nn", 4}, {"n~nn", 4}, {"n", 4}}));
    repeat.bars.emplace_back(TimeSignature(3, 4), groupsFrom({{"n", 4}, {"nr", 4}, {"rn", 4}}));
    RepeatGroup twice;
    twice.repeatCount = 2;
    // One group of 12 sixteenths fills the whole 3/4 bar of the second repeat.
    twice.bars.emplace_back(TimeSignature(3, 4), groupsFrom({{"n", 12}}));
    const auto document = MusicXMLWriter::write({repeat, twice}, 0);
    expectGolden("repeat-of-three.musicxml", document);

    // The first measure opens the three-times repeat with a heavy-light forward barline.
    EXPECT_EQ(linesFrom(document, R"(<measure number="1">)", 5),
              "    <measure number=\"1\">\n"
              "      <barline location=\"left\">\n"
              "        <bar-style>heavy-light</bar-style>\n"
              "        <repeat direction=\"forward\"/>\n"
              "      </barline>");
    // The first right barline in the document belongs to the three-times repeat, so it carries
    // ending 3 and times="3".
    EXPECT_EQ(linesFrom(document, R"(<barline location="right">)", 5),
              "      <barline location=\"right\">\n"
              "        <bar-style>light-heavy</bar-style>\n"
              "        <ending number=\"3\" type=\"start\" default-y=\"30\" end-length=\"15\">3.</ending>\n"
              "        <repeat direction=\"backward\" times=\"3\"/>\n"
              "      </barline>");
    // Each of the two repeat groups opens with its own left barline.
    EXPECT_EQ(count(document, R"(<barline location="left">)"), 2);
    EXPECT_EQ(count(document, "<ending "), 1) << "a repeat of two has no ending";
    EXPECT_EQ(count(document, R"(<repeat direction="backward" times="2"/>)"), 1);
}

TEST(MusicXMLWriter, ChordsTupletsAndBeamsInSchemaOrder) {
    const auto hihatAndKick = std::vector{Instrument::Kind::hihat, Instrument::Kind::kick};
    const auto snare = std::vector{Instrument::Kind::snare};
    // The lengths add up to 4+4+4+4+2+2+4 = 24 sixteenths, a bar and a half of 4/4, which is why
    // two measures are expected below.
    auto pattern = patternOf({
        voicedGroup("nnn", 4, hihatAndKick),  // an eighth-note triplet of chords
        voicedGroup("n~~n", 4, snare),        // dotted eighth, sixteenth
        voicedGroup("nn~~", 4, snare),        // sixteenth, dotted eighth
        voicedGroup("nrn", 4, {Instrument::Kind::snareXStick}),
        voicedGroup("nn", 2, {Instrument::Kind::crash}),
        voicedGroup("n~nn", 2, {Instrument::Kind::ride}),
        voicedGroup("n~", 4, {Instrument::Kind::hihatFoot}),
    });
    // The argument 1 makes both measures start a new system, as checked at the end.
    const auto document = pattern.musicXML(1);
    expectGolden("chords-tuplets-beams.musicxml", document);

    // The chord note repeats the duration, carries no value or tuplet, and
    // sits below with its stem down.
    EXPECT_EQ(linesFrom(document, "<chord/>", 8),
              "        <chord/>\n"
              "        <unpitched>\n"
              "          <display-step>F</display-step>\n"
              "          <display-octave>4</display-octave>\n"
              "        </unpitched>\n"
              "        <duration>160</duration>\n"
              "        <stem>down</stem>\n"
              "      </note>");
    // Time modification before stem and note head; notations after the beams.
    EXPECT_EQ(linesFrom(document, "<actual-notes>3</actual-notes>", 10),
              "          <actual-notes>3</actual-notes>\n"
              "          <normal-notes>2</normal-notes>\n"
              "        </time-modification>\n"
              "        <stem>up</stem>\n"
              "        <notehead>x</notehead>\n"
              "<beam number=\"1\">begin</beam>        <notations>\n"
              "          <tuplet number=\"1\" type=\"start\" bracket=\"no\" show-number=\"both\" />\n"
              "        </notations>\n"
              "      </note>\n"
              "      <note>");
    // A cross stick has no table entry: no instrument, low C, stem up.
    EXPECT_EQ(count(document, "<score-instrument "), 6);
    EXPECT_EQ(linesFrom(document, "<display-octave>4</display-octave>", 4).find("<display-step>"),
              std::string::npos);
    // 24 sixteenths in 4/4 spill into a second measure.
    EXPECT_EQ(count(document, "<measure "), 2);
    EXPECT_EQ(count(document, "<print new-system=\"yes\"/>"), 2) << "every b + 1 is a multiple of 1";
}

TEST(MusicXMLWriter, BeamsAreNumberedFromTheNeighboursCounts) {
    struct Case {
        std::string states;
        int length;
        // Within one note, beam levels are listed from level 1 upward.
        std::vector<std::string> beams;  // one entry per note, its beam texts joined by "|"
    };
    const std::vector<Case> cases = {
        {"n~~n", 4, {"begin", "end|backward hook"}},
        {"nn~~", 4, {"begin|forward hook", "end"}},
        {"nnnn", 4, {"begin|begin", "continue|continue", "continue|continue", "end|end"}},
        {"n~nn", 4, {"begin", "continue|begin", "end|end"}},
        {"nnn~", 4, {"begin|begin", "continue|end", "end"}},
        {"nrnn", 4, {"begin|begin", "continue|continue", "end|end"}},
        {"n~~~~~nn", 4, {"begin", "continue|begin|begin", "end|end|end"}},
        {"n", 2, {""}},
    };
    for (const auto& c : cases) {
        // Each case is written as a one-group pattern of its own, so beams never reach across
        // cases.
        const auto document = patternOf(groupsFrom({{c.states, c.length}})).musicXML(0);
        std::vector<std::string> notes;
        // Each <unpitched> opens one note. Rests carry no <unpitched>, so they get no entry:
        // "nrnn" yields three.
        for (auto at = document.find("<unpitched>"); at != std::string::npos;
             at = document.find("<unpitched>", at + 1)) {
            const auto end = document.find("</note>", at);
            std::string beams;
            // The search stops at this note's closing tag. A find past the last beam returns npos,
            // which is larger than end and so also ends the loop.
            for (auto b = document.find("<beam ", at); b < end; b = document.find("<beam ", b + 1)) {
                const auto open = document.find('>', b) + 1;
                if (!beams.empty()) beams += "|";
                // Takes the element text, between the tag's '>' and the next '<'.
                beams += document.substr(open, document.find('<', open) - open);
            }
            notes.push_back(beams);
        }
        EXPECT_EQ(notes, c.beams) << c.states;
    }
}

TEST(MusicXMLWriter, SystemBreaksAndTupletNumbersStayInRange) {
    std::vector<NoteGroup> groups;
    // 24 triplet groups of one quarter each make 24 quarters, six measures of 4/4.
    for (int i = 0; i < 24; ++i) groups.push_back(groupFrom("nnn", 4));
    const auto pattern = patternOf(std::move(groups));
    const auto document = pattern.musicXML(4);
    EXPECT_EQ(count(document, "<measure "), 6);
    // The expectations here and in the chord test fit a break at each measure number b where b + 1
    // is a multiple of the argument. With 4 that gives measures 3 and 7, and there are only six
    // measures.
    EXPECT_EQ(count(document, "<print new-system=\"yes\"/>"), 1) << "measure 3 only: 7 lies past the end";
    EXPECT_EQ(linesFrom(document, "<print ", 1), "<print new-system=\"yes\"/>");
    // The print element sits on the line right after the opening tag of measure 3.
    EXPECT_NE(document.find("<measure number=\"3\">\n<print new-system=\"yes\"/>"), std::string::npos);
    // Tuplet numbers cycle from 1 to 16 across the groups: group 16 uses 16, group 17 reuses 1,
    // and no group reaches 17.
    EXPECT_EQ(count(document, R"(<tuplet number="16" type="start")"), 1);
    EXPECT_EQ(count(document, R"(<tuplet number="1" type="start")"), 2) << "group 17 starts again at 1";
    EXPECT_EQ(count(document, R"(<tuplet number="17")"), 0);
    // An argument of 0 writes no print elements at all.
    EXPECT_EQ(count(pattern.musicXML(0), "<print "), 0);
}

TEST(MusicXMLWriter, InstrumentsAreListedInTableOrderWhateverTheirOrderInTheScore) {
    const auto document =
        patternOf({voicedGroup("n", 4, {Instrument::Kind::kick}),
                   voicedGroup("n", 4, {Instrument::Kind::snareXStick}),
                   voicedGroup("n", 4, {Instrument::Kind::midTom, Instrument::Kind::hihat})})
            .musicXML(0);
    // The kick is the first instrument in the score, yet it is listed third. The ids P1-I1 to
    // P1-I3 follow the table order, not the order of first use.
    EXPECT_EQ(linesFrom(document, "<score-instrument ", 9),
              "      <score-instrument id=\"P1-I1\">\n"
              "        <instrument-name>Closed Hi-Hat</instrument-name>\n"
              "      </score-instrument>\n"
              "      <score-instrument id=\"P1-I2\">\n"
              "        <instrument-name>High Tom</instrument-name>\n"
              "      </score-instrument>\n"
              "      <score-instrument id=\"P1-I3\">\n"
              "        <instrument-name>Bass Drum</instrument-name>\n"
              "      </score-instrument>");
    // Four kinds are used, but the cross stick has no table entry, so three instruments are
    // listed.
    EXPECT_EQ(count(document, "<score-instrument "), 3);
    EXPECT_EQ(count(document, "<midi-instrument "), 3);
}

// Every golden file and a spread of generated documents validate against the
// MusicXML 4.0 schema.
TEST(MusicXMLWriter, DocumentsValidateAgainstTheSchema) {
    ASSERT_TRUE(fs::exists(kSchema));
    // An empty path means no xmllint was configured for the build.
    ASSERT_STRNE(TICKORA_XMLLINT, "") << "xmllint (libxml2-utils) is needed to validate MusicXML";
    TemporaryDirectory dir;
    std::string files;
    // Each path is single-quoted so that it passes through the shell as one argument.
    for (const auto& entry : fs::directory_iterator(kGoldenDir)) files += " '" + entry.path().string() + "'";

    const std::vector<std::string> shapes = {"nnn",  "n~n", "nnnnn",     "nn~nn~",   "nnnnnnn", "r~n",
                                             "n~~n", "nr",  "nnnnnnnnn", "n~~~~~nn", "rnnr",    "n"};
    const std::vector<int> lengths = {1, 2, 3, 4, 6, 8, 12, 16};
    const std::vector<Instrument::Kind> kinds = {
        Instrument::Kind::hihat,     Instrument::Kind::hihatOpen,  Instrument::Kind::ride,
        Instrument::Kind::crash,     Instrument::Kind::highTom,    Instrument::Kind::midTom,
        Instrument::Kind::snare,     Instrument::Kind::lowTom,     Instrument::Kind::kick,
        Instrument::Kind::hihatFoot, Instrument::Kind::snareXStick};
    // Six documents: odd d uses 7/8 and even d uses 4/4, the repeat count is d + 1, and d is also
    // the writer argument, so d = 0 adds no system breaks.
    for (int d = 0; d < 6; ++d) {
        std::vector<NoteGroup> groups;
        for (int i = 0; i < 20; ++i) {
            // k runs from 0 to 119 across all documents. Taking each table index modulo its size
            // cycles shapes, lengths and kinds at different rates, which mixes their combinations.
            const int k = d * 20 + i;
            std::vector<Instrument::Kind> voices = {kinds[k % kinds.size()]};
            // Every third group sounds a second kind as well, so chords are written too.
            if (k % 3 == 0) voices.push_back(kinds[(k * 7 + 3) % kinds.size()]);
            groups.push_back(
                voicedGroup(shapes[k % shapes.size()], lengths[(k * 5) % lengths.size()], voices));
        }
        auto pattern = patternOf(std::move(groups), d % 2 ? TimeSignature(7, 8) : TimeSignature(4, 4));
        pattern.setRepeatCount(d + 1);
        const fs::path path = fs::path(dir.path()) / ("generated-" + std::to_string(d) + ".musicxml");
        writeFile(path, pattern.musicXML(d));
        files += " '" + path.string() + "'";
    }
    const std::string command =
        std::string(TICKORA_XMLLINT) + " --noout --schema '" + kSchema.string() + "'" + files + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose returns the command's exit status. xmllint exits non-zero if any listed document
    // fails the schema.
    EXPECT_EQ(pclose(pipe), 0) << output;
}
