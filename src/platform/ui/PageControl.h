// A row of dots, one per page, the current one filled: shows which page of a
// paging view is in sight, and a click left or right of the current dot asks for
// the page before or after it (the action hears the new current page).
#pragma once

#include <QWidget>

#include <functional>

namespace tickora {

class PageControl : public QWidget {
  public:
    static constexpr int kDotDiameter = 7;
    static constexpr int kDotSpacing = 9;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    // Clamped to the pages; repaints only when it changes.
    void setCurrentPage(int page);
    // Runs after a click has changed the current page.
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    QSize sizeHint() const override;
    // Where the dot of `page` is drawn.
    QRect dotRect(int page) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int pages_ = 0;
    int current_ = 0;
    std::function<void()> action_;
};

}  // namespace tickora
