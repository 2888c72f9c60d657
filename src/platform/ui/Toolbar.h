// The bar below a navigation stack: the top screen's toolbar items in a row, with
// flexible spaces sharing what is left.
#pragma once

#include <QWidget>

#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace tickora {

class Toolbar : public QWidget {
  public:
    explicit Toolbar(QWidget* parent = nullptr);
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    const std::vector<BarButtonItemPtr>& items() const { return items_; }

    static constexpr int kHeight = 46;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<BarButtonItemPtr> items_;
};

}  // namespace tickora
