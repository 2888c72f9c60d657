// The rounded panel that modal control views sit on: clipped to its bounds,
// corner radius 15 unless told otherwise, a 1-point grey border and the
// "mainViewBackground" colour.
#pragma once

#include "ui/TKStyledCustomViews/StyledView.h"

namespace tickora {

class ControlPanel : public StyledView {
    Q_OBJECT
  public:
    explicit ControlPanel(QWidget* parent = nullptr);
    // Applies the rounding and border with `radius`.
    void refreshCornersWithValue(double radius);
};

}  // namespace tickora
