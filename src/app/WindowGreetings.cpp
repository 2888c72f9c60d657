#include "app/WindowGreetings.h"

#include <QApplication>

#include "platform/ui/PresentationLayer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tickora {

WindowGreetings::WindowGreetings(Window& window) : window_(&window) {
    GreetingQueue::shared().setPort(this);
}

WindowGreetings::~WindowGreetings() {
    GreetingQueue::shared().removePort(this);
}

bool WindowGreetings::showsSomething() const {
    if (!window_) return false;
    if (QApplication::activePopupWidget()) return true;
    return !window_->presentationLayers().empty();
}

void WindowGreetings::returnKeyboardToMainScreen() {
    if (!window_) return;
    // The queue opens a greeting only over a window that shows nothing, so
    // every layer now is the greeting's.
    for (QWidget* layer : window_->presentationLayers()) layer->setProperty(kOpenedByItselfProperty, true);
    const auto root = window_->rootViewController();
    if (QWidget* view = root ? root->view() : nullptr) view->setFocus(Qt::OtherFocusReason);
}

}  // namespace tickora
