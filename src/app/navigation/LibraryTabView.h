// The custom tab bar drawn under the library: one IconTextView per tab of the
// shared TabBarViewModel, in equal shares of the width. A tab shows a thin line
// over its symbol and its colour when selected, gray otherwise; the menu tab
// carries the inbox's unread count in a red badge.
#pragma once

#include <QAbstractButton>

#include <memory>
#include <vector>

#include "app/shell/TabBarViewModel.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class LongPressGestureRecognizer;

// One tab: its symbol, its label and, from 1 on, its badge.
class IconTextView : public QAbstractButton {
  public:
    static constexpr int kLineWidth = 40;
    static constexpr int kSymbolHeight = 20;
    static constexpr int kBadgeSize = 15;

    IconTextView(TickoraPage page, QWidget* parent = nullptr);

    TickoraPage page() const { return page_; }
    void update(bool isSelected, std::int64_t unreadCount);
    bool isSelectedTab() const { return selected_; }
    std::int64_t unreadCount() const { return unreadCount_; }
    // Where the badge is drawn; null when there is none.
    QRect badgeRect() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect symbolRect() const;

    TickoraPage page_;
    bool selected_ = false;
    std::int64_t unreadCount_ = 0;
};

class LibraryTabView : public DeclarativeView {
  public:
    explicit LibraryTabView(TabBarViewModel& model, QWidget* parent = nullptr);

    const std::vector<IconTextView*>& tabs() const { return tabs_; }
    IconTextView* tabFor(TickoraPage page) const;

  protected:
    void refresh() override;

  private:
    void rebuildTabs();

    TabBarViewModel& model_;
    std::vector<IconTextView*> tabs_;
    std::vector<TickoraPage> shownPages_;
};

// The bar as a screen, for the older screens' class methods.
class LibraryTabViewInterface {
  public:
    static std::shared_ptr<HostingController> makeViewController();
    static void selectTab(TickoraPage page) { TabBarViewModel::shared().selectTab(page); }
    static void loadTab(TickoraPage page) { TabBarViewModel::shared().loadTab(page); }
};

}  // namespace tickora
