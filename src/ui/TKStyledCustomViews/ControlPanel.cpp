/*
 * Gives ControlPanel its background and its rounded, bordered look in the constructor.
 * refreshCornersWithValue can be called again to change the radius, and it reapplies clipping and
 * the border each time.
 */
#include "ui/TKStyledCustomViews/ControlPanel.h"

#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

ControlPanel::ControlPanel(QWidget* parent) : StyledView(parent) {
    setBackgroundColor(ColorResource::mainViewBackground());
    refreshCornersWithValue(15);
}

void ControlPanel::refreshCornersWithValue(double radius) {
    ViewLayer* look = layer();
    // Clipping to bounds keeps child views inside the rounded corners.
    look->setMasksToBounds(true);
    look->setCornerRadius(radius);
    look->setBorderWidth(1);
    look->setBorderColor(QColor::fromRgbF(0.741f, 0.741f, 0.741f));
}

}  // namespace tickora
