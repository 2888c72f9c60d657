/*
 * Forwards symbol lookups to the assets layer, using the theme's label colour whenever the caller
 * passes an invalid, default-constructed tint.
 */
#include "platform/ui/Image.h"

#include "platform/assets/Assets.h"
#include "platform/ui/Color.h"

namespace tickora {

QIcon Image::systemName(const std::string& name, const QColor& tint) {
    return assets::symbolIcon(name, tint.isValid() ? tint : Color::label());
}

QPixmap Image::systemPixmap(const std::string& name, int size, const QColor& tint) {
    return assets::symbolPixmap(name, QSize(size, size), tint.isValid() ? tint : Color::label());
}

bool Image::hasSystemName(const std::string& name) { return assets::hasSymbol(name); }

}  // namespace tickora
