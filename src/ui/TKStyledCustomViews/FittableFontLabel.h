// A label that shrinks its font so its text fits its frame: the big counting
// numbers and the flashing numbers. It refits whenever its text or size changes
// (while auto-adjustment is on and it has text); the text is drawn inside the
// four insets, which the fit does not take into account.
#pragma once

#include <cmath>
#include <limits>

#include "ui/TKStyledCustomViews/StyledLabel.h"

namespace tickora {

class FittableFontLabel : public StyledLabel {
  public:
    explicit FittableFontLabel(QWidget* parent = nullptr);

    bool autoAdjustFontSize = true;
    double maxFontSize = std::numeric_limits<double>::quiet_NaN();   // nan: 100
    double minFontScale = std::numeric_limits<double>::quiet_NaN();  // nan: 0.1
    double leftInset = 0, rightInset = 0, topInset = 0, bottomInset = 0;

    // Fits the font to the text now (what text and size changes do).
    void fitFont();

  protected:
    void textDidChange() override { fitFont(); }
    void resizeEvent(QResizeEvent* event) override;
    QRect textRect() const override;
};

}  // namespace tickora
