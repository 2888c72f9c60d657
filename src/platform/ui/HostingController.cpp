/*
 * Gives declarative views coalesced redraws and wraps such a view as a screen. A DeclarativeView
 * subscribes to models through observe; each change calls setNeedsRefresh, which posts at most one
 * refresh to the main queue until refreshNow runs. HostingController places its root view in a
 * plain background widget in loadView, forces an immediate refresh before it appears, and hands
 * out a dismiss closure that either pops it from its navigation stack or dismisses it.
 */
#include "platform/ui/HostingController.h"

#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

DeclarativeView::DeclarativeView(QWidget* parent) : QWidget(parent) {}

void DeclarativeView::observe(ObservableObject& model) {
    // The subscription tokens are kept for the view's lifetime; the lambda captures a raw this, so
    // these tokens must not outlive the view.
    observations_.push_back(model.objectWillChange().sink([this] { setNeedsRefresh(); }));
}

void DeclarativeView::setNeedsRefresh() {
    // A refresh is already queued; further changes in the same turn fold into it.
    if (refreshPending_) return;
    refreshPending_ = true;
    // The queued task only holds a weak reference to the alive flag, so it can tell whether the
    // view was destroyed (the destructor sets the flag false) before it touches the raw this.
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([this, alive] {
        auto flag = alive.lock();
        // refreshPending_ is false when refreshNow already ran directly, such as from
        // viewWillAppear, so the queued refresh is skipped rather than repeated.
        if (!flag || !*flag || !refreshPending_) return;
        refreshNow();
    });
}

void DeclarativeView::refreshNow() {
    // Cleared before refresh(), so a model change made during refresh queues another pass instead
    // of being lost.
    refreshPending_ = false;
    ++refreshCount_;
    refresh();
}

HostingController::HostingController(QWidget* rootView) : rootView_(rootView) {}

void HostingController::loadView() {
    auto* view = new QWidget();
    view->setObjectName("hostingView");
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Color::systemBackground());
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding rootView_ to the layout reparents it into the new view with zero margins, so it fills
    // the screen.
    if (rootView_) layout->addWidget(rootView_);
    setView(view);
}

void HostingController::viewWillAppear(bool) {
    // Only DeclarativeView roots are refreshed; it runs synchronously so the first frame shows
    // current model values.
    if (auto* declarative = qobject_cast<DeclarativeView*>(rootView_.data())) declarative->refreshNow();
}

std::function<void()> HostingController::dismissAction() {
    // A weak reference keeps the closure from holding the controller alive, and a call after the
    // controller is gone does nothing.
    std::weak_ptr<ViewController> weak = sharedFromThis();
    return [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Pushed: pop back; presented (alone or in its own stack): close the sheet.
        if (auto* nav = self->navigationController();
            nav && nav->viewControllers().size() > 1 && nav->topViewController() == self) {
            nav->popViewControllerAnimated(true);
        } else {
            self->dismiss(true);
        }
    };
}

}  // namespace tickora
