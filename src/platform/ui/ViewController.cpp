/*
 * Implements the screen. The view is created lazily. Appearance hooks run through a four-state
 * machine that ignores repeats and forwards to the children whose views lie inside this view.
 * Children point to their parent by raw pointer while the parent's list holds them. Presentation
 * state lives on the containment root: the root holds the presented screen strongly, the presented
 * screen points back weakly, and each presented screen lives in a PresentationLayer on the window.
 * Dismissal unwinds the whole chain above a presenter at once: will-hooks, then layers, then
 * links, then did-hooks.
 */
#include "platform/ui/ViewController.h"

#include <QVBoxLayout>

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationLayer.h"
#include "platform/ui/ScreenRelease.h"
#include "platform/ui/Window.h"

namespace tickora {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // Children are held by shared pointers and may outlive this screen. Clearing their parent_
    // keeps them from reaching back into it.
    for (auto& child : children_) child->parent_ = nullptr;
    // QPointer turns these deletes into no-ops for widgets that are already gone, for example ones
    // deleted by their Qt parent.
    if (presentationLayer_) delete presentationLayer_.data();
    if (view_) delete view_.data();
}

// --- The view ---

QWidget* ViewController::view() {
    // loadingView_ stops recursion: calling view() from inside loadView returns whatever view_
    // holds so far instead of loading again.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // A loadView that sets no view still leaves a plain widget, so view() returns a widget
        // once loading has finished.
        if (!view_) setView(new QWidget());
        loadingView_ = false;
        // Runs after the flag is cleared, so viewDidLoad can call view() and gets the loaded
        // widget.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(QWidget* view) {
    view_ = view;
    // Put under its host at once, so that what loadView and viewDidLoad build
    // inside it is polished under its final ancestors.
    if (view_ && viewHost_ && !view_->parentWidget()) view_->setParent(viewHost_);
    // The host is used only once. It is cleared here, so a later setView does not reparent into
    // it.
    viewHost_ = nullptr;
}

void ViewController::setViewHost(QWidget* host) {
    // A loaded view keeps its parent; only a pending load takes the host.
    if (!view_) viewHost_ = host;
}

void ViewController::loadView() {
    auto* view = new QWidget();
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Color::systemBackground());
    palette.setColor(QPalette::WindowText, Color::label());
    view->setPalette(palette);
    setView(view);
}

// --- Appearance ---

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    for (const auto& child : children_) {
        // A child counts only while its view is loaded and sits inside this view. A child whose
        // view is elsewhere gets no hooks from here.
        if (child->isViewLoaded() && view_ && view_->isAncestorOf(child->view_)) shown.push_back(child);
    }
    return shown;
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    if (isAppearing) {
        // A repeated call returns before any hook or forwarding, so Appearing followed by
        // Appearing fires viewWillAppear once.
        if (appearance_ == AppearanceState::Appeared || appearance_ == AppearanceState::Appearing) return;
        appearance_ = AppearanceState::Appearing;
        // Loads the view first, so viewDidLoad always runs before the first viewWillAppear.
        view();
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::Disappeared || appearance_ == AppearanceState::Disappearing)
            return;
        appearance_ = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    // Children are told after this screen, and each goes through the same guard.
    for (auto& child : childrenForAppearance()) child->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
    // Only a transition that has begun is ended. From Appeared or Disappeared nothing fires and no
    // child is visited.
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(false);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(false);
    } else {
        return;
    }
    for (auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

// --- Title and navigation ---

void ViewController::setTitle(std::string title) {
    // Copied before the move, so the screen and its navigation item both keep the text.
    title_ = title;
    navigationItem_.setTitle(std::move(title));
}

void ViewController::setToolbarItems(std::vector<BarButtonItemPtr> items, bool) {
    toolbarItems_ = std::move(items);
    // Only the top screen's items are shown on the toolbar, so only a change there refreshes the
    // bars. The animated flag is ignored.
    if (auto* nav = navigationController(); nav && nav->topViewController().get() == this) nav->refreshBars();
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* vc = parent_; vc; vc = vc->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(vc)) return nav;
    }
    return nullptr;
}

// --- Containment ---

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    // Null and self are refused. A child already here is left alone. A child held by another
    // parent is first removed from it, which runs its disappearance hooks.
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    // willMove is called before parent_ is set. didMove is left to the caller; addChild calls it.
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent) return;
    // Holds this screen alive, because erasing it from the parent's list may drop the last other
    // reference.
    auto self = shared_from_this();
    // The screen disappears synchronously before it is unlinked, and the state guard keeps a
    // screen that has already disappeared from hearing it again.
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
    // Kept alive until the current event is handled, so a screen can remove itself from within its
    // own handler.
    releaseWhenEventIsHandled({self});
}

void ViewController::didMoveToParentViewController(ViewController* parent) {
    // Nothing happens unless both views exist and the child's view is inside the parent's. A
    // parent that is not yet Appeared makes the child appear later, through childrenForAppearance.
    if (!parent || !view_ || !parent->view_ || !parent->view_->isAncestorOf(view_)) return;
    if (parent->appearance_ == AppearanceState::Appeared) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

void ViewController::addChild(std::shared_ptr<ViewController> child, bool matchFrame) {
    if (!child) return;
    addChildViewController(child);
    QWidget* host = view();
    // The host is set before child->view() loads the view, so the view is parented under this view
    // as soon as it exists.
    child->setViewHost(host);
    QWidget* childView = child->view();
    if (matchFrame) {
        // A margin-free fill layout is made once. A host that already has a layout just gets the
        // view appended.
        if (!host->layout()) {
            auto* layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        host->layout()->addWidget(childView);
    } else {
        // Without matchFrame, the view keeps its own geometry inside the host.
        childView->setParent(host);
    }
    childView->show();
    child->didMoveToParentViewController(this);
}

void ViewController::remove() {
    if (!parent_) return;
    willMoveToParentViewController(nullptr);
    auto self = shared_from_this();
    if (view_) {
        // The view is taken out of the host's layout, then unparented, so the host's destruction
        // no longer deletes it.
        if (view_->parentWidget() && view_->parentWidget()->layout())
            view_->parentWidget()->layout()->removeWidget(view_);
        view_->hide();
        view_->setParent(nullptr);
    }
    removeFromParentViewController();
}

// --- Presentation ---

void ViewController::setModalPresentationStyle(ModalPresentationStyle style) {
    modalPresentationStyle_ = style;
    const bool popover = style == ModalPresentationStyle::Popover;
    // Switching between popover and any other style replaces the existing controller with the
    // other kind and carries the delegate across. A switch between two non-popover styles keeps
    // the controller.
    if (presentationController_ &&
        popover != (dynamic_cast<PopoverPresentationController*>(presentationController_.get()) != nullptr)) {
        auto* delegate = presentationController_->delegate();
        presentationController_.reset();
        presentationController()->setDelegate(delegate);
    }
}

PresentationController* ViewController::presentationController() {
    if (!presentationController_) {
        if (modalPresentationStyle_ == ModalPresentationStyle::Popover)
            presentationController_ = std::make_unique<PopoverPresentationController>(this);
        else
            presentationController_ = std::make_unique<PresentationController>(this);
    }
    return presentationController_.get();
}

PopoverPresentationController* ViewController::popoverPresentationController() {
    // Returns null unless the current style is Popover.
    if (modalPresentationStyle_ != ModalPresentationStyle::Popover) return nullptr;
    return dynamic_cast<PopoverPresentationController*>(presentationController());
}

ViewController* ViewController::presentationContext() {
    ViewController* vc = this;
    while (vc->parent_) vc = vc->parent_;
    return vc;
}

ViewController* ViewController::presentingViewController() const {
    const ViewController* vc = this;
    while (vc->parent_) vc = vc->parent_;
    return vc->presenting_.lock().get();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    const ViewController* vc = this;
    while (vc->parent_) vc = vc->parent_;
    return vc->presented_;
}

Window* ViewController::window() const {
    const ViewController* vc = this;
    while (vc) {
        while (vc->parent_) vc = vc->parent_;
        if (vc->rootOfWindow_) return vc->rootOfWindow_;
        // From a root with no window, moves to the screen that presented it and repeats. This lets
        // a sheet on a sheet find the window of the bottom root.
        vc = vc->presenting_.lock().get();
    }
    return nullptr;
}

void ViewController::present(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion) {
    if (!controller) return;
    ViewController* presenter = presentationContext();
    // A context presents one screen at a time. A second request is logged and dropped, and its
    // completion is never called.
    if (presenter->presented_) {
        devlog("Attempt to present \"%s\" on \"%s\" which is already presenting \"%s\"",
               controller->title().c_str(), presenter->title().c_str(),
               presenter->presented_->title().c_str());
        return;
    }
    if (controller->presenting_.lock() || controller->parent_) {
        devlog("Attempt to present \"%s\" which is already presented or contained",
               controller->title().c_str());
        return;
    }
    Window* window = presenter->window();
    if (!window) {
        devlog("Attempt to present \"%s\" from a screen that is not in a window",
               controller->title().c_str());
        return;
    }
    ModalPresentationStyle style = controller->modalPresentationStyle_;
    // Automatic resolves to PageSheet. Only FullScreen covers the presenter, so only then does the
    // presenter disappear and later reappear.
    if (style == ModalPresentationStyle::Automatic) style = ModalPresentationStyle::PageSheet;
    const bool coversPresenter = style == ModalPresentationStyle::FullScreen;

    presenter->presented_ = controller;
    controller->presenting_ = presenter->shared_from_this();
    // Creates the presentation controller, for the style set now, before the layer is built.
    controller->presentationController();
    controller->beingPresented_ = true;

    // Both will-hooks run before the layer is shown and both did-hooks after it; animated reaches
    // only the will-hooks.
    controller->beginAppearanceTransition(true, animated);
    if (coversPresenter) presenter->beginAppearanceTransition(false, animated);

    auto* layer = new PresentationLayer(window, controller.get(), style);
    controller->presentationLayer_ = layer;
    layer->show();
    layer->raise();
    layer->setFocus();

    controller->endAppearanceTransition();
    if (coversPresenter) presenter->endAppearanceTransition();
    controller->beingPresented_ = false;
    // The completion runs synchronously, after the did-hooks and after beingPresented_ is cleared.
    if (completion) completion();
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    ViewController* context = presentationContext();
    // Example: if sheet B, presented by A, calls dismiss, B's context presents nothing, so A
    // dismisses its stack, which is B. If A calls it, A is the presenter itself. If neither case
    // holds, only the completion runs.
    ViewController* presenter = context->presented_ ? context : context->presenting_.lock().get();
    if (!presenter) {
        if (completion) completion();
        return;
    }
    presenter->dismissPresentedStack(animated, std::move(completion), false);
}

void ViewController::dismissPresentedStack(bool animated, std::function<void()> completion, bool) {
    auto self = shared_from_this();  // a completion may drop the last reference to the presenter
    // A screen told that it leaves may ask for its own dismissal (a page that
    // closes its sheet when it disappears): the stack is already on its way out.
    if (presented_ && presented_->beingDismissed_) {
        if (completion) completion();
        return;
    }
    std::vector<std::shared_ptr<ViewController>> stack;
    // Collects the chain above this screen, lowest first. For A presenting B presenting C, the
    // list is [B, C], reversed below to [C, B].
    for (auto vc = presented_; vc; vc = vc->presented_) stack.push_back(vc);
    if (stack.empty()) {
        if (completion) completion();
        return;
    }
    std::reverse(stack.begin(), stack.end());  // topmost first
    // Dismissed by a control of their own, most often: they outlive this event.
    auto leaving = stack;
    leaving.push_back(self);
    releaseWhenEventIsHandled(std::move(leaving));
    // Marked before any hook, so a hook that calls dismiss takes the early return above.
    for (auto& vc : stack) vc->beingDismissed_ = true;

    for (auto& vc : stack) vc->beginAppearanceTransition(false, animated);
    // The presenter comes back into view when the screen it presented covered it.
    auto* bottomLayer = static_cast<PresentationLayer*>(stack.back()->presentationLayer_.data());
    const bool uncovers = bottomLayer && bottomLayer->style() == ModalPresentationStyle::FullScreen;
    if (uncovers) beginAppearanceTransition(true, animated);

    for (auto& vc : stack) {
        if (auto* layer = static_cast<PresentationLayer*>(vc->presentationLayer_.data())) {
            // Each layer gives up the screen's view before being hidden; the deletion itself
            // happens after this call returns.
            layer->releaseContent();
            layer->hide();
            layer->deleteLater();
        }
        vc->presentationLayer_ = nullptr;
    }
    for (auto& vc : stack) {
        // Links are cut after every layer is gone and before the did-hooks, so those hooks see
        // screens that are no longer presented.
        vc->presented_.reset();
        vc->presenting_.reset();
    }
    presented_.reset();

    for (auto& vc : stack) vc->endAppearanceTransition();
    if (uncovers) endAppearanceTransition();
    for (auto& vc : stack) vc->beingDismissed_ = false;
    // Focus goes to the highest remaining layer, or to this screen's view when no layer is left.
    // This is skipped without a view or a window.
    if (QWidget* w = view_) {
        if (Window* window = this->window()) {
            auto layers = window->presentationLayers();
            if (!layers.empty())
                layers.back()->setFocus();
            else
                w->setFocus();
        }
    }
    if (completion) completion();
}

void ViewController::userRequestedDismiss() {
    // Only the topmost presented screen hears the user.
    if (presented_) return;
    if (handleUserDismissRequest()) return;
    auto self = shared_from_this();
    PresentationController* controller = presentationController();
    AdaptivePresentationControllerDelegate* delegate = controller->delegate();
    // A modal screen, or a delegate that refuses, keeps the screen up, and the delegate hears only
    // the attempt.
    if (modalInPresentation_ || (delegate && !delegate->presentationControllerShouldDismiss(controller))) {
        if (delegate) delegate->presentationControllerDidAttemptToDismiss(controller);
        return;
    }
    if (delegate) delegate->presentationControllerWillDismiss(controller);
    auto presenter = presenting_.lock();
    // Dismissal goes through the presenter with byUser set. The delegate's did-dismiss follows
    // only when a presenter exists.
    if (!presenter) return;
    presenter->dismissPresentedStack(true, {}, true);
    if (delegate) delegate->presentationControllerDidDismiss(controller);
}

// --- PresentationController ---

ViewController* PresentationController::presentingViewController() const {
    // Resolved through the presented screen's root, so the result is null before presentation and
    // after dismissal.
    return presented_ ? presented_->presentingViewController() : nullptr;
}

QRect PopoverPresentationController::anchorRect(QWidget* window) const {
    QWidget* source = sourceView_;
    QRect rect = sourceRect_;
    // A bar button item that has a widget overrides the source view and rect, and its whole widget
    // becomes the anchor.
    if (auto item = barButtonItem_.lock(); item && item->widget()) {
        source = item->widget();
        rect = QRect();
    }
    if (!source || !window) return {};
    if (rect.isNull()) rect = source->rect();
    // A null rect means the whole source. The anchor is mapped through global coordinates into the
    // window's coordinates, whatever widgets lie between.
    return QRect(window->mapFromGlobal(source->mapToGlobal(rect.topLeft())), rect.size());
}

}  // namespace tickora
