/*
 * Stores the library screen's colour table in the installed-services slot and fills the gaps when
 * it is read back. When `current()` runs, every entry left empty is set to a closure over a
 * matching colour asset, so callers can invoke any entry without checking it first. A theme may
 * set any subset of entries, and the rest fall back to the assets.
 */
#include "library/screen/views/LibraryThemeColors.h"

#include "store/InstalledServices.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

void LibraryThemeColors::install(LibraryThemeColors colors) {
    InstalledServices<LibraryThemeColors>::install(std::move(colors));
}

LibraryThemeColors LibraryThemeColors::current() {
    // The installed table is copied, so filling gaps changes only the returned value, and the
    // installed entries stay empty for later reads.
    LibraryThemeColors colors = *InstalledServices<LibraryThemeColors>::current();
    const auto asset = [](const ColorResource& resource) { return [&resource] { return resource.color(); }; };
    if (!colors.navBarMainBackground) colors.navBarMainBackground = asset(ColorResource::navBarMainBackground());
    if (!colors.labelPrimaryColor) colors.labelPrimaryColor = asset(ColorResource::labelPrimary());
    if (!colors.labelSecondaryColor) colors.labelSecondaryColor = asset(ColorResource::labelSecondary());
    // Detail text falls back to the same asset as `labelSecondaryColor`.
    if (!colors.tableCellDetailTextColor) colors.tableCellDetailTextColor = asset(ColorResource::labelSecondary());
    if (!colors.buttonPrimaryColor) colors.buttonPrimaryColor = asset(ColorResource::main());
    // The header falls back to the navigation bar's background asset, not to a table asset.
    if (!colors.tableHeaderColor) colors.tableHeaderColor = asset(ColorResource::navBarMainBackground());
    if (!colors.tableBackgroundColor) colors.tableBackgroundColor = asset(ColorResource::mainViewBackground());
    if (!colors.tableHeaderTextColor) colors.tableHeaderTextColor = asset(ColorResource::tableHeaderText());
    if (!colors.tableCellMainTextColor) colors.tableCellMainTextColor = asset(ColorResource::tableCellMainText());
    if (!colors.tableCellBackgroundSelectedColor)
        colors.tableCellBackgroundSelectedColor = asset(ColorResource::tableCellBackgroundSelected());
    if (!colors.selectedSetlistItemBGColor)
        colors.selectedSetlistItemBGColor = asset(ColorResource::tableCellBackgroundSelectedPlaylistItem());
    if (!colors.notationHighlightColor) colors.notationHighlightColor = asset(ColorResource::notationHighlight());
    return colors;
}

}  // namespace tickora
