// The asset colours the controls draw with, read by name from the theme ("main",
// "buttonSelected", "buttonBG", "overridden", "labelSecondary",
// "TimerButtonCancel"). Until the application registers its asset catalogue
// (and in tests that do not), each name answers a colour of the dark look the
// application ships with, so that a control never draws the theme's magenta.
#pragma once

#include <QColor>
#include <QLabel>

#include <optional>
#include <string>

#include "preferences/RGBAColor.h"

namespace tickora {

class ControlColors {
  public:
    static QColor named(const std::string& name);

    static QColor main() { return named("main"); }
    static QColor buttonSelected() { return named("buttonSelected"); }
    static QColor buttonBG() { return named("buttonBG"); }
    static QColor overridden() { return named("overridden"); }
    static QColor labelSecondary() { return named("labelSecondary"); }
    static QColor timerButtonCancel() { return named("TimerButtonCancel"); }

    // Red, green and blue each moved by `percentage` hundredths and clamped to 0…1,
    // alpha kept; none for a colour whose components cannot be read (invalid).
    static std::optional<QColor> adjustedByPercentage(double percentage, const QColor& color);
};

// A colour setting as the toolkit's colour, and back (components 0 to 1).
QColor toQColor(const RGBAColor& color);
RGBAColor toRGBAColor(const QColor& color);

// A label's text colour; an invalid colour gives the label the default one back.
void setLabelTextColor(QLabel* label, const QColor& color);

}  // namespace tickora
