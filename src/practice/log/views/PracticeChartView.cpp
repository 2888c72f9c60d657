// Painting one practice chart and reading its taps and drags.
#include "practice/log/views/PracticeChartView.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tickora {
namespace {

const QColor kGraphFill = QColor::fromRgbF(0.11f, 0.11f, 0.13f);
const QColor kPlotFill = QColor::fromRgbF(0.22f, 0.23f, 0.25f);
const QColor kGridColour = QColor::fromRgbF(0.4f, 0.4f, 0.4f, 0.3f);
constexpr int kLeftPadding = 20 + 44;  // graph padding and the y axis' labels
constexpr int kTopPadding = 40 + 10;   // room for the title
constexpr int kRightPadding = 10;
constexpr int kBottomPadding = 70;  // the vertical bar names and the x-axis title
constexpr double kHour = 3600;
constexpr int kDragSlop = 6;

}  // namespace

PracticeChartView::PracticeChartView(ChartModel& model, int chart, QColor color, QWidget* parent)
    : QWidget(parent), model_(model), chart_(chart), color_(color) {
    setObjectName(QString("chart%1").arg(chart));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(320);
}

QRect PracticeChartView::plotRect() const {
    return QRect(kLeftPadding, kTopPadding, std::max(0, width() - kLeftPadding - kRightPadding),
                 std::max(0, height() - kTopPadding - kBottomPadding));
}

double PracticeChartView::xForBarPosition(double position, const QRect& plot) const {
    return plot.left() + model_.pixelXLocationForBarIndex(chart_, position, plot.width());
}

std::optional<std::int64_t> PracticeChartView::barAtPoint(QPoint point) const {
    const QRect plot = plotRect();
    if (!plot.contains(point)) return std::nullopt;
    const double index = model_.barIndexAtXViewLocation(chart_, point.x() - plot.left(), plot.width());
    if (index < 0) return std::nullopt;
    return std::int64_t(std::floor(index));
}

void PracticeChartView::setTapLabel(std::optional<ChartModel::TapLabel> label) {
    tapLabel_ = std::move(label);
    update();
}

void PracticeChartView::setGrowScale(double scale) {
    growScale_ = std::clamp(scale, 0.0, 1.0);
    update(plotRect());
}

void PracticeChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGraphFill);
    const QRect plot = plotRect();
    painter.fillRect(plot, kPlotFill);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Title, in the chart's colour.
    QFont titleFont("Helvetica");
    titleFont.setBold(true);
    titleFont.setPointSizeF(15);
    painter.setFont(titleFont);
    painter.setPen(color_);
    painter.drawText(QRect(0, 8, width(), 24), Qt::AlignCenter, ChartModel::chartTitle(chart_));

    const ChartModel::Range x = model_.xRange(chart_);
    const ChartModel::Range y = model_.yRange(chart_);
    const auto yFor = [&](double seconds) {
        return y.length > 0 ? plot.bottom() - seconds / y.length * plot.height() : double(plot.bottom());
    };

    // Hour grid lines and their labels on the pinned y axis.
    QFont small("Helvetica");
    small.setPointSizeF(10);
    painter.setFont(small);
    if (y.length > 0) {
        const double step = y.length / kHour > 12 ? std::ceil(y.length / kHour / 5) * kHour : kHour;
        QPen grid(kGridColour, 1, Qt::CustomDashLine);
        grid.setDashPattern({3, 4});
        for (double seconds = step; seconds <= y.length; seconds += step) {
            const int py = int(std::lround(yFor(seconds)));
            painter.setPen(grid);
            painter.drawLine(plot.left(), py, plot.right(), py);
            painter.setPen(Qt::lightGray);
            painter.drawText(QRect(0, py - 8, kLeftPadding - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                             QString("%1h").arg(seconds / kHour));
        }
    }

    // Bars: each 0.9 wide, centred on k + 0.5, grown from the axis.
    painter.save();
    painter.setClipRect(plot);
    const auto& bars = model_.bars(chart_);
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(std::floor(x.location)));
    const std::int64_t last =
        std::min<std::int64_t>(std::int64_t(bars.size()), std::int64_t(std::ceil(x.location + x.length)));
    for (std::int64_t i = first; i < last; ++i) {
        const double seconds = double(bars[std::size_t(i)].totalSeconds) * growScale_;
        if (seconds <= 0) continue;
        const double left = xForBarPosition(double(i) + 0.05, plot);
        const double right = xForBarPosition(double(i) + 0.95, plot);
        const QRectF bar(left, yFor(seconds), right - left, plot.bottom() - yFor(seconds));
        QPainterPath path;
        const double radius = std::min({10.0, bar.width() / 2, bar.height() / 2});
        path.addRoundedRect(bar, radius, radius);
        painter.fillPath(path, color_);
        painter.setPen(QPen(Qt::lightGray, 0.1));
        painter.drawPath(path);
    }
    // The marker: a line through the middle of the tapped bar.
    const std::int64_t tapped = model_.tappedIndex(chart_);
    if (tapped >= 0 && tapped < std::int64_t(bars.size())) {
        painter.setPen(QPen(color_, 1));
        const int mx = int(std::lround(xForBarPosition(double(tapped) + 0.5, plot)));
        painter.drawLine(mx, plot.top(), mx, plot.bottom());
    }
    painter.restore();

    // Bar names, standing vertical under their bars.
    painter.setPen(Qt::lightGray);
    QFont labelFont("Helvetica");
    labelFont.setPointSizeF(9);
    painter.setFont(labelFont);
    for (std::int64_t i = first; i < last; ++i) {
        if (!model_.labelShownForBar(chart_, i)) continue;
        const double cx = xForBarPosition(double(i) + 0.5, plot);
        if (cx < plot.left() || cx > plot.right()) continue;
        painter.save();
        painter.translate(cx, plot.bottom() + 4);
        painter.rotate(90);
        painter.drawText(QRectF(0, -7, kBottomPadding - 22, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(bars[std::size_t(i)].label));
        painter.restore();
    }

    // Axes and their titles.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    QFont axisFont("Helvetica");
    axisFont.setBold(true);
    axisFont.setPointSizeF(12);
    painter.setFont(axisFont);
    painter.drawText(QRect(plot.left(), height() - 18, plot.width(), 16), Qt::AlignCenter,
                     ChartModel::xAxisTitle(chart_));
    painter.save();
    painter.translate(12, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-40, -8, 80, 16), Qt::AlignCenter, "Time");
    painter.restore();

    // The tap label at the top of the plot, in the chart's colour.
    const QRect labelRect = tapLabelRect();
    if (!labelRect.isEmpty()) {
        painter.setFont(tapLabelFont());
        painter.fillRect(labelRect, color_);
        painter.setPen(QPen(Qt::lightGray, 1));
        painter.drawRect(labelRect);
        const QRect inner = labelRect.adjusted(2, 0, -2, 0);
        painter.setPen(Qt::black);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(tapLabel_->label));
        painter.setPen(Qt::white);
        painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(tapLabel_->value));
    }
}

QFont PracticeChartView::tapLabelFont() const {
    QFont tapFont = font();
    tapFont.setPointSizeF(12);
    return tapFont;
}

QRect PracticeChartView::tapLabelRect() const {
    const std::int64_t tapped = model_.tappedIndex(chart_);
    if (!tapLabel_ || tapped < 0) return {};
    const QRect plot = plotRect();
    const QFontMetrics metrics(tapLabelFont());
    const int textWidth =
        metrics.horizontalAdvance(QString::fromStdString(tapLabel_->label + " " + tapLabel_->value));
    const double half = textWidth / 2.0 + 2;
    const double anchor = model_.tapLabelAnchorX(chart_, tapped, half, plot.width());
    const int cx = int(std::lround(xForBarPosition(anchor, plot)));
    return QRect(cx - int(half), plot.top() + 2, int(2 * half), metrics.height() + 4);
}

void PracticeChartView::mousePressEvent(QMouseEvent* event) {
    pressPoint_ = lastPoint_ = event->position().toPoint();
    drag_ = DragMode::Undecided;
}

void PracticeChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (drag_ == DragMode::Undecided && (point - pressPoint_).manhattanLength() > kDragSlop) {
        const QPoint moved = point - pressPoint_;
        // A mostly vertical drag scrolls the list; a mostly horizontal one moves a zoomed chart.
        if (std::abs(moved.y()) > std::abs(moved.x()))
            drag_ = DragMode::Vertical;
        else
            drag_ = model_.zoomedInForChart(chart_) ? DragMode::Horizontal : DragMode::None;
    }
    if (drag_ == DragMode::Horizontal && onHorizontalDrag)
        onHorizontalDrag(point.x() - lastPoint_.x(), false);
    if (drag_ == DragMode::Vertical && onVerticalDrag) onVerticalDrag(point.y() - lastPoint_.y());
    lastPoint_ = point;
}

void PracticeChartView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (drag_ == DragMode::Horizontal && onHorizontalDrag) onHorizontalDrag(point.x() - lastPoint_.x(), true);
    if (drag_ == DragMode::Undecided && onTapBar)
        if (auto bar = barAtPoint(point)) onTapBar(*bar);
    drag_ = DragMode::None;
}

}  // namespace tickora
