// What a screen shows in the navigation bar while it is on top: its title (or a
// title view), the bar button items on each side, and how the back button looks.
// The bar listens for changes, so a screen may change its items at any time.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/Observable.h"

namespace tickora {

class NavigationItem {
  public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);

    // Left items run from the leading edge inwards; right items from the trailing
    // edge inwards, so the first right item is the rightmost.
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    void setLeftBarButtonItem(BarButtonItemPtr item, bool animated = false);
    void setRightBarButtonItem(BarButtonItemPtr item, bool animated = false);
    BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // The title of the back button that leads back to this screen; empty uses "Back".
    const std::string& backButtonTitle() const { return backButtonTitle_; }
    void setBackButtonTitle(std::string title);
    bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool supplement);

    Signal<>& didChange() { return didChange_; }

  private:
    std::string title_;
    QPointer<QWidget> titleView_;
    std::vector<BarButtonItemPtr> left_;
    std::vector<BarButtonItemPtr> right_;
    bool hidesBackButton_ = false;
    bool leftItemsSupplementBackButton_ = false;
    std::string backButtonTitle_;
    Signal<> didChange_;
};

}  // namespace tickora
