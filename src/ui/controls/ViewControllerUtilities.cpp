/*
 * Shared screen helpers built on the platform's view controller layer. The key view controller
 * comes from the key window, but only while the application is active. Activity is judged by the
 * platform Application when one exists and by Qt otherwise. The multi-item preview keeps its
 * message from before its view loads and pushes later changes into its label.
 */
#include "ui/controls/ViewControllerUtilities.h"

#include <QGuiApplication>

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

namespace {

bool applicationIsInFront() {
    if (Application* application = Application::sharedApplication()) {
        return application->applicationState() == ApplicationState::Active;
    }
    // Without a shared application object, Qt's own application state decides.
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace

Window* ViewControllerHelper::activeWindow() {
    return applicationIsInFront() ? Window::keyWindow() : nullptr;
}

std::shared_ptr<ViewController> ViewControllerHelper::getKeyViewController() {
    Window* window = activeWindow();
    return window ? window->rootViewController() : nullptr;
}

bool isModal(const ViewController& controller) {
    if (controller.presentingViewController()) return true;
    NavigationController* navigation = controller.navigationController();
    // Outside any navigation controller the two absent sides compare equal.
    if (!navigation) return true;
    ViewController* presenter = navigation->presentingViewController();
    // Inside a navigation controller, the screen counts as modal only when its presenter is
    // presenting that navigation controller itself.
    return presenter && presenter->presentedViewController().get() == navigation;
}

void add(ViewController& parent, std::shared_ptr<ViewController> child, bool matchFrame) {
    parent.addChild(std::move(child), matchFrame);
}

void remove(ViewController& child) {
    // A screen with no parent is left alone.
    if (child.parentViewController()) child.remove();
}

void applyContinuousCornerRadius(QWidget* view, double radius) {
    // The view's layer is what draws (and clips) the corners.
    ViewLayer* layer = ViewLayer::of(view);
    // A view without a layer gets no rounding.
    if (!layer) return;
    layer->setCornerRadius(radius);
    layer->setCornerCurve(CornerCurve::Continuous);
}

MultiItemPreviewViewController::MultiItemPreviewViewController(std::string message)
    : message_(std::move(message)) {}

std::shared_ptr<MultiItemPreviewViewController> MultiItemPreviewViewController::viewControllerWith(
    const std::string& message) {
    return std::make_shared<MultiItemPreviewViewController>(message);
}

void MultiItemPreviewViewController::setMessage(std::string message) {
    message_ = std::move(message);
    // Before viewDidLoad there is no label yet, and the stored message is used when the label is
    // made.
    if (label_) label_->setText(QString::fromStdString(message_));
}

void MultiItemPreviewViewController::viewDidLoad() {
    label_ = new QLabel(QString::fromStdString(message_), view());
    // Plain text keeps the message from being read as rich text, and the preferred height of 50
    // matches the label's.
    label_->setTextFormat(Qt::PlainText);
    label_->setGeometry(20, 0, 200, 50);
    setPreferredContentSize(QSize(view()->width(), 50));
}

}  // namespace tickora
