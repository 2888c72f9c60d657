// Views that decide where touches go: a container whose empty area lets touches
// through to what lies behind, a view that hands every touch inside it to another
// view, a button that lets swipes through and remembers where it was touched, and
// the round close button drawn in code.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/ui/Button.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

// Only its subviews take touches; a touch on its own empty area reaches the views
// behind it.
class PassThroughUIView : public QWidget {
  public:
    explicit PassThroughUIView(QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateTouchArea();
};

// Every touch inside goes to `viewToReceiveTouches` (not owned); without one,
// every touch passes through.
class UIViewPassThroughTouch : public QWidget {
  public:
    explicit UIViewPassThroughTouch(QWidget* parent = nullptr);
    QWidget* viewToReceiveTouches() const { return target_; }
    void setViewToReceiveTouches(QWidget* view);

  protected:
    bool event(QEvent* event) override;

  private:
    QPointer<QWidget> target_;
};

// The rhythm display's menu button. A swipe that starts on it scrolls the main
// screen (MyMainScrollView), and it remembers where the last touch began.
class NoSwipeButton : public Button {
    Q_OBJECT
  public:
    explicit NoSwipeButton(QWidget* parent = nullptr);
    QPointF lastTouchLocation() const { return lastTouchLocation_; }

    // A menu button at alpha 0.4 whose menu opens on a tap (true) or a press and
    // hold (false). Its menu is an empty placeholder the owner replaces before it
    // opens.
    static NoSwipeButton* buttonWithMenuAsPrimaryAction(bool menuOnTap);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPointF lastTouchLocation_;
};

// A round close button drawn in code: a faint disc and a cross, 30 × 30.
class CloseButtonX : public StyledButton {
  public:
    explicit CloseButtonX(const QColor& background = Qt::transparent, const QColor& text = Qt::white,
                          QWidget* parent = nullptr);

    std::function<void()> action;
    QColor bgColor;
    QColor txtColor;

    // Stores the action and has a tap call clicked().
    void whenButtonIsClickedWithAction(std::function<void()> closure);
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool wired_ = false;
};

}  // namespace tickora
