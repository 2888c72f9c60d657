// The statistics total's row: geometry, tint, ring and first-use tip.
#include "practice/log/views/PLSummaryTableViewCell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/DispatchQueue.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Color.h"
#include "practice/log/LogStatisticsModel.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/helpers/views/LabelFontSearch.h"

namespace tickora {
namespace {

// The percentage's size when the ring has room, and the least it shrinks to.
constexpr double kProgressLabelPointSize = 11;
constexpr double kProgressLabelMinimumPointSize = 6;

// The tinted background: a vertical gradient from the lighter top to the base.
class SummaryTintView : public QWidget {
  public:
    using QWidget::QWidget;
    // Grey until setCellColor replaces it; the constructor sets it straight away.
    QColor base = QColor(128, 128, 128);

  protected:
    // Fills a rounded rectangle with corner radius 6, so the tint has soft corners. The top colour
    // is derived from base on every paint, so changing base changes both ends of the gradient.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, PLSummaryTableViewCell::outsideColorForColor(base));
        gradient.setColorAt(1, base);
        QPainterPath path;
        path.addRoundedRect(rect(), 6, 6);
        painter.fillPath(path, gradient);
    }
};

// Every label made here has white text on a transparent background, so the tint behind it shows
// through. The size is an int, so fractional sizes are cut off here.
QLabel* makeLabel(QWidget* parent, int pointSize, bool bold) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet("color: white; background: transparent;");
    return label;
}

// These flat, borderless buttons are laid over labels in layoutRow, so a tap on the text reaches
// them while the label stays visible.
QPushButton* makeTransparentButton(QWidget* parent) {
    auto* button = new QPushButton(QString(), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("background: transparent; border: none;");
    return button;
}

}  // namespace

// UIColor's channels are narrowed to float before QColor::fromRgbF builds the colour.
QColor PLSummaryTableViewCell::qColor(const UIColor& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

// Converts to the model's colour form, lets the model derive the lighter shade, then converts
// back; the colour rule itself lives only in PLSummaryCellModel.
QColor PLSummaryTableViewCell::outsideColorForColor(const QColor& color) {
    return qColor(PLSummaryCellModel::outsideColorForColor(
        {color.redF(), color.greenF(), color.blueF(), color.alphaF()}));
}

// Builds the row as nested widgets: the tint sits on the content view, the labels and the ring's
// square sit on the tint, and the ring and its percentage sit inside the square. The texts stay
// blank until updateData fills them.
PLSummaryTableViewCell::PLSummaryTableViewCell(QWidget* parent)
    : TableViewCell(CellStyle::Default, "PLSummaryTableCell", parent) {
    setSelectionStyle(SelectionStyle::None);
    setMinimumHeight(kRowHeight);
    QWidget* content = contentView();
    bgView_ = new SummaryTintView(content);
    mainLabel_ = makeLabel(bgView_, 13, true);
    timeCurrent_ = makeLabel(bgView_, 22, true);
    goalLabel_ = makeLabel(bgView_, 12, false);
    averageTimeCurrent_ = makeLabel(bgView_, 11, false);
    // Hidden from the start; layoutRow still gives it goalLabel_'s frame, so showing it would put
    // it in the same place.
    averageTimeCurrent_->hide();
    extraInfoLabel_ = makeLabel(bgView_, 11, false);
    progressBG_ = new QWidget(bgView_);
    progressBG_->setStyleSheet("background: rgba(255, 255, 255, 40); border-radius: 6px;");
    progressView_ = new CircularProgressView(Binding<float>([this] { return ringFraction_; }, [](const float&) {}),
                                             qColor(PLSummaryCellModel::kRingColor), progressBG_);
    // int() turns the 11-point constant into an int for makeLabel; fitProgressLabel later shrinks
    // the font when the text is long.
    progressLabel_ = makeLabel(progressBG_, int(kProgressLabelPointSize), true);
    progressLabel_->setAlignment(Qt::AlignCenter);
    mainFilterButton_ = makeTransparentButton(bgView_);
    previousFilterButton_ = makeTransparentButton(bgView_);
    QObject::connect(mainFilterButton_, &QPushButton::clicked, this, [this] { mainFilterButtonTouched(); });
    QObject::connect(previousFilterButton_, &QPushButton::clicked, this, [this] { previousFilterButtonTouched(); });
    // Applies the model's starting setting. This calls layoutRow before the cell has its real
    // size; the std::max guards in layoutRow keep sizes from going negative.
    setHideProgressCircle(model_.hideProgressCircle);
    setCellColor(Color::named(LogStatisticsModel::kColorPrevious));
}

// The model computes its strings first and the labels then copy them. An empty cellColor keeps the
// current tint rather than clearing it.
void PLSummaryTableViewCell::updateData() {
    model_.updateData();
    mainLabel_->setText(QString::fromStdString(model_.mainLabel));
    timeCurrent_->setText(QString::fromStdString(model_.timeCurrent));
    goalLabel_->setText(QString::fromStdString(model_.goalLabel));
    averageTimeCurrent_->setText(QString::fromStdString(model_.averageTimeCurrent));
    extraInfoLabel_->setText(QString::fromStdString(model_.extraInfo));
    previousFilterButton_->setEnabled(model_.previousFilterButtonEnabled);
    setHideProgressCircle(model_.hideProgressCircle);
    if (!model_.cellColor.empty()) setCellColor(Color::named(model_.cellColor));
    layoutRow();
}

// Both pending timers are cancelled first, so a second call never lets an older value or hint land
// after a newer one. The value is captured now, so later model changes do not alter this fill. The
// QPointer makes a callback do nothing once the cell is gone.
void PLSummaryTableViewCell::updateValue() {
    valueToken_.cancel();
    hintToken_.cancel();
    const float value = model_.percentageComplete;
    QPointer<PLSummaryTableViewCell> self(this);
    valueToken_ = asyncAfterCancellable(DispatchQueue::main(), kValueDelay, [self, value] {
        if (self) self->updateValueTo(value);
    });
    // Only rows whose model asks for it get the first-use bubble; showToolTipWithText still checks
    // its own conditions when the timer fires.
    if (model_.wantsTapHint())
        hintToken_ = asyncAfterCancellable(DispatchQueue::main(), kHintDelay, [self] {
            if (self) self->showTapHint();
        });
}

// Example: a value of 250 (inside the 0…500 range) fills the ring fully, because min(250, 100) /
// 100 = 1, and the label reads "250%" plus the model's suffix. int() cuts 55.7 down to "55%".
void PLSummaryTableViewCell::updateValueTo(float value) {
    ringValue_ = PLSummaryCellModel::clampedRingValue(value);
    // The ring starts from empty each time, then fills to the value; a full
    // circle stands for 100 % and anything beyond it reads from the label.
    ringFraction_ = 0;
    // Paints the empty ring now; the fill follows 0.1 s later, so the ring is seen to grow.
    progressView_->refreshNow();
    // Drops a fill still pending from an earlier call, so only the latest fraction is drawn.
    ringToken_.cancel();
    QPointer<PLSummaryTableViewCell> self(this);
    const float fraction = std::min(ringValue_, 100.0f) / 100.0f;
    ringToken_ = asyncAfterCancellable(DispatchQueue::main(), 0.1, [self, fraction] {
        if (!self) return;
        self->ringFraction_ = fraction;
        self->progressView_->refreshNow();
    });
    updateProgressColor(qColor(model_.ringColor()));
    progressLabel_->setText(QString::number(int(ringValue_)) + "%" + QString::fromStdString(model_.progressLabel()));
    fitProgressLabel();
}

// Example, assuming a line width of 6 on a 60×60 view: the hole radius is (60 − 6) / 2 − 3 = 24,
// and the square's side is 24·√2 ≈ 33.9, centred on the view. A view too small for the stroke
// gives radius 0 and an empty square.
QRectF PLSummaryTableViewCell::ringInterior() const {
    // The ring's stroke is centred on a circle inset by half the stroke from the
    // view's shorter side; the hole ends at the stroke's inner edge.
    const QRectF view(progressView_->rect());
    const double holeRadius =
        std::max(0.0, (std::min(view.width(), view.height()) - CircularProgressView::kLineWidth) / 2 -
                          CircularProgressView::kLineWidth / 2);
    // A square inscribed in a circle of radius r has side r·√2.
    const double side = holeRadius * std::sqrt(2.0);
    return QRectF(view.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// A long percentage ("404%" with its tick below) would run over the ring at
// the label's usual size; it takes the largest size that fits the hole.
void PLSummaryTableViewCell::fitProgressLabel() {
    // The label is a child of progressBG_, as the ring is, so the interior is shifted by the
    // ring's position into that parent's coordinates. Intersecting with the ring's frame keeps the
    // rounded rectangle from spilling past the ring.
    const QRectF interior = ringInterior().translated(progressView_->pos());
    progressLabel_->setGeometry(interior.toAlignedRect() & progressView_->geometry());
    // Picks the largest size from 6 to 11 points that fits the text into the hole.
    progressLabel_->setFont(LabelFontSearch::fittedFont(progressLabel_->font(), progressLabel_->text(),
                                                        interior.size(), kProgressLabelMinimumPointSize,
                                                        kProgressLabelPointSize));
}

// The percentage's text takes the ring's colour, so the two always match.
void PLSummaryTableViewCell::updateProgressColor(const QColor& color) {
    progressView_->setProgressColor(color);
    progressLabel_->setStyleSheet(QString("color: %1; background: transparent;").arg(color.name()));
}

// The flag is stored in the model so that layoutRow and the next updateData see it. Relaying out
// moves the ring's square out past the edge and gives the text its full width.
void PLSummaryTableViewCell::setHideProgressCircle(bool hide) {
    model_.hideProgressCircle = hide;
    progressBG_->setHidden(hide);
    progressView_->setHidden(hide);
    layoutRow();
}

// bgView_ is created as a SummaryTintView in the constructor, and this cast relies on that.
// update() schedules a repaint with the new base.
void PLSummaryTableViewCell::setCellColor(const QColor& color) {
    static_cast<SummaryTintView*>(bgView_)->base = color;
    bgView_->update();
}

// Setting kMainLabelHintKey stops the tap hint for good, because showToolTipWithText returns early
// once that key is true.
void PLSummaryTableViewCell::mainFilterButtonTouched() {
    if (delegate) delegate->filterButtonTappedForCell(model_.goalCellPeriod, false);
    UserDefaults::standardUserDefaults().setBool(true, PLSummaryCellModel::kMainLabelHintKey);
}

// Records kGoalLabelHintKey; in this file showTapHint checks only the main key.
void PLSummaryTableViewCell::previousFilterButtonTouched() {
    if (delegate) delegate->filterButtonTappedForCell(model_.goalCellPeriod, true);
    UserDefaults::standardUserDefaults().setBool(true, PLSummaryCellModel::kGoalLabelHintKey);
}

// The bubble points at the time label and closes by itself after 5 s.
void PLSummaryTableViewCell::showTapHint() {
    showToolTipWithText(PLSummaryCellModel::kTapHint, timeCurrent_, PLSummaryCellModel::kMainLabelHintKey, 5.0);
}

// Returns without showing anything when the key is already set or a bubble is already up. It also
// returns when there is no window or the cell is not visible, for example after the row scrolled
// away during the hint delay.
void PLSummaryTableViewCell::showToolTipWithText(const std::string& text, QWidget* fromView, const char* ifKeyNotSet,
                                                 double dismissAfter) {
    if (UserDefaults::standardUserDefaults().boolForKey(ifKeyNotSet)) return;
    if (tooltip_) return;
    QWidget* container = window();
    if (!container || !isVisible()) return;
    tooltip_ = new MyPopTipView(text, container);
    tooltip_->setDelegate(this);
    tooltip_->setDismissTapAnywhere(true);
    tooltip_->presentPointingAtView(fromView, container, true);
    tooltip_->autoDismissAnimated(true, dismissAfter);
}

// Clearing the pointer lets a later call show a new bubble.
void PLSummaryTableViewCell::popTipViewWasDismissedByUser(MyPopTipView*) { tooltip_ = nullptr; }

// Every size change relays out the row, since all child frames are computed from the content rect.
void PLSummaryTableViewCell::resizeEvent(QResizeEvent* event) {
    TableViewCell::resizeEvent(event);
    layoutRow();
}

// Example: content 300×84 gives an area of 296×80, a ring square of side 76 at x = 218, a ring of
// 70×70 and text 202 wide, split 101/101 for the top line. With the ring hidden, the square moves
// to x = 294 and the text gets 280. The early return covers resize events that arrive before the
// constructor has made bgView_.
void PLSummaryTableViewCell::layoutRow() {
    if (!bgView_) return;
    const QRect area = contentView()->rect().adjusted(2, 2, -2, -2);
    bgView_->setGeometry(area);
    const int width = area.width(), height = area.height();
    // The ring's square sits 2 inside the right edge; hidden, it moves out past it.
    const int side = std::max(0, height - 4);
    const int squareX = model_.hideProgressCircle ? width - 2 : width - 2 - side;
    progressBG_->setGeometry(squareX, (height - side) / 2, side, side);
    progressView_->setGeometry(3, 3, side - 6, side - 6);
    fitProgressLabel();
    const int textWidth = std::max(0, (model_.hideProgressCircle ? width : squareX) - 16);
    // The text rows sit at fixed heights (y = 4, 22 and 56) on the 80-high area of a standard 84
    // row.
    mainLabel_->setGeometry(10, 4, textWidth / 2, 18);
    extraInfoLabel_->setGeometry(10 + textWidth / 2, 4, textWidth - textWidth / 2, 18);
    extraInfoLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeCurrent_->setGeometry(10, 22, textWidth, 32);
    goalLabel_->setGeometry(10, 56, textWidth, 20);
    averageTimeCurrent_->setGeometry(10, 56, textWidth, 20);
    // The buttons take the frames of the time and comparison labels and are raised above them, so
    // clicks reach the buttons rather than the labels.
    mainFilterButton_->setGeometry(timeCurrent_->geometry());
    previousFilterButton_->setGeometry(goalLabel_->geometry());
    mainFilterButton_->raise();
    previousFilterButton_->raise();
}

}  // namespace tickora
