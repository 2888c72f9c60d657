// One total of the statistics page: the period's name, the time practised, the
// comparison line, an extra line and a ring with the percentage, on a tint that
// runs from a lighter top to the row's colour. Everything it shows comes from a
// PLSummaryCellModel its owner fills; tapping the time or the comparison asks the
// delegate for the events behind it, and the first time a bubble says so.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QPointer>

#include "platform/DispatchTimer.h"
#include "platform/ui/TableViewCell.h"
#include "practice/log/PLSummaryCellModel.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {

class CircularProgressView;

class PLSummaryTableViewCellProtocol {
  public:
    virtual ~PLSummaryTableViewCellProtocol() = default;
    virtual void filterButtonTappedForCell(std::int32_t goalCellPeriod, bool didTapPrevious) = 0;
};

class PLSummaryTableViewCell : public TableViewCell, public MyPopTipViewDelgate {
  public:
    static constexpr int kRowHeight = 84;
    static constexpr double kValueDelay = 0.5;
    static constexpr double kHintDelay = 1.5;

    explicit PLSummaryTableViewCell(QWidget* parent = nullptr);

    PLSummaryCellModel& model() { return model_; }
    const PLSummaryCellModel& model() const { return model_; }
    PLSummaryTableViewCellProtocol* delegate = nullptr;  // not owned

    // Recomputes the texts from the model and shows them.
    void updateData();
    // The ring moves to the percentage shortly after; a today row with practice
    // shows its first-use tip a little later.
    void updateValue();
    void updateValueTo(float value);
    void setHideProgressCircle(bool hide);
    void setCellColor(const QColor& color);
    void showTapHint();
    void mainFilterButtonTouched();
    void previousFilterButtonTouched();

    QLabel* mainLabel() const { return mainLabel_; }
    QLabel* timeCurrent() const { return timeCurrent_; }
    QLabel* goalLabel() const { return goalLabel_; }
    QLabel* extraInfoLabel() const { return extraInfoLabel_; }
    QLabel* progressLabel() const { return progressLabel_; }
    QWidget* bgView() const { return bgView_; }
    QWidget* progressBG() const { return progressBG_; }
    CircularProgressView* progressView() const { return progressView_; }
    QPushButton* mainFilterButton() const { return mainFilterButton_; }
    QPushButton* previousFilterButton() const { return previousFilterButton_; }
    MyPopTipView* tooltip() const { return tooltip_; }
    // The value the ring is moving to, in percent (0…500).
    float ringValue() const { return ringValue_; }

    // The square inside the ring's hole, in the ring view's coordinates: the
    // percentage stays within it.
    QRectF ringInterior() const;

    static QColor qColor(const UIColor& color);
    static QColor outsideColorForColor(const QColor& color);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutRow();
    void fitProgressLabel();
    void updateProgressColor(const QColor& color);
    void showToolTipWithText(const std::string& text, QWidget* fromView, const char* ifKeyNotSet, double dismissAfter);
    void popTipViewWasDismissedByUser(MyPopTipView* view) override;
    // Its bubbles close when tapped (tap-to-dismiss stays on): a tap that
    // leaves the bubble up does not happen here.
    void popTipBubbleWasTapped() override {}

    PLSummaryCellModel model_;
    QWidget* bgView_ = nullptr;
    QLabel* mainLabel_ = nullptr;
    QLabel* timeCurrent_ = nullptr;
    QLabel* goalLabel_ = nullptr;
    QLabel* averageTimeCurrent_ = nullptr;
    QLabel* extraInfoLabel_ = nullptr;
    QWidget* progressBG_ = nullptr;
    CircularProgressView* progressView_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QPushButton* mainFilterButton_ = nullptr;
    QPushButton* previousFilterButton_ = nullptr;
    QPointer<MyPopTipView> tooltip_;
    float ringFraction_ = 0;
    float ringValue_ = 0;
    CancelToken valueToken_;
    CancelToken hintToken_;
    CancelToken ringToken_;
};

}  // namespace tickora
