/*
 * Implements the views that carry their own look. One draws a background looked up through a
 * virtual call at drawing time, and one is a cover that animates itself away. Others clip to fixed
 * or adjustable corners, and one stacks subviews with no margins or spacing. All of them draw
 * through StyledView and its layer.
 */
#include "ui/TKStyledCustomViews/StyledViews.h"

#include <QPointer>

#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/KeyframeAnimation.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {

StandardBGView::StandardBGView(QWidget* parent) : StyledView(parent) {}

const ColorResource& StandardBGView::defaultBackgroundColor() const {
    return ColorResource::mainViewBackground();
}

QColor StandardBGView::backgroundColor() const {
    // Read at drawing time, so that a subclass's colour applies and follows the appearance.
    return hasOwnBackgroundColor() ? StyledView::backgroundColor() : defaultBackgroundColor().color();
}

void StandardBGView::removeAfterGrowAndFade() {
    // The animation's completion can run after the view is gone, so it holds a guarded pointer and
    // does nothing once the view has been deleted.
    QPointer<StandardBGView> self(this);
    KeyframeAnimation::animate(
        0.3, [this] { UIView::addGrowAndFadeKeyframe(this); },
        [self](bool) {
            if (!self) return;
            self->hide();
            // Detaching first takes the view out of its superview's layout and drawing at once;
            // deleteLater frees it when control returns to the event loop.
            self->setParent(nullptr);
            self->deleteLater();
        });
}

const ColorResource& TranscribeExtendView::defaultBackgroundColor() const {
    return ColorResource::transcribeExtend();
}

GoalListCellBGView::GoalListCellBGView(QWidget* parent) : StyledView(parent) {
    layer()->setCornerRadius(20);
    layer()->setMasksToBounds(true);
}

void ViewWithRoundedCorners::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    layer()->setCornerRadius(radius);
    layer()->setMasksToBounds(radius > 0);
}

VolumeMixerStackView::VolumeMixerStackView(Qt::Orientation axis, QWidget* parent)
    : StyledView(parent),
      layout_(
          new QBoxLayout(axis == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void VolumeMixerStackView::addArrangedSubview(QWidget* view) {
    layout_->addWidget(view);
}

}  // namespace tickora
