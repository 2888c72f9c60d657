// Calls back on every layout pass of a widget (when it is resized or shown):
// the panels' stand-in for a view controller's layout hook. It is the
// widget's child, so it goes with it.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace tickora {

class LayoutPassWatcher : public QObject {
  public:
    LayoutPassWatcher(QWidget* watched, std::function<void()> laidOut)
        : QObject(watched), laidOut_(std::move(laidOut)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) laidOut_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> laidOut_;
};

}  // namespace tickora
