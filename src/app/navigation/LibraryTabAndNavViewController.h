// The library side of the main screen: the main navigation controller (the
// library screen at its root; the coordinator pushes onto it and presents from
// it) with the custom tab bar laid over its lowest 50 points. Hiding the bar
// uncovers that area; the bar looks the same on every device.
#pragma once

#include <memory>

#include "platform/NotificationCenter.h"
#include "platform/ui/HostingController.h"
#include "ui/TKStyledCustomViews/StyledBars.h"

namespace tickora {

class LibraryTabView;

class LibraryTabAndNavViewController : public ViewController {
  public:
    explicit LibraryTabAndNavViewController(std::shared_ptr<ViewController> rootViewController);

    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    // What the main screen hands to Coordinator::setupWith.
    const std::shared_ptr<MainNavigationController>& getNavigationController() const {
        return customNavigationController_;
    }
    LibraryTabView* libraryTabView() const { return libraryTabView_; }

    // Asks every container to hide (true) or show the bar.
    static void shouldHideTabBar(bool hide);
    // The bar's hidden flag from the notification's Boolean; anything else is ignored.
    void updateTabBarVisibility(const Value& hidden);

    void loadView() override;
    void viewDidLoad() override;

  private:
    void layoutChildren();

    std::shared_ptr<ViewController> rootViewController_;
    std::shared_ptr<MainNavigationController> customNavigationController_;
    std::shared_ptr<HostingController> tabBarController_;
    LibraryTabView* libraryTabView_ = nullptr;
    ScopedObserver visibilityObserver_;
};

}  // namespace tickora
