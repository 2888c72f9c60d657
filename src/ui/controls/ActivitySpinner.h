// The platform's indeterminate activity indicator: a grey arc that turns (and
// stands still while animations are off, as in tests). The search bar, the video
// search sheet and the video view's loading overlay show it.
#pragma once

#include <QWidget>

namespace tickora {

class ActivitySpinner : public QWidget {
  public:
    explicit ActivitySpinner(QWidget* parent = nullptr, int size = 20);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double angle_ = 0;
};

}  // namespace tickora
