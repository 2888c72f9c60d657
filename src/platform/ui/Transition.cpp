/*
 * Lays a still image of a view over the view and animates the image away, by fading or by sliding,
 * so that content changed underneath shows through. A global flag turns all of this off. The
 * snapshot is the view's child and owns both its effect and its animation, so deleting the
 * snapshot when the animation finishes frees all three.
 */
#include "platform/ui/Transition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include <atomic>

namespace tickora {
namespace {
std::atomic<bool> gEnabled{true};
}

bool Animations::enabled() {
    return gEnabled;
}
void Animations::setEnabled(bool enabled) {
    gEnabled = enabled;
}

void addTransition(QWidget* view, Transition transition, double seconds) {
    // With animations off or the view hidden, nothing is drawn and the change shows at once.
    if (!view || transition == Transition::None || !Animations::enabled() || !view->isVisible()) return;
    auto* snapshot = new QLabel(view);
    snapshot->setPixmap(view->grab());
    snapshot->setGeometry(view->rect());
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->show();
    snapshot->raise();
    const int ms = int(seconds * 1000);
    QPropertyAnimation* animation = nullptr;
    if (transition == Transition::Fade) {
        auto* effect = new QGraphicsOpacityEffect(snapshot);
        snapshot->setGraphicsEffect(effect);
        animation = new QPropertyAnimation(effect, "opacity", snapshot);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
    } else {
        animation = new QPropertyAnimation(snapshot, "pos", snapshot);
        // Example: on a 400 px wide view, PushFromRight slides the image to x = -400, off the left
        // edge, and PushFromLeft slides it to +400.
        const int dx = transition == Transition::PushFromRight ? -view->width() : view->width();
        animation->setStartValue(QPoint(0, 0));
        animation->setEndValue(QPoint(dx, 0));
    }
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QAbstractAnimation::finished, snapshot, &QObject::deleteLater);
    animation->start();
}

}  // namespace tickora
