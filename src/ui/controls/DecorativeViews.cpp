/*
 * Implements three decorative widgets. ViewWithBG stacks gradient layers beneath its children and
 * keeps them sized to itself on resize. On request it animates its own geometry and opacity, then
 * detaches and deletes itself. VerticalDividerView paints a translucent white fill and ignores the
 * mouse. Snowflakes, when a random draw allows, lays out 24 flakes and runs a 3.3 s animation that
 * advances their fall. From about 2.7 s it fades its alpha to zero over 0.3 s, and its queued
 * closures hold a QPointer so they skip a widget deleted in the meantime.
 */
#include "ui/controls/DecorativeViews.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <random>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "ui/controls/ValueAnimation.h"

namespace tickora {

namespace {

// The main screen's background gradient, drawn rather than read from an image.
class GradientBackground : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The gradient runs vertically from the top edge to the bottom edge, lighter at the top.
        QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
        gradient.setColorAt(0, QColor(0x2A, 0x2D, 0x33));
        gradient.setColorAt(1, QColor(0x0E, 0x0F, 0x12));
        painter.fillRect(rect(), gradient);
    }
};

}  // namespace

ViewWithBG::ViewWithBG(QWidget* parent) : QWidget(parent) {
    bgImage();
}

void ViewWithBG::bgImage() {
    // The layer is a child lowered below the other children, and it lets the mouse pass through to
    // the content. Its first geometry is the view's rect at this moment, which in the constructor
    // is the initial size; resizeEvent keeps every layer matched afterwards.
    auto* background = new GradientBackground(this);
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    background->setGeometry(rect());
    background->lower();
    background->show();
    backgrounds_.push_back(background);
}

void ViewWithBG::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* background : backgrounds_) background->setGeometry(rect());
}

void ViewWithBG::removeAfterGrowAndFade() {
    const QRect start = geometry();
    const QPoint centre = start.center();
    // The effect is a child of this view, and setGraphicsEffect replaces any effect set before.
    auto* opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
    // The animation can outlive the view, so each callback checks the guarded pointer before
    // touching it.
    QPointer<ViewWithBG> self(this);
    Animator::animate(
        kGrowSeconds,
        [self, start, centre, opacity](double fraction) {
            if (!self) return;
            // Growing and fading take the first 87.5 % of the time.
            const double t = std::min(fraction / 0.875, 1.0);
            // Example: at fraction 0.4375, t is 0.5 and the scale is 1.25, so a 200 x 100 view
            // becomes 250 x 125 about the same centre at opacity 0.5. From fraction 0.875 on, it
            // holds 1.5 times its size at opacity 0.
            const double scale = 1.0 + (kGrowScale - 1.0) * t;
            QSize size(int(start.width() * scale), int(start.height() * scale));
            self->setGeometry(
                QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
            opacity->setOpacity(1.0 - t);
        },
        [self](bool) {
            if (!self) return;
            self->hide();
            // Leaving the parent takes the view out of its parent's children before deleteLater
            // frees it after the current event.
            self->setParent(nullptr);
            self->deleteLater();
        },
        AnimationCurve::Linear, this);
}

VerticalDividerView::VerticalDividerView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerticalDividerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 51));  // white at 0.2
}

Snowflakes::Snowflakes(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The default draw uses one generator shared by every instance, seeded once from the device;
    // setRandomSource replaces it.
    draw_ = [] {
        static std::mt19937 generator{std::random_device{}()};
        return std::uniform_int_distribution<int>(0, 9)(generator);
    };
}

void Snowflakes::snow() {
    // Any draw above 3 skips the shower; any value of 3 or below starts one, including values a
    // replaced source returns outside 0 to 9.
    if (draw_() > 3) {
        DevLog::write("random > 3");
        return;
    }
    alpha_ = 1;
    // The fixed seed gives the same 24 flakes on every shower: x and phase in 0 to 1, speed in 0.5
    // to 1.5.
    std::mt19937 scatter(42);
    std::uniform_real_distribution<double> unit(0, 1);
    flakes_.clear();
    for (int i = 0; i < 24; ++i) flakes_.push_back({unit(scatter), unit(scatter), 0.5 + unit(scatter)});
    QPointer<Snowflakes> self(this);
    // The emitter starts on the main queue after this call returns, so emitting_ is still false
    // right after snow().
    DispatchQueue::main().async([self] {
        if (!self) return;
        self->emitting_ = true;
        self->emitter_ = Animator::animate(
            kShowerSeconds + kFadeSeconds,
            [self](double fraction) {
                if (!self) return;
                // elapsed_ runs from 0 to 3.3 s, the shower plus the fade.
                self->elapsed_ = fraction * (kShowerSeconds + kFadeSeconds);
                self->update();
            },
            [self](bool) {
                if (self) self->emitting_ = false;
            },
            AnimationCurve::Linear, self);
    });
    // The fade is posted for 3.0 - 0.3 = 2.7 s, so alpha reaches 0 near 3.0 s while the emitter
    // runs on to about 3.3 s.
    DispatchQueue::main().asyncAfter(kShowerSeconds - kFadeSeconds, [self] {
        if (self) self->fade_ = animateValue(self, self->alpha_, 1, 0, kFadeSeconds);
    });
    update();
}

void Snowflakes::paintEvent(QPaintEvent*) {
    // Nothing is drawn before the first shower or after a fade has ended.
    if (alpha_ <= 0 || flakes_.empty()) return;
    QPainter painter(this);
    painter.setOpacity(alpha_);
    QFont font = painter.font();
    font.setPointSizeF(16);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString flake = QString::fromUtf8("\u2744\uFE0F");
    for (const Flake& f : flakes_) {
        // Each flake falls half the height per second times its speed. It wraps over a span 20
        // points taller than the view, so it re-enters from just above the top. Example: height
        // 400, phase 0.5, speed 1 and elapsed 1 s give fmod(200 + 200, 420) - 20 = 380.
        const double y =
            std::fmod(f.phase * height() + elapsed_ * f.speed * height() / 2, double(height()) + 20) - 20;
        painter.drawText(QPointF(f.x * width(), y), flake);
    }
}

}  // namespace tickora
