// One practice chart, painted: the plot area with hour grid lines, the bars of
// the chart's x range, the marker line through the tapped bar, the bar names
// standing vertical under their bars, the y axis in hours, the title, and the
// tap label at the top of the plot. Every number comes from ChartModel; the
// view only draws and reports taps and drags.
#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QWidget>

#include "practice/log/ChartModel.h"

namespace tickora {

class PracticeChartView : public QWidget {
  public:
    PracticeChartView(ChartModel& model, int chart, QColor color, QWidget* parent = nullptr);

    int chart() const { return chart_; }
    QColor color() const { return color_; }
    // The plot area inside the view (bars are drawn inside it).
    QRect plotRect() const;
    // The bar under a point of the view, if the point is over the plot.
    std::optional<std::int64_t> barAtPoint(QPoint point) const;
    // The tap label shown now (text and where it was drawn), if any.
    void setTapLabel(std::optional<ChartModel::TapLabel> label);
    const std::optional<ChartModel::TapLabel>& tapLabel() const { return tapLabel_; }
    // Where the tap label is drawn; empty without one.
    QRect tapLabelRect() const;
    // The bars' vertical scale while they grow in after a redraw (0 to 1).
    void setGrowScale(double scale);

    // A tap on a bar, and a horizontal drag of `dx` pixels (ended on release).
    std::function<void(std::int64_t bar)> onTapBar;
    std::function<void(double dx, bool ended)> onHorizontalDrag;
    // A mostly vertical drag: the list of charts scrolls by `dy`.
    std::function<void(int dy)> onVerticalDrag;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class DragMode { None, Undecided, Horizontal, Vertical };
    double xForBarPosition(double position, const QRect& plot) const;
    QFont tapLabelFont() const;

    ChartModel& model_;
    int chart_;
    QColor color_;
    double growScale_ = 1;
    std::optional<ChartModel::TapLabel> tapLabel_;
    DragMode drag_ = DragMode::None;
    QPoint pressPoint_, lastPoint_;
};

}  // namespace tickora
