#include "library/screen/views/LibraryThemeColors.h"

#include "store/InstalledServices.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

void LibraryThemeColors::install(LibraryThemeColors colors) {
    InstalledServices<LibraryThemeColors>::install(std::move(colors));
}

LibraryThemeColors LibraryThemeColors::current() {
    LibraryThemeColors colors = *InstalledServices<LibraryThemeColors>::current();
    const auto asset = [](const ColorResource& resource) { return [&resource] { return resource.color(); }; };
    if (!colors.navBarMainBackground) colors.navBarMainBackground = asset(ColorResource::navBarMainBackground());
    if (!colors.labelPrimaryColor) colors.labelPrimaryColor = asset(ColorResource::labelPrimary());
    if (!colors.labelSecondaryColor) colors.labelSecondaryColor = asset(ColorResource::labelSecondary());
    if (!colors.tableCellDetailTextColor) colors.tableCellDetailTextColor = asset(ColorResource::labelSecondary());
    if (!colors.buttonPrimaryColor) colors.buttonPrimaryColor = asset(ColorResource::main());
    return colors;
}

}  // namespace tickora
