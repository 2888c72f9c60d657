// Small views screens place and forget: a cover with the main background
// gradient that can grow, fade and remove itself; a thin translucent divider;
// and an overlay on which snowflakes may fall for about three seconds.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "platform/ui/Animator.h"

namespace tickora {

class ViewWithBG : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kGrowSeconds = 0.3;
    static constexpr double kGrowScale = 1.5;

    explicit ViewWithBG(QWidget* parent = nullptr);
    // Each call adds one more background layer behind the content, as the design has it.
    void bgImage();
    int backgroundLayerCount() const { return int(backgrounds_.size()); }
    // Grows to 1.5 times its size while fading out over 0.2625 s, then leaves its parent.
    void removeAfterGrowAndFade();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::vector<QWidget*> backgrounds_;
};

class VerticalDividerView : public QWidget {
  public:
    explicit VerticalDividerView(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class Snowflakes : public QWidget {
  public:
    static constexpr double kShowerSeconds = 3.0;
    static constexpr double kFadeSeconds = 0.3;

    explicit Snowflakes(QWidget* parent = nullptr);

    // Snow falls on draws 0 to 3 of 0 to 9 (four calls in ten).
    void snow();
    // The draw, 0 to 9; tests set their own.
    void setRandomSource(std::function<int()> draw) { draw_ = std::move(draw); }
    double overlayAlpha() const { return alpha_; }
    bool isEmitting() const { return emitting_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Flake {
        double x, phase, speed;
    };
    std::function<int()> draw_;
    double alpha_ = 0;
    bool emitting_ = false;
    double elapsed_ = 0;
    std::vector<Flake> flakes_;
    Animation emitter_;
    Animation fade_;
};

}  // namespace tickora
