// One presented screen inside the window: the dimmed backdrop (or none), the
// frame that holds the screen's view, placed by its presentation style, and the
// user's ways out (Escape, a click outside).
#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/PresentationController.h"
#include "platform/ui/SoftShadow.h"

namespace tickora {

class ViewController;

// Set (true) on the layer of a screen that opened by itself (a greeting): the
// window's screen keeps the keyboard until the user turns to the layer.
inline constexpr const char* kOpenedByItselfProperty = "tickoraOpenedByItself";

class PresentationLayer : public QWidget {
    Q_OBJECT
  public:
    PresentationLayer(QWidget* window, ViewController* presented, ModalPresentationStyle style);
    ~PresentationLayer() override;

    ModalPresentationStyle style() const { return style_; }
    QFrame* container() const { return container_; }
    ViewController* presented() const { return presented_; }
    // Places the screen's frame for the window's current size.
    void layoutContent();
    // Returns the screen's view to its owner before the layer goes away.
    void releaseContent();
    // While an alert shows, what lies beneath it holds still: the layer paints
    // a picture of it (see holdStillBeneath).
    bool holdsStillBeneath() const { return holdingStill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect contentRect() const;
    QRect popoverRect(QSize size) const;
    bool dims() const;
    bool dimmedBeneath() const;
    bool holdsStillWhileShown() const;
    void holdStillBeneath();
    void letGoBeneath();
    void takeStillPicture();

    ViewController* presented_;
    ModalPresentationStyle style_;
    bool alert_ = false;
    QFrame* container_;
    // The rounded frame's shadow (no colour: none), and the image last made for it.
    SoftShadowShape shadowShape_;
    SoftShadowShape shadowMadeFor_;
    QImage shadow_;
    // The window beneath an alert, dimmed, as it was when last taken.
    bool holdingStill_ = false;
    QPixmap stillPicture_;
};

}  // namespace tickora
