/*
 * RoundTimerButton paints its title inside a faint filled circle of fixed diameter at the centre
 * of its rect, plus a faint ring set out by the padding, reading its colour from the start-button
 * style at every paint so the colour can change. ButtonGradientBackground gives a widget a flat
 * gradient layer at the bottom of its layers and attaches a CircleKeeper, which matches the
 * layer's frame to the widget and rounds the corners to a circle on every resize.
 */
#include "ui/TKStyledCustomViews/RoundButtonStyles.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/TKStyledCustomViews/ViewStyle.h"

namespace tickora {

RoundTimerButton::RoundTimerButton(const std::string& title, QWidget* parent)
    : QAbstractButton(parent), color_(&StartButtonStyle::color()) {
    setText(QString::fromStdString(title));
    setCursor(Qt::PointingHandCursor);
    QFont label = font();
    label.setPixelSize(17);
    setFont(label);
}

QRectF RoundTimerButton::circleRect() const {
    const QPointF centre = QRectF(rect()).center();
    // The circle keeps its fixed diameter whatever the widget's size, centred in it.
    return QRectF(centre.x() - kDiameter / 2.0, centre.y() - kDiameter / 2.0, kDiameter, kDiameter);
}

void RoundTimerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_->color();
    QColor faint = color;
    // The fill and the ring use the colour at 30% opacity; the text uses it at full strength.
    faint.setAlphaF(0.3f);
    const QRectF circle = circleRect();
    // The label sits in the 70-point square, clipped to the circle; the pressed
    // state looks the same.
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.fillPath(clip, faint);
    painter.save();
    painter.setClipPath(clip);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(circle, Qt::AlignCenter, text());
    painter.restore();
    // The outline circles the padded frame, 3 points outside the filled circle.
    QPen outline(faint, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    outline.setMiterLimit(10);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(-kPadding, -kPadding, kPadding, kPadding));
}

namespace {

class CircleKeeper : public QObject {
  public:
    CircleKeeper(QWidget* content, GradientLayerPtr gradient)
        : QObject(content), gradient_(std::move(gradient)) {
        content->installEventFilter(this);
        // Sized once now, since the widget may already have its final size and send no resize.
        refresh(content);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) refresh(static_cast<QWidget*>(watched));
        // The resize is passed on unfiltered so the widget still handles it.
        return QObject::eventFilter(watched, event);
    }

  private:
    void refresh(QWidget* content) {
        gradient_->frame = QRectF(QPointF(0, 0), QSizeF(content->size()));
        ViewLayer* layer = ViewLayer::of(content);
        // Half the shorter side makes the shape round or pill-like: 60 by 40 gives a radius of 20.
        layer->setCornerRadius(std::min(content->width(), content->height()) / 2.0);
        layer->setMasksToBounds(true);
    }
    GradientLayerPtr gradient_;
};

}  // namespace

void ButtonGradientBackground::apply(QWidget* content) const {
    if (!content) return;
    // The same colour at both ends gives a flat fill of the button background.
    auto gradient = ViewStyle::makeGradientLayer({ColorResource::buttonBG(), ColorResource::buttonBG()});
    // Index 0 puts the gradient beneath any other sublayers of the widget.
    ViewLayer::of(content)->insertSublayer(gradient, 0);
    new CircleKeeper(content, gradient);
}

}  // namespace tickora
