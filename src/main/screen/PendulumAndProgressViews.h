// The pendulum's bar and the preset's progress bar on the main screen, the thin
// widgets over the Qt-free Pendulum and PresetProgress. The bar glides with a
// linear animation across the anchor (the metronome area); the progress bar is
// a tinted line on a clear track that redraws only when its value changes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "main/state/PendulumAndProgress.h"
#include "platform/ui/Animator.h"

namespace tickora {

class PendulumTrack;

class PendulumBar : public QWidget, public PendulumView {
  public:
    // `anchor`: the area the bar crosses, whose width it travels. The bar
    // makes its track beside it, under it in `parent`.
    PendulumBar(QWidget* parent, QWidget* anchor);

    void setPendulumAlpha(double alpha) override;
    void setPendulumFrame(const PendulumFrame& frame) override;
    void animatePendulumToX(double x, double seconds) override;
    double pendulumTravelWidth() override;
    double alpha() const { return alpha_; }
    // White unless set.
    void setColor(const QColor& color) {
        color_ = color;
        sayWhetherOpaque();
        update();
    }
    QColor color() const { return color_; }
    // The picture of what lies beneath the bar's travel, shown while the bar
    // is opaque and in sight.
    PendulumTrack* track() const { return track_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void sayWhetherOpaque();
    void placeTrack();

    QPointer<QWidget> anchor_;
    PendulumTrack* track_ = nullptr;
    double alpha_ = 0.0;
    QColor color_ = Qt::white;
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
