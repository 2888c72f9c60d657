// Places tuplet brackets in a host view, in the application's main colour
// (the colour asset "main", read anew on every call). Callers find a bracket
// again by its tag (viewWithTag) or by its class.
#pragma once

#include <QFont>
#include <QRectF>
#include <QWidget>

#include "notation/TupletUI.h"

namespace tickora {

class TupletView;

class TupletHelper {
  public:
    // A bracket from a quarter note-width inside the first of `numberOfNotes`
    // notes to a quarter inside the last: x + w/4, n × w − w/2 wide.
    static TupletView* addTupletWithXOrigin(double x, double widthOfNote, int numberOfNotes,
                                            const notation::TupletUI& tuplet, const QFont& font, int tag,
                                            QWidget* host, const QRectF& row = {});
    // A 2-pt high bracket at the top of the row, from x (from the row's left),
    // `width` wide. The row is a part of the host (the whole host when empty):
    // the number, centred on the line, reaches above the row's top.
    static TupletView* addTupletWithXOrigin(double x, double width, const notation::TupletUI& tuplet,
                                            const QFont& font, int tag, QWidget* host,
                                            const QRectF& row = {});
    // A bracket filling the host: the lines along its top, the text in its centre.
    static TupletView* addTupletWithTuplet(const notation::TupletUI& tuplet, const QFont& font,
                                           QWidget* host);

    static TupletView* viewWithTag(QWidget* host, int tag);
    static QColor mainColor();
};

}  // namespace tickora
