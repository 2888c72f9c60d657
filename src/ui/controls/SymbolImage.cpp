#include "ui/controls/SymbolImage.h"

#include "platform/ui/Image.h"

namespace tickora {

namespace {

QColor drawingColor(const SymbolImage& image, const QColor& tint) {
    if (image.fixedColor.isValid()) return image.fixedColor;
    // Our icons are one colour: a palette symbol is drawn in its accent (last) colour.
    if (!image.paletteColors.empty()) return image.paletteColors.back();
    return tint;
}

}  // namespace

QPixmap SymbolImage::pixmap(int pixels, const QColor& tint) const {
    return Image::systemPixmap(name, pixels, drawingColor(*this, tint));
}

QIcon SymbolImage::icon(const QColor& tint) const {
    return Image::systemName(name, drawingColor(*this, tint));
}

}  // namespace tickora
