/*
 * Creates tuplet brackets as TupletView children of a host widget, each in the main colour looked
 * up anew on every call. Brackets are placed relative to a row rectangle, or to the whole host
 * when the row is empty. The note-count overload converts its arguments to an origin and width and
 * delegates to the plain overload. viewWithTag finds a bracket again among the host's direct
 * children.
 */
#include "rhythm/tools/views/TupletHelper.h"

#include "platform/ui/Color.h"
#include "rhythm/tools/views/TupletView.h"

namespace tickora {

QColor TupletHelper::mainColor() {
    // Falls back to the system blue when no colour named "main" exists.
    return Color::hasNamed("main") ? Color::named("main") : Color::systemBlue();
}

TupletView* TupletHelper::addTupletWithXOrigin(double x, double widthOfNote, int numberOfNotes,
                                               const notation::TupletUI& tuplet, const QFont& font, int tag,
                                               QWidget* host, const QRectF& row) {
    // For x 0, note width 10 and 3 notes, the bracket starts at 2.5 and is 25 wide.
    return addTupletWithXOrigin(x + widthOfNote / 4, numberOfNotes * widthOfNote - widthOfNote / 2, tuplet,
                                font, tag, host, row);
}

TupletView* TupletHelper::addTupletWithXOrigin(double x, double width, const notation::TupletUI& tuplet,
                                               const QFont& font, int tag, QWidget* host, const QRectF& row) {
    // An empty row means the host's whole rectangle.
    const QRectF place = row.isEmpty() ? QRectF(host->rect()) : row;
    // The area is 2 high, and TupletView enlarges its own geometry for the caps and number.
    auto* view =
        new TupletView(tuplet, font, mainColor(), QRectF(place.left() + x, place.top(), width, 2), host);
    view->setTag(tag);
    view->show();
    return view;
}

TupletView* TupletHelper::addTupletWithTuplet(const notation::TupletUI& tuplet, const QFont& font,
                                              QWidget* host) {
    auto* view = new TupletView(tuplet, font, mainColor(), QRectF(host->rect()), host);
    view->show();
    return view;
}

TupletView* TupletHelper::viewWithTag(QWidget* host, int tag) {
    // Only direct children are searched and the first match wins, so views from
    // addTupletWithTuplet, which keep the default tag 0, can match a search for 0.
    for (auto* view : host->findChildren<TupletView*>(Qt::FindDirectChildrenOnly)) {
        if (view->tag() == tag) return view;
    }
    return nullptr;
}

}  // namespace tickora
