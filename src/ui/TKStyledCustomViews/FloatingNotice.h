// A short confirmation laid over a declarative screen: an optional symbol above a
// line of text on a dark rounded plate. When it comes on screen it schedules, on
// the main queue, the clearing of its parent's flag `secsTillHide` seconds later.
// Going early does not stop that timer while the notice lives, so a second notice
// shown before it fires may be hidden early; the notice's end (its screen closing)
// does, because the flag belongs to a screen that may be gone by then. The text
// is shown as typed.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string>

#include "platform/DispatchTimer.h"
#include "platform/Observable.h"

namespace tickora {

class FloatingNotice : public QWidget {
  public:
    // `showingNotice` must stay valid while the notice lives (the parent's model).
    FloatingNotice(Binding<bool> showingNotice, std::string text, std::string systemImageName,
                   double secsTillHide, QWidget* parent = nullptr);
    ~FloatingNotice() override;

    // Shows a notice centred over `parent`, scaling in; it fades out and deletes
    // itself when its flag is cleared by its own timer.
    static FloatingNotice* show(QWidget* parent, Binding<bool> showingNotice, std::string text,
                                std::string systemImageName, double secsTillHide);

    const std::string& text() const { return text_; }
    QLabel* symbolLabel() const { return symbol_; }
    QLabel* textLabel() const { return label_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Binding<bool> showingNotice_;
    std::string text_;
    double secsTillHide_;
    CancelToken hideTimer_;
    QLabel* symbol_ = nullptr;
    QLabel* label_;
};

}  // namespace tickora
