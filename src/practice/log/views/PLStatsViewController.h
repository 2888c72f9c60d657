// A small screen with one ring showing today's progress; it fills to 55 each
// time its view loads.
#pragma once

#include "platform/ui/ViewController.h"

namespace tickora {

class CircularProgressView;

class PLStatsViewController : public ViewController {
  public:
    CircularProgressView* progressToday = nullptr;
    void loadView() override;
    void viewDidLoad() override;
    // Moves the ring to `value` percent; the view argument is not used.
    void animateView(QWidget* view, float value);
    float ringValue() const { return ringValue_; }

  private:
    float ringValue_ = 0;
    float fraction_ = 0;
};

}  // namespace tickora
