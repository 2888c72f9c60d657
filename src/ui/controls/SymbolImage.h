// An image of the interface's small-image catalogue: a system symbol (one of our
// SVG icons, by the platform's symbol name) with the configuration it was asked
// for — point size, weight, a colour fixed in the image or the palette of a
// multicolour symbol — or an image of the application's asset catalogue. It is
// drawn on demand at the size a control needs.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

enum class SymbolWeight { UltraLight, Thin, Light, Regular, Medium, Semibold, Bold, Heavy, Black };

struct SymbolImage {
    std::string name;
    bool isAssetImage = false;
    std::optional<double> pointSize;
    std::optional<SymbolWeight> weight;
    // A colour fixed in the image: a view's tint does not replace it. Invalid
    // when the image follows the tint of the view that shows it.
    QColor fixedColor;
    std::vector<QColor> paletteColors;

    // Drawn `pixels` wide and high; `tint` applies when no colour is fixed.
    QPixmap pixmap(int pixels, const QColor& tint = {}) const;
    QIcon icon(const QColor& tint = {}) const;
};
using SymbolImagePtr = std::shared_ptr<const SymbolImage>;

}  // namespace tickora
