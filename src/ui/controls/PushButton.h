// The application's styled push button: a gradient background in the button's
// shape, a highlight that lights while it is pressed, a lit look for the title
// (the selected colour with a glow), a short flash of the highlight, and a
// tap-tempo variant that fires the moment it is pressed. Subclasses (the tempo
// nudges, the two-option and multi-element buttons) draw on top of it.
//
// Control events in the platform's terms: touch-down, touch-up-inside (also the
// click), touch-up-outside and touch-cancel, each a list of actions.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/ViewStyle.h"

namespace tickora {

class PushButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class ControlEvent { TouchDown, TouchUpInside, TouchUpOutside, TouchCancel };
    using Action = std::function<void()>;

    static constexpr double kDefaultFlashSeconds = 0.2;
    static constexpr double kImageInset = 5.0;

    explicit PushButton(QWidget* parent = nullptr);
    // An empty button carrying `tag`.
    explicit PushButton(int tag, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    ViewStyle& viewStyle() { return style_; }
    const ViewStyle& viewStyle() const { return style_; }
    // Sets the style's shape and applies it; creates no layers (shape 3 drops them).
    void configureShape(int shape);
    // Image handling and stretching always; for shapes other than 3 also the shape,
    // fresh layers and the title colours.
    void setupWithShape(int shape);
    // Images are shown aspect-fit inside 5-point insets.
    void makeImagesScale();

    bool isTapTempoButton() const { return isTapTempoButton_; }
    void setIsTapTempoButton(bool tapTempo) { isTapTempoButton_ = tapTempo; }
    // A look, not a state: reading it always answers false.
    void setIsLit(bool lit);
    bool isLit() const { return false; }
    bool titleGlows() const { return glow_; }

    void flashButton() { flashButtonWithDuration(kDefaultFlashSeconds); }
    void flashButtonWithDuration(double seconds);
    bool isFlashing() const { return flash_.isRunning(); }

    void setTitle(const std::string& title);
    std::string title() const { return text().toStdString(); }
    // A system-symbol image, tinted like the title; empty for none.
    void setImageName(const std::string& symbolName);
    const std::string& imageName() const { return imageName_; }
    void setTitleFont(const QFont& font);
    QFont titleFont() const { return font(); }

    // Title colours by state; invalid colours fall back to the normal one.
    void setTitleColor(const QColor& normal, const QColor& highlighted = {}, const QColor& disabled = {});
    QColor currentTitleColor() const;

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    void addAction(ControlEvent event, Action action);
    // Ends a touch as the platform does when the system takes it away.
    void cancelTracking();

    double highlightOpacity() const { return style_.highlightOpacity(); }
    bool hasHighlightLayer() const { return !style_.highlightBackgroundLayer.expired(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Subclasses draw their content over the background and title.
    virtual void paintContent(QPainter& painter);
    void paintTitle(QPainter& painter, const QRectF& area);
    void run(ControlEvent event);

  private:
    void setUp();

    ViewStyle style_;
    int tag_ = 0;
    bool isTapTempoButton_ = false;
    bool glow_ = false;
    bool highlighted_ = false;
    bool selected_ = false;
    bool tracking_ = false;  // a left press began on the button and has not ended
    bool litColors_ = false;
    QColor normalTitle_;
    QColor highlightedTitle_;
    QColor disabledTitle_;
    std::string imageName_;
    Animation flash_;
    std::vector<std::pair<ControlEvent, Action>> actions_;
};

// Text in `color` with a soft glow in the same colour around it (the lit look).
void paintGlowingText(QPainter& painter, const QRectF& area, int flags, const QString& text,
                      const QColor& color, bool glow);

}  // namespace tickora
