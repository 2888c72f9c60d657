#include "ui/controls/PushButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/DevLog.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/TKIconFactory.h"

namespace tickora {

PushButton::PushButton(QWidget* parent) : QAbstractButton(parent) {
    setUp();
}

PushButton::PushButton(int tag, QWidget* parent) : QAbstractButton(parent), tag_(tag) {
    setUp();
}

void PushButton::setUp() {
    setFocusPolicy(Qt::TabFocus);
    // The button draws its layer's look itself, beneath its title and image.
    ViewLayer::of(this)->setPaintedByView(true);
    normalTitle_ = ControlColors::main();
    connect(this, &QAbstractButton::pressed, this, [this] {
        run(ControlEvent::TouchDown);
        setHighlighted(true);
    });
    connect(this, &QAbstractButton::released, this, [this] { setHighlighted(false); });
    connect(this, &QAbstractButton::clicked, this, [this] { run(ControlEvent::TouchUpInside); });
    setupWithShape(int(ButtonShape::rounded));
}

void PushButton::configureShape(int shape) {
    flash_.stop();
    style_.shape = ButtonShape(shape);
    style_.layoutLayers(this);
}

void PushButton::setupWithShape(int shape) {
    // Stretches freely in a layout, as a content-hugging priority of 1 lets it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    makeImagesScale();
    if (shape == int(ButtonShape::plain)) return;
    flash_.stop();
    style_.shape = ButtonShape(shape);
    style_.makeLayers(this);
    setTitleColor(ControlColors::main(), ControlColors::buttonSelected(), QColor(Qt::darkGray));
    update();
}

void PushButton::makeImagesScale() {
    // Images are always drawn aspect-fit in the inset area; nothing to store.
    update();
}

void PushButton::setIsLit(bool lit) {
    glow_ = lit;
    litColors_ = lit;
    update();
}

void PushButton::flashButtonWithDuration(double seconds) {
    if (!hasHighlightLayer()) return;
    flash_.stop();
    // Full at once, then down to rest at 0. Each step writes the layer that
    // still exists (a plain shape may drop it meanwhile).
    style_.setHighlightOpacity(1);
    update();
    flash_ = Animator::animate(
        seconds,
        [this](double fraction) {
            style_.setHighlightOpacity(1 - fraction);
            update();
        },
        {}, AnimationCurve::Linear, this);
}

void PushButton::setTitle(const std::string& title) {
    setText(QString::fromStdString(title));
    update();
}

void PushButton::setImageName(const std::string& symbolName) {
    imageName_ = symbolName;
    update();
}

void PushButton::setTitleFont(const QFont& font) {
    setFont(font);
    updateGeometry();
    update();
}

void PushButton::setTitleColor(const QColor& normal, const QColor& highlighted, const QColor& disabled) {
    normalTitle_ = normal;
    highlightedTitle_ = highlighted;
    disabledTitle_ = disabled;
    update();
}

QColor PushButton::currentTitleColor() const {
    if (litColors_) return ControlColors::buttonSelected();
    if (!isEnabled() && disabledTitle_.isValid()) return disabledTitle_;
    if (highlighted_ && highlightedTitle_.isValid()) return highlightedTitle_;
    return normalTitle_;
}

void PushButton::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    if (hasHighlightLayer()) {
        flash_.stop();
        style_.setHighlightOpacity(highlighted ? 1.0 : 0.0);
    }
    update();
}

void PushButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void PushButton::addAction(ControlEvent event, Action action) {
    if (action)
        actions_.emplace_back(event, std::move(action));
    else
        DevLog::write("Button " + objectName().toStdString() + " was given no action");
}

void PushButton::run(ControlEvent event) {
    auto actions = actions_;  // an action may add more
    for (auto& [kind, action] : actions) {
        if (kind == event) action();
    }
}

void PushButton::cancelTracking() {
    tracking_ = false;
    if (isDown()) setDown(false);
    run(ControlEvent::TouchCancel);
    setHighlighted(false);
}

void PushButton::mousePressEvent(QMouseEvent* event) {
    if (isTapTempoButton_) {
        // Taps count the moment the finger lands; the rest of the touch is ignored,
        // so no drag or release reaches the control.
        if (event->button() == Qt::LeftButton && isEnabled()) {
            run(ControlEvent::TouchDown);
            setHighlighted(false);
            flashButton();
        }
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) tracking_ = true;
    QAbstractButton::mousePressEvent(event);
}

void PushButton::mouseReleaseEvent(QMouseEvent* event) {
    if (isTapTempoButton_) {
        event->accept();
        return;
    }
    // A touch that was dragged off the button ends outside it, even though the
    // button no longer shows as pressed.
    const bool endsOutside =
        tracking_ && event->button() == Qt::LeftButton && !hitButton(event->position().toPoint());
    if (event->button() == Qt::LeftButton) tracking_ = false;
    QAbstractButton::mouseReleaseEvent(event);
    if (endsOutside) {
        setHighlighted(false);
        run(ControlEvent::TouchUpOutside);
    }
}

void PushButton::mouseMoveEvent(QMouseEvent* event) {
    if (isTapTempoButton_) {
        event->accept();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
    setHighlighted(isDown());
}

QSize PushButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text()) + 20;
    return QSize(std::max(44, textWidth), std::max(32, metrics.height() + 12));
}

void PushButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ViewLayer::of(this)->paintLook(painter, QRectF(rect()));
    paintContent(painter);
}

void PushButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The corner radius and the layers' frames follow the size.
    style_.layoutLayers(this);
}

void PushButton::paintContent(QPainter& painter) {
    const QRectF area = QRectF(rect()).adjusted(kImageInset, kImageInset, -kImageInset, -kImageInset);
    if (!imageName_.empty()) {
        const double side = std::min(area.width(), area.height());
        const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        const int pixels = std::max(1, int(std::lround(side * devicePixelRatioF())));
        const QPixmap pixmap = TKIconFactory::systemImageNamed(imageName_)->pixmap(pixels, currentTitleColor());
        painter.drawPixmap(square, pixmap, QRectF(pixmap.rect()));
    }
    if (!text().isEmpty()) paintTitle(painter, QRectF(rect()));
}

void PushButton::paintTitle(QPainter& painter, const QRectF& area) {
    painter.setFont(font());
    paintGlowingText(painter, area, Qt::AlignCenter, text(), currentTitleColor(), glow_);
}

void paintGlowingText(QPainter& painter, const QRectF& area, int flags, const QString& text,
                      const QColor& color, bool glow) {
    painter.save();
    if (glow) {
        // A shadow of radius 4 in the text's own colour, at 0.9 opacity: rings of
        // faint copies around the text read as the same soft glow.
        QColor halo = color;
        halo.setAlphaF(0.9 * 0.18);
        painter.setPen(halo);
        for (double radius : {1.5, 3.0}) {
            for (int i = 0; i < 8; ++i) {
                const double angle = i * M_PI / 4;
                painter.drawText(area.translated(radius * std::cos(angle), radius * std::sin(angle)), flags,
                                 text);
            }
        }
    }
    painter.setPen(color);
    painter.drawText(area, flags, text);
    painter.restore();
}

}  // namespace tickora
