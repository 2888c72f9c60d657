// Layout by pinning, as the screens describe it: a view's edges, centre or size
// held to its parent's or a sibling's, each with a constant. The view is placed
// again whenever a view it is pinned to moves or resizes. For views whose
// parent has no QLayout (one would fight the pins).
//
// Along each axis two of the pins decide: both edges, an edge and the size, or
// the centre and the size; a view pinned by one edge or its centre alone keeps
// the size it would like (its size hint).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace tickora {

enum class Anchor { Left, Right, Top, Bottom, CenterX, CenterY, Width, Height };

class LayoutAnchors {
  public:
    // view.anchor = to.toAnchor + constant; `to` is the parent or a sibling.
    static void pin(QWidget* view, Anchor anchor, QWidget* to, Anchor toAnchor, int constant = 0);
    // view.anchor = to.anchor + constant.
    static void pin(QWidget* view, Anchor anchor, QWidget* to, int constant = 0) {
        pin(view, anchor, to, anchor, constant);
    }
    static void pinEdges(QWidget* view, QWidget* to, QMargins insets = {});
    static void pinCenter(QWidget* view, QWidget* to, QPoint offset = {});
    static void pinSize(QWidget* view, QSize size);
    static void pinWidth(QWidget* view, int width);
    static void pinHeight(QWidget* view, int height);
    static void unpinAll(QWidget* view);
    // Places the view from its pins now.
    static void layout(QWidget* view);
};

}  // namespace tickora
