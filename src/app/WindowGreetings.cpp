#include "app/WindowGreetings.h"

#include <QApplication>
#include <QChildEvent>

#include "platform/DispatchQueue.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tickora {

WindowGreetings::WindowGreetings(Window& window) : window_(&window) {
    window.installEventFilter(this);
    GreetingQueue::shared().setPort(this);
}

WindowGreetings::~WindowGreetings() {
    awaitEnd_.cancel();
    GreetingQueue::shared().removePort(this);
}

bool WindowGreetings::showsSomething() const {
    if (!window_) return false;
    if (awaitingLayer_) return true;
    if (QApplication::activePopupWidget()) return true;
    return !window_->presentationLayers().empty();
}

void WindowGreetings::returnKeyboardToMainScreen() {
    if (!window_) return;
    // The queue opens a greeting only over a window that shows nothing, so
    // every layer now is the greeting's; when there is none yet, the next one
    // to appear is.
    if (markLayersOpenedByItself()) {
        giveKeyboardBackSoon();
        return;
    }
    awaitingLayer_ = true;
    awaitEnd_.cancel();
    awaitEnd_ = asyncAfterCancellable(DispatchQueue::main(), kLayerWaitSeconds, [this] { stopAwaitingLayer(); });
}

bool WindowGreetings::markLayersOpenedByItself() {
    const auto layers = window_->presentationLayers();
    for (QWidget* layer : layers) layer->setProperty(kOpenedByItselfProperty, true);
    return !layers.empty();
}

void WindowGreetings::giveKeyboardBackSoon() {
    DispatchQueue::main().async([window = window_] {
        const auto root = window ? window->rootViewController() : nullptr;
        if (QWidget* view = root ? root->view() : nullptr) view->setFocus(Qt::OtherFocusReason);
    });
    // Now, too: a key pressed before the main queue turns is the metronome's.
    const auto root = window_->rootViewController();
    if (QWidget* view = root ? root->view() : nullptr) view->setFocus(Qt::OtherFocusReason);
}

void WindowGreetings::stopAwaitingLayer() {
    awaitingLayer_ = false;
    awaitEnd_.cancel();
}

bool WindowGreetings::eventFilter(QObject* watched, QEvent* event) {
    // A layer is polished as it is shown, before its screen appears and takes the focus.
    if (awaitingLayer_ && watched == window_ && event->type() == QEvent::ChildPolished &&
        qobject_cast<PresentationLayer*>(static_cast<QChildEvent*>(event)->child())) {
        stopAwaitingLayer();
        static_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())->setProperty(kOpenedByItselfProperty, true);
        giveKeyboardBackSoon();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tickora
