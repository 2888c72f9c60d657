// The thin bar along the bottom of the rhythm display: works out how far a
// rhythm line wider than the screen is scrolled while it plays
// (ScrollIndicatorModel) and briefly shows a bar whose length and place mirror
// the visible part of the line.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "platform/ui/Animator.h"
#include "ui/helpers/ScrollIndicatorModel.h"

namespace tickora {

class ScrollIndicator : public QWidget {
  public:
    static constexpr double kBarFadeSeconds = 1.0;

    explicit ScrollIndicator(QWidget* parent = nullptr);

    double scrollPointAsFractionOfViewWidth() const { return model_.scrollPointAsFractionOfViewWidth; }
    void setScrollPointAsFractionOfViewWidth(double f) { model_.scrollPointAsFractionOfViewWidth = f; }
    bool scrollOnlyWhenNeccessary() const { return model_.scrollOnlyWhenNeccessary; }
    void setScrollOnlyWhenNeccessary(bool only) { model_.scrollOnlyWhenNeccessary = only; }
    double scrollOffset() const { return model_.scrollOffset; }
    void setScrollOffset(double offset) { model_.scrollOffset = offset; }
    double scrollIndicatorHeight() const { return barHeight_; }
    void setScrollIndicatorHeight(double height);
    double scrollIndicatorAlpha() const { return shownAlpha_; }
    void setScrollIndicatorAlpha(double alpha) { shownAlpha_ = alpha; }
    void setScrollIndicatorColor(const QColor& color);

    bool requiresScrollForDisplayWidth(double contentWidth, double padding) const;
    double setScrollForDisplayWidth(double contentWidth, double fractionalPosition, double padding,
                                    bool keepNoteCentered);

    QRectF barFrame() const { return bar_; }
    double barAlpha() const { return barAlpha_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ScrollIndicatorModel model_;
    double barHeight_ = 3;
    double shownAlpha_ = 0.7;
    QRectF bar_;
    double barAlpha_ = 0;
    QColor color_ = Qt::lightGray;
    Animation fade_;
};

}  // namespace tickora
