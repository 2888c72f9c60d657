// The pendulum's bar and the preset's progress bar on the main screen, the thin
// widgets over the Qt-free Pendulum and PresetProgress. The bar glides with a
// linear animation across the anchor (the metronome area); the progress bar is
// a tinted line on a clear track that redraws only when its value changes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "main/screen/PendulumTrack.h"
#include "main/state/PendulumAndProgress.h"
#include "platform/ui/Animator.h"

namespace tickora {

// The strip the bar crosses, as wide as the anchor and as high as the bar: it
// shows a picture of what lies beneath it and paints the bar over it (see
// PendulumTrack), so a step of the bar repaints the strip alone.
class PendulumBar : public PendulumTrack, public PendulumView {
  public:
    // `anchor`: the area the bar crosses, whose width it travels.
    PendulumBar(QWidget* parent, QWidget* anchor);

    void setPendulumAlpha(double alpha) override;
    void setPendulumFrame(const PendulumFrame& frame) override;
    void animatePendulumToX(double x, double seconds) override;
    double pendulumTravelWidth() override;
    double alpha() const { return alpha_; }
    // White unless set.
    void setColor(const QColor& color) {
        color_ = color;
        repaintOver(barRect());
    }
    QColor color() const { return color_; }
    // The bar, in the strip's coordinates.
    QRect barRect() const { return QRect(barX_, 0, barWidth_, height()); }

  protected:
    void paintOver(QPainter& painter, const QRegion& region) override;

  private:
    void moveBarTo(int x);

    QPointer<QWidget> anchor_;
    double alpha_ = 0.0;
    QColor color_ = Qt::white;
    int barX_ = 0;
    int barWidth_ = 0;
    Animation glide_;
};

class PresetProgressBar : public QWidget, public PresetProgressView {
  public:
    static constexpr int kHeight = 2;
    explicit PresetProgressBar(QWidget* parent = nullptr);

    void setPresetProgress(float progress) override;
    float progress() const { return progress_; }
    // Repaints so far; only changes of the value count.
    int repaintCount() const { return repaints_; }
    QSize sizeHint() const override { return {200, kHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    float progress_ = 0.0f;
    int repaints_ = 0;
};

}  // namespace tickora
