/*
 * Stores a view's background colour and repaints after each change; painting passes the resolved
 * colour to the view's layer, which draws the rounded, bordered look.
 */
#include "ui/TKStyledCustomViews/StyledView.h"

#include <QPainter>

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

StyledView::StyledView(QWidget* parent) : QWidget(parent) {
    ViewLayer::of(this)->setPaintedByView(true);
}

void StyledView::setBackgroundColor(const QColor& color) {
    background_.setOwn(color);
    update();
}

void StyledView::setBackgroundColor(const ColorResource& asset) {
    registerAssetCatalogue();
    background_.setOwnAsset(asset.name());
    update();
}

// Style-sheet property writes land here and fill only the theme slot, so a colour a screen set
// still wins.
void StyledView::setAppearanceBackgroundColor(const QColor& color) {
    background_.setTheme(color);
    update();
}

void StyledView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ViewLayer::of(this)->paintLook(painter, QRectF(rect()), backgroundColor());
}

}  // namespace tickora
