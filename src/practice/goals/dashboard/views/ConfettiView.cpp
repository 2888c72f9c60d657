/*
 * Runs the overlay's life cycle. The constructor fits the widget over its parent page, watches the
 * page for resizes and schedules start after kStartDelay. start runs a repeating main-queue timer
 * whose ticks spawn, move and cull particles and mark dirty areas, and paintEvent redraws those
 * areas. Both scheduled callbacks hold a QPointer, so a view that is deleted early is never
 * called. Once emission has stopped and the last particle has fallen out, tick stops the timer and
 * schedules the view's deletion.
 */
#include "practice/goals/dashboard/views/ConfettiView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

#include "platform/ui/Color.h"

namespace tickora {

namespace {

// Added to each particle's downward speed every second; per frame that is 260/30 ≈ 8.7.
constexpr double kGravity = 260;  // points per second²

// Text for the first four Kind values, indexed by the Kind's integer value; only drawParticle's
// default branch calls it.
const char* emojiOf(int kind) {
    static const char* const kTexts[] = {"\U0001F4A0", "\U0001F3B6", "\U0001F53A", "\u2B50\uFE0F"};
    return kTexts[kind];
}

}  // namespace

ConfettiView::ConfettiView(QWidget* page) : QWidget(page) {
    setObjectName("confettiView");
    // Clicks pass through to the page underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is filled, so the page shows between particles.
    setAttribute(Qt::WA_NoSystemBackground);
    mainColor_ = Color::hasNamed("main") ? Color::named("main") : Color::systemBlue();
    // Starts at the page's current size; eventFilter keeps it in step after that.
    setGeometry(page->rect());
    page->installEventFilter(this);
    // Puts the overlay above the page's other children.
    raise();
    show();
    // The token is kept so the destructor can cancel a start that has not run yet.
    startToken_ =
        asyncAfterCancellable(DispatchQueue::main(), kStartDelay, [self = QPointer<ConfettiView>(this)] {
            if (self) self->start();
        });
}

ConfettiView::~ConfettiView() {
    // Stops the pending start and the frame timer, so neither fires into a destroyed view.
    startToken_.cancel();
    if (frames_) frames_->invalidate();
}

bool ConfettiView::eventFilter(QObject* watched, QEvent* event) {
    // Reacts only to resizes of the parent page, and still returns the base result so the page
    // handles the event as usual.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ConfettiView::start() {
    emitting_ = true;
    frames_ =
        DispatchTimer::repeating(DispatchQueue::main(), kFrameSeconds, [self = QPointer<ConfettiView>(this)] {
            if (self) self->tick();
        });
}

void ConfettiView::tick() {
    // dirty collects each particle's bounds before the move and again after it. Both the spot it
    // left and the spot it now covers are repainted; without the old bounds, stale pixels would
    // stay on screen.
    QRegion dirty;
    for (const auto& p : particles_) dirty += boundsOf(p);
    elapsed_ += kFrameSeconds;
    // Emission stops once elapsed reaches 2 s. At 1/30 s per tick that is about 60 ticks, so
    // roughly 180 particles at three per tick.
    if (emitting_ && elapsed_ >= kEmissionSeconds) emitting_ = false;
    if (emitting_) {
        // max(1, width()) keeps the x range valid when the view has no width yet. New particles
        // start one emoji size above the top edge, and random_ has a fixed seed, so every run
        // gives the same sequence.
        std::uniform_real_distribution<double> x(0, std::max(1, width()));
        std::uniform_real_distribution<double> drift(-40, 40), fall(60, 160), spin(-4, 4);
        std::uniform_int_distribution<int> kind(0, 5);
        for (int i = 0; i < kParticlesPerFrame; ++i)
            particles_.push_back({static_cast<Kind>(kind(random_)), QPointF(x(random_), -kEmojiSize),
                                  QPointF(drift(random_), fall(random_)), 0, spin(random_)});
    }
    // Velocity is updated before position. A particle falling at 100 reaches about 108.7 and moves
    // about 3.6 points in this frame.
    for (auto& p : particles_) {
        p.velocity.ry() += kGravity * kFrameSeconds;
        p.position += p.velocity * kFrameSeconds;
        p.angle += p.spin * kFrameSeconds;
    }
    // Drops a particle once its centre is more than kEmojiSize, half its bounds, below the bottom
    // edge, so it is fully out of view.
    std::erase_if(particles_, [this](const Particle& p) { return p.position.y() > height() + kEmojiSize; });
    for (const auto& p : particles_) dirty += boundsOf(p);
    if (!dirty.isEmpty()) update(dirty);
    if (!emitting_ && particles_.empty()) {
        // Done: the overlay goes, so the page below takes its clicks and paints alone again.
        frames_->invalidate();
        // deleteLater defers the deletion to the event loop, because this runs inside the timer's
        // own callback.
        deleteLater();
    }
}

// A square of 2·kEmojiSize (32) around the truncated position; for example, (100.7, 50.2) gives
// (84, 34, 32, 32).
QRect ConfettiView::boundsOf(const Particle& p) const {
    const int half = kEmojiSize;
    return QRect(int(p.position.x()) - half, int(p.position.y()) - half, 2 * half, 2 * half);
}

void ConfettiView::drawParticle(QPainter& painter, const Particle& p) const {
    painter.save();
    painter.translate(p.position);
    // angle is in radians, and rotate takes degrees.
    painter.rotate(p.angle * 57.2958);
    switch (p.kind) {
        case Kind::circle:
            painter.setPen(Qt::NoPen);
            painter.setBrush(mainColor_);
            painter.drawEllipse(QPointF(0, 0), 5, 5);
            break;
        case Kind::greyTriangle: {
            QPainterPath path;
            path.moveTo(0, -6);
            path.lineTo(6, 5);
            path.lineTo(-6, 5);
            path.closeSubpath();
            painter.fillPath(path, QColor(0xD1, 0xD1, 0xD6));
            break;
        }
        default: {
            QFont font = painter.font();
            font.setPixelSize(kEmojiSize);
            painter.setFont(font);
            painter.drawText(QRectF(-kEmojiSize, -kEmojiSize, 2 * kEmojiSize, 2 * kEmojiSize),
                             Qt::AlignCenter, QString::fromUtf8(emojiOf(static_cast<int>(p.kind))));
            break;
        }
    }
    painter.restore();
}

// Clips to the updated region and skips particles outside it, so a partial update only draws what
// tick marked dirty.
void ConfettiView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(event->region());
    for (const auto& p : particles_)
        if (event->region().intersects(boundsOf(p))) drawParticle(painter, p);
}

}  // namespace tickora
