// What the platform keeps in a view's layer and Qt widgets lack: rounded corners
// with or without clipping, a border, a shadow, gradient sublayers, an opacity
// and a scale or rotation about an anchor point that change only how the view is
// drawn (never its frame), and keyed repeating animations of those values.
//
// A view gets its layer on first use (ViewLayer::of) and keeps it for life. The
// look is painted beneath the view's own drawing: by the view itself when it is
// one of our styled views, else by an event filter just before the widget paints.
// Opacity, transform and shadow are drawn by a graphics effect made the first
// time one of them leaves its neutral value.
//
// Keyed animations follow the platform's model: they change what is drawn while
// they run, not the model value, and a finite one is removed when it ends. With
// animations off (tests) a finite animation ends as it is added; one that repeats
// for ever stays registered until removed, so tests can read it.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animator.h"

namespace tickora {

class ViewLayer;
class LayerEffect;

enum class CornerCurve { Circular, Continuous };

// A linear gradient filling a rectangle of its owner's bounds, beneath the owner's content.
class GradientLayer {
  public:
    std::vector<QColor> colors;
    std::vector<double> locations;
    QPointF startPoint{0.5, 0.0};  // unit coordinates of the frame
    QPointF endPoint{0.5, 1.0};
    QRectF frame;
    bool hidden = false;
    double opacity = 1.0;  // 0 draws nothing; a highlight rests near 0 until it lights

    ViewLayer* superlayer() const { return superlayer_; }
    // Takes the layer out of its owner's layer tree (it is drawn no more).
    void removeFromSuperlayer();
    void paint(QPainter& painter) const;

  private:
    friend class ViewLayer;
    ViewLayer* superlayer_ = nullptr;
};
using GradientLayerPtr = std::shared_ptr<GradientLayer>;

// A basic animation of one value of the layer.
struct LayerAnimation {
    static constexpr double repeatForever = std::numeric_limits<float>::max();

    std::string keyPath;              // "opacity", "transform.scale" or "transform.rotation.z"
    std::optional<double> fromValue;  // absent: the model value when added
    std::optional<double> toValue;    // absent: the model value
    double duration = 0.25;
    bool autoreverses = false;
    double repeatCount = 1;
    AnimationCurve timing = AnimationCurve::Linear;
    bool cumulative = false;

    // The value `seconds` after the start, `from` and `to` resolved; the last value
    // once a finite animation is over.
    double valueAt(double seconds, double from, double to) const;
    // Seconds until a finite animation ends (infinity for one that repeats for ever).
    double totalDuration() const;
};

class ViewLayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
  public:
    // The view's layer, made on first use.
    static ViewLayer* of(QWidget* view);
    // The layer if the view has one, else null.
    static ViewLayer* existing(const QWidget* view);

    QWidget* view() const { return view_; }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    CornerCurve cornerCurve() const { return cornerCurve_; }
    void setCornerCurve(CornerCurve curve) { cornerCurve_ = curve; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    QColor borderColor() const { return borderColor_; }  // invalid: none
    void setBorderColor(const QColor& color);
    // A fill beneath everything, for views that have no background colour of their own.
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);

    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    QPointF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(QPointF offset);

    // The model values; what is drawn may differ while an animation runs.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    double scale() const { return scale_; }
    void setScale(double scale);
    double rotation() const { return rotation_; }  // radians
    void setRotation(double radians);
    QPointF anchorPoint() const { return anchorPoint_; }  // unit coordinates, (0.5, 0.5) at first
    void setAnchorPoint(QPointF anchor) { anchorPoint_ = anchor, refresh(); }
    QPointF translation() const { return translation_; }
    void setTranslation(QPointF offset) { translation_ = offset, refresh(); }

    double presentationOpacity() const;
    double presentationScale() const;
    double presentationRotation() const;

    const std::vector<GradientLayerPtr>& sublayers() const { return sublayers_; }
    void insertSublayer(GradientLayerPtr layer, int index = 0);

    // Adds an animation under `key` (replacing one of that key), or without a key.
    void addAnimation(const LayerAnimation& animation, std::optional<std::string> key = std::nullopt);
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;  // keyed animations only
    int animationCount() const { return int(animations_.size()); }
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

    // Paints background, gradient sublayers and border into `rect`, clipped to the
    // rounded corners; `background` (when valid) replaces the layer's own fill.
    void paintLook(QPainter& painter, const QRectF& rect, const QColor& background = QColor()) const;
    // Styled views paint their look themselves, in their own paint event.
    void setPaintedByView(bool painted) { paintedByView_ = painted; }
    // For a view whose whole drawing is this look and that holds no other view
    // (a beat's flash over a button): its opacity goes into the look's painting,
    // so fading it needs no offscreen pass of the view at every frame.
    void setOpacityInLook(bool inLook) { opacityInLook_ = inLook, refresh(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class GradientLayer;
    explicit ViewLayer(QWidget* view);
    void detachSublayer(GradientLayer* layer);
    struct Running {
        std::optional<std::string> key;
        LayerAnimation animation;
        double from = 0;
        double to = 0;
        double value = 0;
        QPointer<QVariantAnimation> driver;
    };
    void refresh();
    void updateMask();
    LayerEffect* effect(bool create);
    bool needsEffect() const;
    bool opacityPaintedInLook() const;
    void startDriver(Running& running);
    void removeRunning(std::size_t index);
    double modelValue(const std::string& keyPath) const;
    std::optional<double> animatedValue(const std::string& keyPath) const;

    QWidget* view_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    CornerCurve cornerCurve_ = CornerCurve::Circular;
    double borderWidth_ = 0;
    QColor borderColor_;
    QColor backgroundColor_;
    QColor shadowColor_ = Qt::black;
    double shadowRadius_ = 3;
    double shadowOpacity_ = 0;
    QPointF shadowOffset_{0, -3};
    double opacity_ = 1;
    double scale_ = 1;
    double rotation_ = 0;
    QPointF anchorPoint_{0.5, 0.5};
    QPointF translation_;
    std::vector<GradientLayerPtr> sublayers_;
    std::vector<std::unique_ptr<Running>> animations_;
    // A fading look's fill, drawn once at full strength and then copied at each
    // frame's opacity (see paintLook).
    mutable QImage fadingFill_;
    mutable QColor fadingFillColor_;
    mutable double fadingFillRadius_ = -1;
    bool paintedByView_ = false;
    bool opacityInLook_ = false;
};

}  // namespace tickora
