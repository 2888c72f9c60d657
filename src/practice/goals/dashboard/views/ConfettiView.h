// The goals page's confetti: a painted overlay pinned over the page that, after
// a short pause, lets six kinds of particle ("💠", "🎶", "🔺", "⭐️", a circle
// in the asset colour "main" and a light-grey triangle) fall for two seconds,
// and removes itself once the last particle has left. It takes no clicks.
// Frames are ticks of the main queue, so tests drive it in virtual time.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

#include "platform/DispatchTimer.h"

namespace tickora {

class ConfettiView : public QWidget {
  public:
    static constexpr double kStartDelay = 0.2;
    static constexpr double kEmissionSeconds = 2.0;
    static constexpr double kFrameSeconds = 1.0 / 30.0;
    static constexpr int kParticlesPerFrame = 3;
    static constexpr int kEmojiSize = 16;

    // Covers `page` and follows its size.
    explicit ConfettiView(QWidget* page);
    ~ConfettiView() override;

    std::size_t particleCount() const { return particles_.size(); }
    bool isEmitting() const { return emitting_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Kind { diamond, notes, redTriangle, star, circle, greyTriangle };
    struct Particle {
        Kind kind;
        QPointF position;
        QPointF velocity;
        double angle = 0;
        double spin = 0;
    };
    void start();
    void tick();
    QRect boundsOf(const Particle& p) const;
    void drawParticle(QPainter& painter, const Particle& p) const;

    std::vector<Particle> particles_;
    std::shared_ptr<DispatchTimer> frames_;
    CancelToken startToken_;
    double elapsed_ = 0;
    bool emitting_ = false;
    std::mt19937 random_{7};
    QColor mainColor_;
};

}  // namespace tickora
