// The large tempo display of the main screen, which is also an input: a touch is
// a tap-tempo tap or opens the tempo entry, a hold opens the entry, and dragging
// up or down (the desktop's stand-in for a swipe) changes the tempo; the mouse
// wheel and the arrow keys move it by one. It shows the tempo with its decimal
// part, the classical tempo word, a multiplier text in the rhythm glyph font and
// a pulsing hand while tap tempo runs. The rules live in TempoControlModel; this
// widget only feeds it input and shows its state.
#pragma once

#include <QLabel>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

#include "platform/ui/VelocityTracker.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/TempoControlModel.h"

class QVariantAnimation;

namespace tickora {

class TempoControl : public QWidget {
  public:
    explicit TempoControl(QWidget* parent = nullptr);

    // Not owned.
    void setDelegate(TempoControlDelegate* delegate) { model_.setDelegate(delegate); }
    TempoControlModel& model() { return model_; }

    std::int64_t tempo() const { return model_.tempo(); }
    void setTempo(std::int64_t tempo) { model_.setTempo(tempo); }
    std::int64_t decimalPortion() const { return model_.decimalPortion(); }
    void setDecimalPortion(std::int64_t portion) { model_.setDecimalPortion(portion); }
    void updateTempoLabel();
    bool swipeEnabled() const { return model_.swipeEnabled(); }
    void setSwipeEnabled(bool enabled) { model_.setSwipeEnabled(enabled); }
    void setMultiplierText(const std::string& text);

    // The owner calls this on each tap-tempo tap.
    void tapTempoActive() { model_.tapTempoActive(); }
    void doLongPressAction() { model_.doLongPressAction(); }

    QLabel* tempoLabel() const { return tempoLabel_; }
    QLabel* tempoClassicalName() const { return classicalName_; }
    QLabel* tempoMultiplier() const { return multiplier_; }
    QWidget* tapHandIcon() const { return handIcon_; }
    ButtonGroupView* contentView() const { return contentView_; }

    QSize sizeHint() const override { return {220, 140}; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Movement below this many pixels is a click that trembled, not a drag.
    static constexpr double kDragThreshold = 3;

    void refresh();
    void layoutContent();
    void fitFonts();
    void setHandIconVisible(bool visible);

    TempoControlModel model_;
    ButtonGroupView* contentView_;
    QLabel* tempoLabel_;
    QLabel* classicalName_;
    QLabel* multiplier_;
    QWidget* handIcon_;
    QVariantAnimation* handPulse_ = nullptr;
    QRect previousBounds_;
    bool pressed_ = false;
    bool panning_ = false;
    QPointF pressPosition_;
    QPointF translationOrigin_;
    VelocityTracker velocity_;
    double wheelRemainder_ = 0;
};

// The one-label cell of the classical tempo-word selector.
class TempoWordCell : public QWidget {
  public:
    static constexpr const char* kReuseIdentifier = "TempoWordCell";
    explicit TempoWordCell(QWidget* parent = nullptr);
    QLabel* label() const { return label_; }

  private:
    QLabel* label_;
};

}  // namespace tickora
