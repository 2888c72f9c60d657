/*
 * Builds the library container that lays the main navigation controller over its whole view and
 * the tab bar over its bottom strip. The container's view is a TabContainerView, which reruns
 * layoutChildren on every resize. viewDidLoad adds the navigation first and the bar second, then
 * raises the bar so it draws on top. Showing and hiding the bar goes through the
 * kToggleTabBarVisibility notification, which every instance observes from viewDidLoad on, so one
 * post reaches each of them.
 */
#include "app/navigation/LibraryTabAndNavViewController.h"

#include <QEvent>

#include "app/navigation/LibraryTabView.h"
#include "app/shell/NavigationNotifications.h"
#include "app/shell/TKLayout.h"

namespace tickora {

namespace {

// Lays the navigation over the whole view and the bar over its lowest strip.
class TabContainerView : public QWidget {
  public:
    explicit TabContainerView(std::function<void()> relayout) : relayout_(std::move(relayout)) {}

  protected:
    // Each resize reruns the owner's layout, so both children track the container's size.
    void resizeEvent(QResizeEvent*) override { relayout_(); }

  private:
    std::function<void()> relayout_;
};

}  // namespace

LibraryTabAndNavViewController::LibraryTabAndNavViewController(
    std::shared_ptr<ViewController> rootViewController)
    : rootViewController_(std::move(rootViewController)),
      customNavigationController_(std::make_shared<MainNavigationController>(rootViewController_)) {}

void LibraryTabAndNavViewController::loadView() {
    // The lambda captures the controller as a raw pointer.
    auto* container = new TabContainerView([this] { layoutChildren(); });
    container->setObjectName("libraryTabAndNav");
    setView(container);
}

void LibraryTabAndNavViewController::viewDidLoad() {
    addChild(customNavigationController_);

    libraryTabView_ = new LibraryTabView(TabBarViewModel::shared());
    tabBarController_ = std::make_shared<HostingController>(libraryTabView_);
    addChild(tabBarController_);
    tabBarController_->view()->setObjectName("libraryTabBar");
    // The navigation was added first, so without raising it the bar would sit below the
    // navigation's view.
    tabBarController_->view()->raise();
    layoutChildren();

    visibilityObserver_ = observe(navigation::kToggleTabBarVisibility,
                                  [this](const Notification& n) { updateTabBarVisibility(n.userInfo); });
}

void LibraryTabAndNavViewController::layoutChildren() {
    QWidget* host = view();
    const QRect area = host->rect();
    customNavigationController_->view()->setGeometry(area);
    // Before viewDidLoad has made the bar, only the navigation is placed.
    if (tabBarController_ && tabBarController_->isViewLoaded()) {
        const int height = static_cast<int>(TKLayout::tabBarHeight);
        // The bar is pinned to the bottom edge; with a bar height of 50 and a view 400 high, it
        // spans y 350 to 399 at the full width.
        tabBarController_->view()->setGeometry(0, area.height() - height, area.width(), height);
    }
}

void LibraryTabAndNavViewController::shouldHideTabBar(bool hide) {
    // Static, and it only posts the Boolean as the notification's user info, so every observing
    // container applies it, including this one.
    NotificationCenter::defaultCenter().post(navigation::kToggleTabBarVisibility, nullptr, Value(hide));
}

void LibraryTabAndNavViewController::updateTabBarVisibility(const Value& hidden) {
    // A non-Boolean user info, or a bar not made yet, leaves the bar as it is.
    if (!hidden.isBool() || !tabBarController_) return;
    tabBarController_->view()->setHidden(hidden.toBool());
}

}  // namespace tickora
