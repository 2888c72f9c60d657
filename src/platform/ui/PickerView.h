// Spinning wheels of rows, one per component, as the platform's picker shows
// them. Rows are virtual: a wheel draws only the few rows in sight and asks its
// delegate for their titles, so a wheel of ten thousand rows costs no more than
// one of ten. A drag turns the wheel, a fling lets it run on, and on release it
// snaps to the nearest row and reports it; the wheel, a click above or below the
// band, and the arrow keys step row by row.
#pragma once

#include <QColor>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/VelocityTracker.h"

#include "platform/ui/ThemedColor.h"

namespace tickora {

class PickerView;

class PickerViewDataSource {
  public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView&) { return 1; }
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
  public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView&, int row, int component) {
        (void)component;
        return std::to_string(row);
    }
    // The wheel came to rest on `row` after the user moved it.
    virtual void didSelectRow(PickerView&, int row, int component) {
        (void)row;
        (void)component;
    }
    // Pixels; a negative answer takes the picker's own.
    virtual double rowHeightForComponent(PickerView&, int) { return -1; }
    virtual double widthForComponent(PickerView&, int) { return -1; }
};

class PickerView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ appearanceTextColor WRITE setAppearanceTextColor)
    Q_PROPERTY(
        QColor selectionBandColor READ appearanceSelectionBandColor WRITE setAppearanceSelectionBandColor)
  public:
    explicit PickerView(QWidget* parent = nullptr);

    // Not owned.
    void setDataSource(PickerViewDataSource* dataSource);
    void setDelegate(PickerViewDelegate* delegate);

    int numberOfComponents() const { return int(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);

    // Turns a wheel to a row without telling the delegate.
    void selectRow(int row, int component, bool animated);
    int selectedRowInComponent(int component) const;
    // The row under the band right now, while the wheel turns.
    int rowUnderSelectionBand(int component) const;

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    QRect rectForComponent(int component) const;

    QColor textColor() const;
    void setTextColor(const QColor& color);
    QColor appearanceTextColor() const { return text_.theme(); }
    void setAppearanceTextColor(const QColor& color);
    QColor selectionBandColor() const;
    void setSelectionBandColor(const QColor& color);
    QColor appearanceSelectionBandColor() const { return band_.theme(); }
    void setAppearanceSelectionBandColor(const QColor& color);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Wheel {
        int rows = 0;
        double position = 0;  // in rows; the row at the band is its rounding
        int selected = 0;
        Animation animation;
    };
    double rowHeightFor(int component) const;
    int componentAt(QPoint point) const;
    void settle(int component, int row, bool animated, bool notify);
    void setPosition(int component, double position);

    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<Wheel> wheels_;
    double rowHeight_ = 32;
    int dragComponent_ = -1;
    double dragStartPosition_ = 0;
    QPointF pressPoint_;
    bool moved_ = false;
    VelocityTracker velocity_;
    ThemedColor text_;
    ThemedColor band_;
    int focusedComponent_ = 0;
};

}  // namespace tickora
