// A stack of screens under one navigation bar, with a toolbar below that shows
// the top screen's toolbar items. Only the top screen is shown, and only it hears
// appearance changes when the stack is on screen.
#pragma once

#include <QStackedWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class NavigationController;

class NavigationControllerDelegate {
  public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController*, ViewController*, bool animated) {
        (void)animated;
    }
    virtual void didShowViewController(NavigationController*, ViewController*, bool animated) {
        (void)animated;
    }
};

class NavigationController : public ViewController {
  public:
    NavigationController() = default;
    explicit NavigationController(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController* controller,
                                                                     bool animated);

    NavigationBar* navigationBar();
    Toolbar* toolbar();
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }
    NavigationControllerDelegate* delegate() const { return delegate_; }

    // The look of the next push or pop (the navigation coordinator's transitions).
    void addTransition(Transition transition);

    // Redraws the bars for the top screen (after its items change).
    void refreshBars();

    void loadView() override;

  protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

  private:
    // Replaces the stack, running the appearance hooks of the old and new top.
    void replaceStack(std::vector<std::shared_ptr<ViewController>> next, bool animated);
    bool isShown() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    QStackedWidget* pages_ = nullptr;
    NavigationBar* bar_ = nullptr;
    Toolbar* toolbar_ = nullptr;
    bool navigationBarHidden_ = false;
    bool toolbarHidden_ = true;
    NavigationControllerDelegate* delegate_ = nullptr;
};

}  // namespace tickora
