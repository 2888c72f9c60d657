// The bar above a navigation stack (or standing alone): a back button, the top
// screen's left items, its title in the middle and its right items, drawn from a
// NavigationItem and redrawn when that item changes.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

namespace tickora {

class NavigationBar : public QWidget {
    Q_OBJECT
  public:
    explicit NavigationBar(QWidget* parent = nullptr);

    // Shows `item`; a non-empty back title adds a back button that calls onBack.
    void setItem(NavigationItem* item, std::string backTitle = {}, std::function<void()> onBack = {});
    NavigationItem* topItem() const { return item_; }

    QLabel* titleLabel() const { return title_; }
    Button* backButton() const { return back_; }

    static constexpr int kHeight = 50;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void placeTitle();

    NavigationItem* item_ = nullptr;
    Cancellable observation_;
    std::string backTitle_;
    std::function<void()> onBack_;
    QWidget* leftBox_;
    QWidget* rightBox_;
    QLabel* title_;
    QWidget* titleView_ = nullptr;
    Button* back_;
};

}  // namespace tickora
