#include "ui/controls/ControlColors.h"

#include <map>

#include "platform/ui/Color.h"

namespace tickora {

QColor ControlColors::named(const std::string& name) {
    if (Color::hasNamed(name)) return Color::named(name);
    static const std::map<std::string, QColor> stand_ins = {
        {"main", QColor(0xE6, 0xE8, 0xEB)},           {"buttonSelected", QColor(0xFF, 0xB3, 0x2E)},
        {"buttonBG", QColor(0x2B, 0x2E, 0x33)},       {"overridden", QColor(0xFF, 0x7A, 0x45)},
        {"labelSecondary", QColor(0xA0, 0xA4, 0xAB)}, {"TimerButtonCancel", QColor(0x8E, 0x8E, 0x93)},
    };
    const auto found = stand_ins.find(name);
    return found != stand_ins.end() ? found->second : Color::named(name);
}

}  // namespace tickora
