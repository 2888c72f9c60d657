// Our touch visualiser: an application-wide event filter that, while the touch
// indicator is switched to show always, drops a fading round mark under each
// press, on top of the window that was pressed. It never takes an event for
// itself, and the marks let every click through.
#pragma once

#include <QObject>
#include <QPointF>

namespace tickora {

class TouchVisualizer : public QObject {
  public:
    static constexpr int kMarkDiameter = 44;
    static constexpr double kFadeSeconds = 0.5;

    // Installs the one filter on the application (again: nothing).
    static void install();
    static TouchVisualizer* instance();
    // Marks drawn so far (tests).
    int marksShown() const { return marksShown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
    void markPress(QWidget* pressed, QPointF globalPosition);

    int marksShown_ = 0;
};

}  // namespace tickora
