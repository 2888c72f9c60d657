// The speed of a pointer, from its positions of the last 150 ms. A
// pointer that stood still before it was released has no speed, so a drag that
// ends with a pause does not fling.
#pragma once

#include <QPointF>

#include <deque>

namespace tickora {

class VelocityTracker {
  public:
    static constexpr double kWindowMilliseconds = 150;

    void reset() { samples_.clear(); }
    // `milliseconds` is the event's timestamp.
    void addSample(QPointF position, qint64 milliseconds);
    // Pixels per second at the time of the last sample (or `atMilliseconds`).
    QPointF velocity() const;
    QPointF velocityAt(qint64 atMilliseconds) const;

  private:
    struct Sample {
        QPointF position;
        qint64 time;
    };
    std::deque<Sample> samples_;
};

}  // namespace tickora
