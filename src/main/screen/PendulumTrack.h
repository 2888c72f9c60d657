// What lies beneath the pendulum's travel, kept as a picture. The bar glides
// across the top of the screen on every frame while playing, and each step
// uncovers the strip it left: without the track, Qt repaints there every view
// beneath (the navigation bars with their titles and buttons, the library's
// top, the rhythm panel's title), some fifteen views sixty times a second.
// The track lies under the bar, covers its whole travel and says it is opaque,
// so Qt asks it alone to paint what the bar left, and it copies that back from
// its picture.
//
// The picture follows what lies beneath: a view beneath that changes is
// painted by Qt only where the track does not cover it, and the track is asked
// to paint the covered part. Any part of a paint that neither the bar left nor
// one of the views above the track lies over (views that repaint themselves
// often, such as the beat lights) is such a change, and the track takes its
// picture of the whole painted region again from the views beneath.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace tickora {

class PendulumTrack : public QWidget {
  public:
    // `bar`: the sibling that glides over the track.
    PendulumTrack(QWidget* parent, QWidget* bar);

    // Siblings above the track whose own repaints say nothing of what lies
    // beneath; a paint under them is served from the picture.
    void setViewsAbove(std::vector<QWidget*> views);
    // How often the picture was taken from the views beneath.
    int pictureCount() const { return pictures_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void takePicture(const QRegion& region);
    void renderLevel(QPainter& painter, QWidget* level, QWidget* stopAt, const QRegion& region);
    QRegion underViewsAbove() const;
    QRect inTrack(const QWidget* view, const QRect& rect) const;

    QPointer<QWidget> bar_;
    std::vector<QPointer<QWidget>> viewsAbove_;
    QPixmap picture_;
    // Where the bar stood before its latest move, and what it left since the last paint.
    QRect barWas_;
    QRegion left_;
    int pictures_ = 0;
};

}  // namespace tickora
