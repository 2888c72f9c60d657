// System-symbol images by name ("xmark", "chevron.left", "ellipsis.circle"),
// tinted for the control that shows them. The icon set is the assets layer's; a
// name it lacks gets its warning triangle, so a missing icon is visible rather
// than an empty button.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <string>

namespace tickora {

class Image {
  public:
    // The symbol tinted with `tint` (the label colour when invalid).
    static QIcon systemName(const std::string& name, const QColor& tint = QColor());
    static QPixmap systemPixmap(const std::string& name, int size, const QColor& tint = QColor());

    // True when the icon set has the name (false means the fallback would show).
    static bool hasSystemName(const std::string& name);
};

}  // namespace tickora
