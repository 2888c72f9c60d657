#include "platform/ui/Window.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/ScreenRelease.h"
#include "platform/ui/ViewController.h"

namespace tickora {
namespace {
QPointer<Window> gKeyWindow;
}

Window::Window(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setObjectName("window");
    if (!gKeyWindow) gKeyWindow = this;
}

Window::~Window() {
    // The screens presented in this window go with it, topmost first, each
    // one's view (in its layer) before the screen. A screen still held
    // elsewhere once the window goes would otherwise keep what it presents
    // alive, with its views already deleted along with this window's layers.
    if (root_) letGoOfPresentedScreens(*root_);
    if (root_) {
        root_->rootOfWindow_ = nullptr;
        if (root_->view_) root_->view_->setParent(nullptr);
    }
}

void Window::letGoOfPresentedScreens(ViewController& screen) {
    // Copies: a screen let go of may take its parent's list with it.
    for (const auto& child : std::vector(screen.children_)) letGoOfPresentedScreens(*child);
    if (auto* navigation = dynamic_cast<NavigationController*>(&screen))
        for (const auto& stacked : std::vector(navigation->viewControllers()))
            letGoOfPresentedScreens(*stacked);
    const std::shared_ptr<ViewController> presented = std::move(screen.presented_);
    if (!presented) return;
    letGoOfPresentedScreens(*presented);
    // The layer holds the screen's view, which may point into the screen: the
    // view goes first, the screen when the last reference to it does.
    if (presented->presentationLayer_) delete presented->presentationLayer_.data();
    presented->presentationLayer_ = nullptr;
    presented->presenting_.reset();
}

Window* Window::keyWindow() {
    return gKeyWindow;
}

void Window::setRootViewController(std::shared_ptr<ViewController> root) {
    if (root_ == root) return;
    const bool visible = isVisible();
    auto old = root_;
    if (old) {
        if (visible) old->beginAppearanceTransition(false, false);
        if (old->view_) {
            layout()->removeWidget(old->view_);
            old->view_->hide();
            old->view_->setParent(nullptr);
        }
        old->rootOfWindow_ = nullptr;
        releaseWhenEventIsHandled({old});
    }
    root_ = std::move(root);
    if (root_) {
        root_->rootOfWindow_ = this;
        QWidget* view = root_->view();
        if (visible) root_->beginAppearanceTransition(true, false);
        layout()->addWidget(view);
        view->show();
    }
    if (visible) {
        if (old) old->endAppearanceTransition();
        if (root_) root_->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    gKeyWindow = this;
    const bool wasVisible = isVisible();
    if (root_ && !wasVisible) root_->beginAppearanceTransition(true, false);
    show();
    raise();
    activateWindow();
    if (root_ && !wasVisible) root_->endAppearanceTransition();
}

std::vector<QWidget*> Window::presentationLayers() const {
    std::vector<QWidget*> layers;
    for (QObject* child : children()) {
        if (auto* layer = qobject_cast<PresentationLayer*>(child); layer && !layer->isHidden())
            layers.push_back(layer);
    }
    return layers;
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* layer : presentationLayers()) layer->setGeometry(rect());
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) gKeyWindow = this;
}

}  // namespace tickora
