// A transparent overlay that briefly shows a volume as a wedge, revealed from
// the left up to the volume, and fades out over a second. Below 0.01 it also
// shows a muted layer with a short text ("LINE 1 MUTED"). The rhythm display
// lays one over each rhythm line.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include "platform/ui/Animator.h"

namespace tickora {

class VolumeIndicatorView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kFadeSeconds = 1.0;
    static constexpr float kMutedBelow = 0.01f;

    explicit VolumeIndicatorView(QWidget* parent = nullptr);

    // A fraction from 0 to 1.
    void setVolume(float volume);
    void setMutedText(const QString& text);
    // White at half opacity unless the host's background asks for another colour
    // (the light appearance's display is near white).
    void setMutedTextColor(const QColor& color);

    float currentVolume() const { return currentVolume_; }
    // The clipping window over the wedge, in the overlay's coordinates, and the
    // wedge inside it; the window's opacity is the overlay's visibility.
    QRectF volumeMaskFrame() const { return maskFrame_; }
    QRectF volumeTriangleFrame() const { return triangleFrame_; }
    double volumeMaskAlpha() const { return maskAlpha_; }
    bool isMutedViewHidden() const { return mutedHidden_; }
    QString mutedText() const { return mutedText_; }
    QColor mutedTextColor() const { return mutedTextColor_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    float currentVolume_ = -1.0f;
    QColor mutedTextColor_ = Qt::white;
    QRectF maskFrame_;
    QRectF triangleFrame_;
    double maskAlpha_ = 0;
    bool mutedHidden_ = true;
    QString mutedText_;
    Animation fade_;
};

}  // namespace tickora
