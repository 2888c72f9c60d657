/*
 * A dimming cover that cuts rounded holes (radius 5) over parts of the two rhythm panels. Each
 * reveal reads a part's rect from a panel through a member-function pointer. It maps that rect
 * from the panel's view to the cover through global coordinates and adds it as a hole. `met` picks
 * the panel, and linkMets also reveals the same part on the other one.
 */
#include "rhythm/tools/views/CoverForItemReveal.h"

namespace tickora {

CoverForItemReveal::CoverForItemReveal(QWidget* parent) : HoledOverlayView(parent) {
    setObjectName("coverForItemReveal");
}

void CoverForItemReveal::revealPart(MetronomeViewFrames* panel, Part part) {
    // A panel that is gone has nothing left to show.
    QWidget* view = panel ? panel->view() : nullptr;
    if (!view) return;
    // Calls the chosen frame getter on the panel. The frame is in the coordinates of the panel's
    // view.
    const QRect frame = (panel->*part)();
    // An empty frame adds no hole.
    if (frame.isEmpty()) return;
    // The conversion goes through global coordinates, so the panel's view and the cover need not
    // share a parent.
    addHoleWithRect(QRectF(mapFromGlobal(view->mapToGlobal(frame.topLeft())), QSizeF(frame.size())),
                    kCornerRadius);
}

void CoverForItemReveal::revealOnLines(std::int64_t met, bool linkMets, Part part) {
    revealPart(metView(met), part);
    if (linkMets) revealPart(otherMetView(met), part);
}

void CoverForItemReveal::revealRhythmWithMet(std::int64_t met, bool linkMets) {
    revealOnLines(met, linkMets, &MetronomeViewFrames::rhythmViewFrame);
}

void CoverForItemReveal::revealAccentsWithMet(std::int64_t met, bool linkMets) {
    revealOnLines(met, linkMets, &MetronomeViewFrames::accentViewFrame);
}

void CoverForItemReveal::revealSwingWithMet(std::int64_t met, bool linkMets) {
    revealOnLines(met, linkMets, &MetronomeViewFrames::swingLabelRect);
}

void CoverForItemReveal::revealSoundsWithMet(std::int64_t met, std::int64_t line, bool linkMets) {
    auto reveal = [&](MetronomeViewFrames* panel) {
        if (line == 0 || line == 2) revealPart(panel, &MetronomeViewFrames::line1ViewFrame);
        if (line == 1 || line == 2) revealPart(panel, &MetronomeViewFrames::line2ViewFrame);
    };
    reveal(metView(met));
    if (linkMets) reveal(otherMetView(met));
}

void CoverForItemReveal::revealView(QWidget* view) {
    if (!view || !view->parentWidget()) return;
    // geometry() is in the parent's coordinates, so the mapping starts from the parent.
    const QPoint topLeft = view->parentWidget()->mapToGlobal(view->geometry().topLeft());
    addHoleWithRect(QRectF(mapFromGlobal(topLeft), QSizeF(view->size())), kCornerRadius);
}

}  // namespace tickora
