// Two ready-made close buttons, a circled cross, for screens that add their own
// close control. Without the symbol the button simply has no image.
#pragma once

#include <QColor>
#include <QSize>

#include "platform/ui/Button.h"

namespace tickora {

class TickoraUI {
  public:
    static constexpr const char* kCloseSymbol = "x.circle.fill";

    // 20 × 20 at (0, 10).
    static Button* closeButton(QWidget* parent = nullptr);
    // The symbol at a point size of the larger side, in `color`. The caller adds the action.
    static Button* getCloseButtonWithColor(const QColor& color, QSize imageSize, QWidget* parent = nullptr);
};

}  // namespace tickora
