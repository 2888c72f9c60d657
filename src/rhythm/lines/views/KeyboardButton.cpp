// A painted piano key. See KeyboardButton.h.
#include "rhythm/lines/views/KeyboardButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"

namespace tickora {

namespace {

// Falls back to the given platform colour when the theme lacks the name, so painting never depends
// on the theme being present.
QColor themeColor(const char* name, const QColor& fallback) {
    return Color::hasNamed(name) ? Color::named(name) : fallback;
}

}  // namespace

// The pressed highlight is drawn from isDown(), so press and release must trigger a repaint.
// Keeping the widget non-opaque lets the background show past the rounded corners.
KeyboardButton::KeyboardButton(int tag, QWidget* parent) : QAbstractButton(parent), tag_(tag) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(this, &QAbstractButton::pressed, this, [this] { update(); });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

void KeyboardButton::setupForWhiteButton() {
    white_ = true;
    update();
}

// Like the other setters, it returns early when nothing changes, which avoids needless repaints.
void KeyboardButton::greyOutButton(bool grey) {
    if (greyed_ == grey) return;
    greyed_ = grey;
    update();
}

void KeyboardButton::addCircle(bool on) {
    if (circle_ == on) return;
    circle_ = on;
    update();
}

void KeyboardButton::setScaleNumber(const QString& number) {
    if (number_ == number) return;
    number_ = number;
    update();
}

// Cancelling the pending end first makes a repeated flash restart the full kFlashSeconds window.
// The QPointer lets the timer do nothing if the key is deleted before it fires.
void KeyboardButton::flashButton() {
    flashEnd_.cancel();
    flashOpacity_ = 1;
    update();
    QPointer<KeyboardButton> self(this);
    flashEnd_ = asyncAfterCancellable(DispatchQueue::main(), kFlashSeconds, [self] {
        if (!self) return;
        self->flashOpacity_ = 0;
        self->update();
    });
}

// Paints in layers: border colour, a body inset 1 px with a vertical gradient, the main-colour
// highlight, an opaque grey that covers everything beneath when greyed, and then the degree disc.
void KeyboardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath border;
    border.addRoundedRect(outer, kCornerRadius, kCornerRadius);
    p.fillPath(border, themeColor("notationStickingColor", Color::systemBlue()));

    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    QPainterPath body;
    body.addRoundedRect(inner, kCornerRadius, kCornerRadius);
    QLinearGradient gradient(inner.topLeft(), inner.bottomLeft());
    gradient.setColorAt(0, white_ ? QColor::fromRgbF(0.8, 0.8, 0.8) : QColor::fromRgbF(0.1, 0.1, 0.1));
    gradient.setColorAt(1, white_ ? QColor::fromRgbF(0.9, 0.9, 0.9) : QColor::fromRgbF(0, 0, 0));
    p.fillPath(body, gradient);
    // A held key always shows full highlight; otherwise the flash decides, and it is 0 or 1
    // because flashButton only sets those values.
    const double highlight = isDown() ? 1.0 : flashOpacity_;
    if (highlight > 0) {
        QColor main = themeColor("main", Color::systemOrange());
        main.setAlphaF(highlight);
        p.fillPath(body, main);
    }
    if (greyed_) p.fillPath(body, QColor::fromRgbF(0.5, 0.5, 0.5));
    // The disc needs both the flag and a non-empty number. It is centred 12 px below the middle,
    // so on a 60 px key it is centred at y 42 and spans 29.5 to 54.5.
    if (circle_ && !number_.isEmpty()) {
        const QPointF centre(width() / 2.0, height() / 2.0 + 12);
        const QRectF disc(centre.x() - kCircleDiameter / 2, centre.y() - kCircleDiameter / 2, kCircleDiameter,
                          kCircleDiameter);
        p.setPen(Qt::NoPen);
        p.setBrush(themeColor("buttonPrimaryColor", Color::systemBlue()));
        p.drawEllipse(disc);
        p.setPen(Qt::white);
        p.drawText(disc, Qt::AlignCenter, number_);
    }
}

}  // namespace tickora
