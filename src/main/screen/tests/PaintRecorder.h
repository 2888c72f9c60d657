// Records every paint of a widget tree, as rectangles in the window's
// coordinates, so a test can see how much of the screen a change repainted.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include <vector>

namespace tickora::testing {

class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* root) : root_(root) {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    // Paints everything pending, then forgets what was painted so far.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        painted.clear();
    }
    // Paints what is pending now.
    void flush() { QApplication::processEvents(); }
    QRect paintedBounds() const {
        QRect bounds;
        for (const QRect& r : painted) bounds = bounds.united(r);
        return bounds;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRect local = static_cast<QPaintEvent*>(event)->rect();
            painted.push_back(QRect(widget->mapTo(root_->window(), local.topLeft()), local.size()));
        }
        return false;
    }
    std::vector<QRect> painted;

  private:
    QWidget* root_;
};

// A widget's rectangle in its window's coordinates.
inline QRect windowRectOf(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

}  // namespace tickora::testing
