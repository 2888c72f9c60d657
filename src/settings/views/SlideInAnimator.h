// Drives a slide-in of table cells on the main queue: every tick places each
// cell where SlideInSchedule says it is at that moment (offset from its own
// place, faded through an opacity effect), so virtual time moves it in tests.
// Cells that go away during the slide are skipped; at the end every cell is in
// its own place and opaque, without an effect.
#pragma once

#include <QWidget>

#include <vector>

#include "settings/theme/SlideInSchedule.h"

namespace tickora {

class SlideInAnimator {
  public:
    static constexpr double kTickSeconds = 1.0 / 60.0;
    static void animate(const std::vector<QWidget*>& cells, SlideOffset offset);
};

}  // namespace tickora
