// The bar above a filtered list: "Filtered by:" over the active filter items,
// a filter button that reopens the label picker and a close button that clears
// the filter. Long lists of items are cut to three and a count.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

namespace tickora {

class Button;

class FilterViewDelegate {
  public:
    virtual ~FilterViewDelegate() = default;
    virtual void filterButtonTapped() = 0;
    virtual void filterCloseButtonTapped() = 0;
};

class FilterView : public QWidget {
  public:
    explicit FilterView(QWidget* parent = nullptr);
    void setDelegate(FilterViewDelegate* delegate) { delegate_ = delegate; }
    void configureWithFilterItems(const std::vector<std::string>& items);
    // "a, b, c" for fewer than four, "a, b, c + 2 others" from four on.
    static std::string filterItemsText(const std::vector<std::string>& items);

    QLabel* filterItemsLabel() const { return filterItemsLabel_; }
    Button* filterButton() const { return filterButton_; }
    Button* closeButton() const { return closeButton_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    FilterViewDelegate* delegate_ = nullptr;
    Button* filterButton_;
    Button* closeButton_;
    QLabel* filteredByLabel_;
    QLabel* filterItemsLabel_;
};

}  // namespace tickora
