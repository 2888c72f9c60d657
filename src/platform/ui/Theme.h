// The application's look, set per class in one place as the platform's
// appearance proxies do: "every table cell's selected background is the colour
// asset X". Rules name colour assets, so a change of appearance (light, dark) or
// of the theme's colours only needs the style sheet generated again.
//
// The style sheet has one block per class (Qt writes a C++ class name with "--"
// for "::"); a rule for one of our controls' colours becomes a qproperty, which
// sets the class's colour without overriding a colour a screen set on one
// control (see ThemedColor), and any other rule is a plain style-sheet property.
// A class's own block outranks the blocks of its base classes.
#pragma once

#include <QColor>

#include <string>
#include <vector>

namespace tickora {

class Theme {
  public:
    struct ColorAsset {
        std::string name;
        std::string lightHex;  // "#RRGGBB" or "#RRGGBBAA"
        std::string darkHex;   // empty: the light colour in both appearances
    };

    // Registers colour assets with Color; a malformed value is skipped and named in the result.
    static std::vector<std::string> registerColorAssets(const std::vector<ColorAsset>& assets);

    // `className` as C++ spells it ("tickora::TableViewCell", "QLabel"); `property` a
    // colour of one of our controls ("selectedBackgroundColor") or a style-sheet
    // property ("color", "background-color"); `colorName` a colour asset.
    static void setColor(const std::string& className, const std::string& property,
                         const std::string& colorName);
    // The same, only for instances inside a `containerClass`.
    static void setColorWhenContainedIn(const std::string& className, const std::string& containerClass,
                                        const std::string& property, const std::string& colorName);
    // A rule with a literal value ("font-size", "15px").
    static void setValue(const std::string& className, const std::string& property, const std::string& value);

    // The rules of our own controls that the application starts with.
    static void installDefaults();
    static void reset();

    // The style sheet for the current appearance.
    static std::string styleSheet();
    // Puts the style sheet on the application (again after the appearance changed).
    static void apply();
};

}  // namespace tickora
