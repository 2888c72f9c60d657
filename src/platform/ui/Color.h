// Named colours with a light and a dark variant, as the screens ask for them by
// name ("label", "systemBackground", a theme's own colours). The variant follows
// the application's appearance, which tests can pin.
#pragma once

#include <QColor>

#include <string>

namespace tickora {

class Color {
  public:
    enum class Appearance { Light, Dark };

    // The colour for `name` in the current appearance; an unknown name gives magenta
    // so that a missing asset shows up on screen instead of passing unnoticed.
    static QColor named(const std::string& name);
    static QColor named(const std::string& name, Appearance appearance);
    static bool hasNamed(const std::string& name);

    // Adds or replaces a named colour (the theme registers its colour assets here).
    static void registerNamed(const std::string& name, QColor light, QColor dark);

    static Appearance appearance();
    static void setAppearance(Appearance appearance);

    // Parses "#RRGGBB" or "#RRGGBBAA"; an invalid colour for anything else.
    static QColor fromHex(const std::string& hex);

    // The platform's standard colours, by the names the screens use.
    static QColor label() { return named("label"); }
    static QColor secondaryLabel() { return named("secondaryLabel"); }
    static QColor systemBackground() { return named("systemBackground"); }
    static QColor secondarySystemBackground() { return named("secondarySystemBackground"); }
    static QColor systemGroupedBackground() { return named("systemGroupedBackground"); }
    static QColor secondarySystemGroupedBackground() { return named("secondarySystemGroupedBackground"); }
    static QColor separator() { return named("separator"); }
    static QColor tint() { return named("systemBlue"); }
    static QColor systemBlue() { return named("systemBlue"); }
    static QColor systemRed() { return named("systemRed"); }
    static QColor systemGreen() { return named("systemGreen"); }
    static QColor systemOrange() { return named("systemOrange"); }
    static QColor systemGray() { return named("systemGray"); }
};

// "rgba(r,g,b,a)" for style sheets, which do not understand QColor::name's #AARRGGBB.
std::string styleSheetColor(const QColor& color);

}  // namespace tickora
