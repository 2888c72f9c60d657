// What lies beneath the pendulum's travel, kept as a picture. The bar glides
// across the top of the screen on every frame while playing: as a widget of
// its own, each step had Qt move it and repaint every view beneath the strip
// it left (the navigation bars with their titles and buttons, the library's
// top, the rhythm panel's title), some fifteen views sixty times a second.
// The track covers the whole travel and says it is opaque; the bar is painted
// by it, over the picture, so a step repaints the track alone, in the bar's
// old and new places, and copies the rest from the picture.
//
// The picture follows what lies beneath: a view beneath that changes is
// painted by Qt only where the track does not cover it, and the track is asked
// to paint the covered part. Any part of a paint that the track did not ask
// for itself and that none of the views above it lies over (views that
// repaint themselves often, such as the beat lights) is such a change, and the
// track takes its picture of the whole painted region again from the views
// beneath.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace tickora {

class PendulumTrack : public QWidget {
  public:
    explicit PendulumTrack(QWidget* parent);

    // Siblings above the track whose own repaints say nothing of what lies
    // beneath; a paint under them is served from the picture.
    void setViewsAbove(std::vector<QWidget*> views);
    // How often the picture was taken from the views beneath.
    int pictureCount() const { return pictures_; }

  protected:
    // Repaints `region` (in the track's coordinates) over the picture as it is.
    void repaintOver(const QRegion& region);
    // What the track shows over its picture, within `region`.
    virtual void paintOver(QPainter& painter, const QRegion& region) = 0;
    void paintEvent(QPaintEvent* event) override;

  private:
    void takePicture(const QRegion& region);
    void renderLevel(QPainter& painter, QWidget* level, QWidget* stopAt, const QRegion& region);
    QRegion underViewsAbove() const;
    QRect inTrack(const QWidget* view, const QRect& rect) const;

    std::vector<QPointer<QWidget>> viewsAbove_;
    QPixmap picture_;
    // What the track asked to repaint over its picture since its last paint.
    QRegion own_;
    int pictures_ = 0;
};

}  // namespace tickora
