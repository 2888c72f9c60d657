// A thin horizontal bar for a fraction from 0 to 1 in a tint colour over a
// faint track, as the goals page draws a goal's day and the day's summary.
// It repaints only when its value or tint changes.
#pragma once

#include <QColor>
#include <QWidget>

namespace tickora {

class GoalProgressBar : public QWidget {
  public:
    static constexpr int kHeight = 6;

    explicit GoalProgressBar(QWidget* parent = nullptr);

    float progress() const { return progress_; }
    // Clamped to 0 ... 1.
    void setProgress(float progress);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    QSize sizeHint() const override { return {100, kHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    float progress_ = 0.0f;
    QColor tint_;
};

}  // namespace tickora
