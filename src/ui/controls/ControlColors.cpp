/*
 * Resolves control colours by name, converts between QColor and RGBAColor, and sets a label's text
 * colour through its palette.
 */
#include "ui/controls/ControlColors.h"

#include <algorithm>
#include <map>

#include "platform/ui/Color.h"

namespace tickora {

QColor ControlColors::named(const std::string& name) {
    // A name registered with Color wins; otherwise the local table is used, and a name found in
    // neither goes back to Color::named.
    if (Color::hasNamed(name)) return Color::named(name);
    static const std::map<std::string, QColor> stand_ins = {
        {"main", QColor(0xE6, 0xE8, 0xEB)},           {"buttonSelected", QColor(0xFF, 0xB3, 0x2E)},
        {"buttonBG", QColor(0x2B, 0x2E, 0x33)},       {"overridden", QColor(0xFF, 0x7A, 0x45)},
        {"labelSecondary", QColor(0xA0, 0xA4, 0xAB)}, {"TimerButtonCancel", QColor(0x8E, 0x8E, 0x93)},
    };
    const auto found = stand_ins.find(name);
    return found != stand_ins.end() ? found->second : Color::named(name);
}

std::optional<QColor> ControlColors::adjustedByPercentage(double percentage, const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    auto moved = [percentage](float component) {
        // Each component shifts by percentage / 100 and is clamped; for example, 0.95 at +10
        // becomes 1.0, and 0.1 at -20 becomes 0.
        return float(std::clamp(double(component) + percentage / 100.0, 0.0, 1.0));
    };
    return QColor::fromRgbF(moved(color.redF()), moved(color.greenF()), moved(color.blueF()), color.alphaF());
}

void setLabelTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    // An invalid colour restores the application default palette's WindowText colour.
    palette.setColor(QPalette::WindowText, color.isValid() ? color : QPalette().color(QPalette::WindowText));
    label->setPalette(palette);
}

QColor toQColor(const RGBAColor& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

RGBAColor toRGBAColor(const QColor& color) {
    // Converting to RGB first makes the components RGB ones even for a colour held in another
    // spec.
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

}  // namespace tickora
