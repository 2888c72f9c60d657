/*
 * Keeps a stack of child screens, shows only the top one in a QStackedWidget and keeps the
 * navigation bar and toolbar drawn from that top screen. Every push, pop and set goes through
 * replaceStack, which brackets the swap with the delegate's will and did calls and the old and new
 * tops' appearance transitions, adopts new children, syncs the pages, detaches the views of
 * screens that left, and refreshes the bars. The stack may be changed before the view exists;
 * loadView then adds every stacked view and shows the top one.
 */
#include "platform/ui/NavigationController.h"

#include <QVBoxLayout>

#include <algorithm>

namespace tickora {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    // A null root leaves the stack empty.
    if (root) replaceStack({std::move(root)}, false);
}

void NavigationController::loadView() {
    auto* view = new QWidget();
    view->setObjectName("navigationController");
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new NavigationBar(view);
    pages_ = new QStackedWidget(view);
    toolbar_ = new Toolbar(view);
    layout->addWidget(bar_);
    layout->addWidget(pages_, 1);
    layout->addWidget(toolbar_);
    // Hidden flags set before the view loaded take effect here.
    bar_->setVisible(!navigationBarHidden_);
    toolbar_->setVisible(!toolbarHidden_);
    setView(view);
    // Each screen gets its host before its view is asked for, and all are added so that later pops
    // can switch pages without adding them again.
    for (auto& vc : stack_) {
        vc->setViewHost(pages_);
        pages_->addWidget(vc->view());
    }
    if (!stack_.empty()) pages_->setCurrentWidget(stack_.back()->view());
    refreshBars();
}

NavigationBar* NavigationController::navigationBar() {
    // view() is called first so that, once loadView has run, bar_ is set before it is returned;
    // the same holds for toolbar().
    view();
    return bar_;
}

Toolbar* NavigationController::toolbar() {
    view();
    return toolbar_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    // Only the top screen is passed appearance changes; screens lower in the stack hear none.
    if (stack_.empty()) return {};
    return {stack_.back()};
}

bool NavigationController::isShown() const {
    // A stack that is still appearing counts as shown, so a change during that time still runs the
    // appearance hooks.
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> next, bool animated) {
    auto oldTop = topViewController();
    auto newTop = next.empty() ? nullptr : next.back();
    // The hooks run only when the stack is on screen and the top actually changes; setting a stack
    // with the same top runs none of them.
    const bool shown = isShown() && oldTop != newTop;
    // A copy of the old stack is kept so that the screens that left can be found after stack_ is
    // replaced.
    auto old = stack_;

    if (newTop && delegate_) delegate_->willShowViewController(this, newTop.get(), animated);
    if (shown && oldTop) oldTop->beginAppearanceTransition(false, animated);

    for (auto& vc : next) {
        // Screens already contained, such as those kept by a push or pop, are not added again.
        if (vc->parentViewController() != this) addChildViewController(vc);
    }
    stack_ = std::move(next);
    if (shown && newTop) newTop->beginAppearanceTransition(true, animated);

    // Before loadView pages_ is null and nothing is added here; loadView adds the views later.
    if (pages_) {
        for (auto& vc : stack_) {
            if (pages_->indexOf(vc->view()) < 0) pages_->addWidget(vc->view());
        }
        if (newTop) pages_->setCurrentWidget(newTop->view());
    }
    // Screens that left the stack leave the containment too.
    for (auto& vc : old) {
        if (std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) continue;
        if (pages_ && vc->isViewLoaded()) {
            pages_->removeWidget(vc->view());
            // Unparenting takes the view out of the stacked widget's ownership, so it no longer
            // sits in the page stack's widget tree.
            vc->view()->setParent(nullptr);
        }
    }
    refreshBars();

    // The old top finishes disappearing before the screens that left are removed from the
    // containment, and the new top finishes appearing only after that.
    if (shown && oldTop) oldTop->endAppearanceTransition();
    for (auto& vc : old) {
        if (std::find(stack_.begin(), stack_.end(), vc) == stack_.end()) vc->removeFromParentViewController();
    }
    if (shown && newTop) newTop->endAppearanceTransition();
    if (newTop && delegate_) delegate_->didShowViewController(this, newTop.get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    replaceStack(std::move(controllers), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    // A null screen, or one already on the stack, is ignored, so a screen can appear only once in
    // the stack.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    auto next = stack_;
    next.push_back(std::move(controller));
    replaceStack(std::move(next), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped: with one screen or none this returns null and changes nothing.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    auto next = stack_;
    next.pop_back();
    replaceStack(std::move(next), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    if (stack_.size() < 2) return {};
    return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    ViewController* controller, bool animated) {
    auto it =
        std::find_if(stack_.begin(), stack_.end(), [&](const auto& vc) { return vc.get() == controller; });
    // A screen not on the stack, or already on top, pops nothing; with stack [A, B, C], popping to
    // B returns [C] and leaves [A, B].
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    replaceStack(std::vector<std::shared_ptr<ViewController>>(stack_.begin(), it + 1), animated);
    return popped;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    navigationBarHidden_ = hidden;
    if (bar_) bar_->setVisible(!hidden);
}

void NavigationController::setToolbarHidden(bool hidden, bool) {
    toolbarHidden_ = hidden;
    if (toolbar_) toolbar_->setVisible(!hidden);
}

void NavigationController::addTransition(Transition transition) {
    // Before the view is loaded this has no effect.
    if (pages_) tickora::addTransition(pages_, transition);
}

void NavigationController::refreshBars() {
    // Before loadView there are no bars to refresh.
    if (!bar_) return;
    auto top = topViewController();
    if (!top) {
        bar_->setItem(nullptr);
        toolbar_->setItems({});
        return;
    }
    std::string backTitle;
    // The back title comes from the screen below the top: its back button title, else its title,
    // else "Back"; a lone root gets an empty title and so no back button.
    if (stack_.size() >= 2) {
        const auto& previous = stack_[stack_.size() - 2];
        backTitle = previous->navigationItem().backButtonTitle();
        if (backTitle.empty()) backTitle = previous->navigationItem().title();
        if (backTitle.empty()) backTitle = "Back";
    }
    // The bar holds only a weak pointer, so its callback does not keep the controller alive and
    // does nothing once the controller is gone; the cast holds because this is a
    // NavigationController.
    std::weak_ptr<ViewController> weak = weak_from_this();
    bar_->setItem(&top->navigationItem(), backTitle, [weak] {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
            self->popViewControllerAnimated(true);
    });
    toolbar_->setItems(top->toolbarItems());
}

}  // namespace tickora
