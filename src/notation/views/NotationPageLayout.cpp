/*
 * Turns a PageDocument into page geometry. Each measure is cut into runs (a tuplet's range, a
 * beamed run, or one element), and each run is laid out with DisplayNoteGroupLayout. Measures are
 * packed left to right, with a new system started when the next would pass the line width. Systems
 * are then stacked downward, which fixes every group's origin, and places are filled by element
 * index for the cursor. With aligned beams, a first pass over all runs finds one shared beam line;
 * dirtyRect reads places and the stored font size.
 */
#include "notation/views/NotationPageLayout.h"

#include <algorithm>

#include "notation/views/MusicMetrics.h"
#include "notation/views/StaffParts.h"

namespace tickora::notation {

// Counts every element, rests included, in the same index space as places and the page's cursor.
int PageDocument::noteCount() const {
    int n = 0;
    for (const auto& m : measures) n += static_cast<int>(m.elements.size());
    return n;
}

namespace {

// Runs of elements drawn as one group: a tuplet's notes, or a beamed run, or
// one element on its own.
struct Run {
    int first = 0;
    int last = 0;
    const TupletUI* tuplet = nullptr;
};

std::vector<Run> runsOf(const PageMeasure& m) {
    std::vector<Run> runs;
    const int n = static_cast<int>(m.elements.size());
    int i = 0;
    while (i < n) {
        const PageMeasure::Tuplet* tuplet = nullptr;
        // Only a tuplet that starts at i and ends inside the measure is taken; if several start at
        // i, the last one listed wins.
        for (const auto& t : m.tuplets) {
            if (t.first == i && t.last >= i && t.last < n) tuplet = &t;
        }
        if (tuplet) {
            runs.push_back({i, tuplet->last, tuplet->ui.get()});
            i = tuplet->last + 1;
            continue;
        }
        // A run grows while element j beams to the right and element j + 1 beams to the left. Four
        // eighths beamed together give one run [0, 3]; an element with no beam joining it is a run
        // of its own.
        int j = i;
        while (j + 1 < n && m.elements[static_cast<std::size_t>(j)].rightBeams().number > 0 &&
               m.elements[static_cast<std::size_t>(j) + 1].leftBeams().number > 0) {
            ++j;
        }
        runs.push_back({i, j, nullptr});
        i = j + 1;
    }
    return runs;
}

DisplayNoteGroupLayout layoutRun(const PageMeasure& m, const Run& run, double fontSize,
                                 std::optional<double> beamLine) {
    std::vector<NoteOrRestElement> elements(m.elements.begin() + run.first, m.elements.begin() + run.last + 1);
    auto layout = DisplayNoteGroupLayout::make(elements, run.tuplet, fontSize);
    if (beamLine) {
        // Moving to the shared line shifts the tuplet bracket by the same amount, so it keeps its
        // distance from the beams.
        const double shift = *beamLine - layout.yOffsetForTopOfBeams;
        layout.yOffsetForTopOfBeams = *beamLine;
        layout.tupletY += shift;
        layout.tupletFrame.y += shift;
        for (auto& box : layout.boxes) box.view.yOffsetForTopOfBeams = *beamLine;
    }
    return layout;
}

}  // namespace

NotationPageLayout NotationPageLayout::make(const PageDocument& document, const PageDisplay& display,
                                            double pageWidth) {
    NotationPageLayout page;
    // Zoom is clamped here, so F lies between 10 and 160.
    const double F = kBaseFontSize * std::clamp(display.zoom, 0.25, 4.0);
    page.fontSize = F;
    page.width = pageWidth;
    const double h = MusicMetrics::staffSpace(F);
    const double margin = 2 * h;
    const double measurePad = 1.0 * h;
    const double aboveStaff = 9 * h;  // beams, brackets and accents over the highest notes
    const double belowStaff = 4 * h;
    const double staffHeight = 4 * h;
    // The line is never narrower than 4 × F, however narrow the page.
    const double lineWidth = std::max(pageWidth - 2 * margin, 4 * F);

    // With aligned beams, one beam line for the whole document: the highest any group needs.
    std::optional<double> beamLine;
    if (display.shouldAlignTopOfBeams) {
        for (const auto& m : document.measures) {
            for (const auto& run : runsOf(m)) {
                // y grows downward, so the minimum is the highest beam top of any group. For
                // example, −30 and −45 give −45.
                const double y = layoutRun(m, run, F, std::nullopt).yOffsetForTopOfBeams;
                beamLine = beamLine ? std::min(*beamLine, y) : y;
            }
        }
    }

    // Sized up front to the element count and filled by index after the systems are placed.
    page.places.resize(static_cast<std::size_t>(document.noteCount()));
    System system;
    system.left = margin;
    double x = margin;
    int elementIndex = 0;
    // An empty system is never emitted; after each system, x returns to the left margin.
    auto closeSystem = [&] {
        if (system.measures.empty()) return;
        system.right = x;
        page.systems.push_back(std::move(system));
        system = System{};
        system.left = margin;
        x = margin;
    };
    for (std::size_t mi = 0; mi < document.measures.size(); ++mi) {
        const PageMeasure& m = document.measures[mi];
        Measure measure;
        measure.index = static_cast<int>(mi);
        measure.startRepeat = m.startRepeat;
        // An end-repeat sign wins even on the last measure; otherwise only the last measure gets
        // the end bar.
        measure.barLine = m.endRepeat > 0 ? BarLineType::endRepeat(m.endRepeat)
                          : mi + 1 == document.measures.size() ? BarLineType::endBar()
                                                               : BarLineType::single();
        double w = measurePad;
        for (const auto& run : runsOf(m)) {
            Group g{layoutRun(m, run, F, beamLine), {w, 0}, run.tuplet};
            w += g.layout.width();
            measure.groups.push_back(std::move(g));
        }
        // A repeat count stands right of its bar line; the measure keeps room
        // for it so that it never runs into the next one.
        const std::string count = BarLineView::repeatCountText(measure.barLine);
        // With staffHeight 40 and the count "2", this gives 0.26 × 40 + 0.25 × 40 × 1 = 20.4.
        measure.countRoom = count.empty() ? 0 : 0.26 * staffHeight + 0.25 * staffHeight * double(count.size());
        w += measurePad + BarLineView{measure.barLine, std::nullopt, staffHeight}.width() + measure.countRoom;
        if (measure.startRepeat) w += BarLineView{BarLineType::startRepeat(), std::nullopt, staffHeight}.width();
        // A measure that does not fit starts a new system, unless the system is still empty, so a
        // measure wider than the line sits alone on its own system.
        if (x + w > margin + lineWidth && !system.measures.empty()) closeSystem();
        // The frame's y is set in the next pass, once the systems are stacked.
        measure.frame = {x, 0, w, staffHeight};
        x += w;
        system.measures.push_back(std::move(measure));
    }
    closeSystem();

    double y = 0;
    for (auto& s : page.systems) {
        // Each system reserves aboveStaff over its top line and belowStaff under its bottom line;
        // the page height is where the last one ends.
        s.staffTop = y + aboveStaff;
        y = s.staffTop + staffHeight + belowStaff;
        for (auto& measure : s.measures) {
            measure.frame.y = s.staffTop;
            // Group x positions were relative to the measure; a start-repeat sign pushes them
            // right by its width.
            const double repeatShift =
                measure.startRepeat ? BarLineView{BarLineType::startRepeat(), std::nullopt, staffHeight}.width() : 0;
            for (auto& g : measure.groups) {
                g.origin = {measure.frame.x + repeatShift + g.origin.x, s.staffTop};
            }
        }
    }
    page.height = y;

    // The places, in document order.
    for (const auto& s : page.systems) {
        for (const auto& measure : s.measures) {
            for (const auto& g : measure.groups) {
                for (const auto& box : g.layout.boxes) {
                    // The check stops any excess of boxes over the counted elements from writing
                    // past places.
                    if (elementIndex < static_cast<int>(page.places.size())) {
                        page.places[static_cast<std::size_t>(elementIndex)] = {
                            {g.origin.x + box.frame.x, g.origin.y, box.frame.width, box.frame.height},
                            measure.frame};
                    }
                    ++elementIndex;
                }
            }
        }
    }
    return page;
}

RectF NotationPageLayout::dirtyRect(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(places.size())) return {};
    const RectF box = places[static_cast<std::size_t>(elementIndex)].box;
    const double h = MusicMetrics::staffSpace(fontSize);
    // Heads and flags reach a little past the box; grace notes reach left.
    return {box.x - 2 * h, box.y - 9 * h, box.width + 4 * h, box.height + 13 * h};
}

}  // namespace tickora::notation
