// The notation page: reading and laying out a 64-bar document of our writer
// (about a thousand notes), and the repaint a cursor move costs.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <variant>

#include "../QtBenchApplication.h"
#include "notation/RhythmPattern.h"
#include "notation/views/MusicXMLPageReader.h"
#include "notation/views/NotationPage.h"
#include "notation/views/NotationPainter.h"

namespace {

using namespace tickora::notation;

// Every character other than 'n' becomes a visible rest. Every subdivision, rests included, gets
// the same two voices, the given instrument plus a kick, which is what puts a chord on each note.
NoteGroup groupOf(const std::string& states, int length, Instrument::Kind kind) {
    std::vector<Subdivision> subs;
    for (char c : states) subs.emplace_back(c == 'n' ? SubdivisionState::note : SubdivisionState::visibleRest);
    for (auto& s : subs) s.setVoices(VoiceList({NoteVoice(kind, false), NoteVoice(Instrument::Kind::kick, false)}));
    return NoteGroup(std::move(subs), length);
}

// 64 bars of 4/4: sixteenths, triplets and rests in turn, a chord on each note.
const std::string& document64() {
    // The text is built once, on the first call, and shared by every benchmark below, so making
    // the XML never falls inside a timed loop. Each bar gets four groups of 4 sixteenths, 16
    // sixteenths in all, so one 4/4 bar each; 64 bars give 256 groups.
    static const std::string xml = [] {
        std::vector<NoteGroup> groups;
        for (int bar = 0; bar < 64; ++bar) {
            groups.push_back(groupOf("nnnn", 4, Instrument::Kind::hihat));
            groups.push_back(groupOf("nnnn", 4, Instrument::Kind::snare));
            groups.push_back(groupOf("nnnnnn", 4, Instrument::Kind::ride));
            groups.push_back(groupOf("nrnn", 4, Instrument::Kind::snare));
        }
        // The pattern is only needed for its MusicXML text and is dropped once the text is made.
        return RhythmPattern::make(std::move(groups), TimeSignature(4, 4))->musicXML(4);
    }();
    return xml;
}

// Each iteration reads and lays out from scratch. The note count of the last read is reported as
// the "elements" counter.
void BM_ReadAndLayOut64Bars(benchmark::State& state) {
    const std::string& xml = document64();
    int notes = 0;
    for (auto _ : state) {
        auto result = MusicXMLPageReader::read(xml);
        // std::get throws std::bad_variant_access if the reader returned its other alternative, so
        // a failed read ends the run instead of timing the layout of nothing.
        const auto& document = std::get<PageDocument>(result);
        // The width of 1200 is the same as the page width in the cursor benchmark, so both lay out
        // the same lines.
        auto layout = NotationPageLayout::make(document, {}, 1200);
        notes = document.noteCount();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["elements"] = notes;
}
BENCHMARK(BM_ReadAndLayOut64Bars)->Unit(benchmark::kMillisecond);

// The two halves apart, to see where the time goes.
void BM_Read64Bars(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicXMLPageReader::read(document64()));
}
BENCHMARK(BM_Read64Bars)->Unit(benchmark::kMillisecond);

void BM_LayOut64Bars(benchmark::State& state) {
    // The document is read once, outside the loop, so only the layout is timed. The result must
    // outlive the reference taken from it on the next line.
    const auto result = MusicXMLPageReader::read(document64());
    const auto& document = std::get<PageDocument>(result);
    for (auto _ : state) benchmark::DoNotOptimize(NotationPageLayout::make(document, {}, 1200));
}
BENCHMARK(BM_LayOut64Bars)->Unit(benchmark::kMillisecond);

void BM_CursorMovePaint(benchmark::State& state) {
    // Makes sure the application object exists before any widget is created.
    tickora::bench::application();
    NotationPage page;
    page.resize(1200, 800);
    page.postMusicXML(document64(), {});
    page.postMessage(R"({"command":"resetAndShowCursors","highlightPlayingNotes":true,"highlightPlayingBar":false})");
    // Resizes to the laid-out height so the whole document fits the page, and so the render target
    // made from page.size() covers every element.
    page.resize(1200, int(page.pageLayout().height));
    QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
    int index = 0;
    const int count = page.document().noteCount();
    for (auto _ : state) {
        // The cursor walks forward one element at a time. When next wraps to 0, a move of -1000000
        // sends it back to the start: with 1000 notes, index 999 gives next 0.
        const int next = (index + 1) % count;
        page.postMessage(next == 0 ? R"({"command":"moveCursor","amount":-1000000})" : R"({"command":"moveCursor","amount":1})");
        // What the move invalidates: the old and the new element's areas.
        const QRegion dirty = QRegion(toQRectF(page.pageLayout().dirtyRect(index)).toAlignedRect()) +
                              QRegion(toQRectF(page.pageLayout().dirtyRect(next)).toAlignedRect());
        // Only the two dirty areas are painted, offset by the top-left of their bounding rect, as
        // a partial repaint would be.
        page.render(&target, dirty.boundingRect().topLeft(), dirty);
        index = next;
    }
}
BENCHMARK(BM_CursorMovePaint)->Unit(benchmark::kMillisecond);

// The XML reader alone over the same text: the floor under the page's reading.
void BM_TokenizeOnly(benchmark::State& state) {
    const std::string& xml = document64();
    for (auto _ : state) {
        // fromRawData wraps the string's bytes without copying them, so no buffer copy is timed.
        // The string is a function static, so it outlives the reader.
        QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
        int tokens = 0;
        while (!reader.atEnd()) reader.readNext(), ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_TokenizeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
