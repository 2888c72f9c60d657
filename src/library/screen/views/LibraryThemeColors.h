// The theme's colours the library screen reads. The settings' theme installs
// its own answers; until it does, and for any entry it leaves empty, the
// colour assets answer. Main thread.
#pragma once

#include <QColor>

#include <functional>

namespace tickora {

struct LibraryThemeColors {
    std::function<QColor()> navBarMainBackground;
    std::function<QColor()> labelPrimaryColor;
    std::function<QColor()> labelSecondaryColor;
    std::function<QColor()> tableCellDetailTextColor;
    std::function<QColor()> buttonPrimaryColor;
    // The tables' colours.
    std::function<QColor()> tableHeaderColor;
    std::function<QColor()> tableBackgroundColor;
    std::function<QColor()> tableHeaderTextColor;
    std::function<QColor()> tableCellMainTextColor;
    std::function<QColor()> tableCellBackgroundSelectedColor;
    std::function<QColor()> selectedSetlistItemBGColor;
    std::function<QColor()> notationHighlightColor;

    static void install(LibraryThemeColors colors);
    // The installed colours with the assets filling every gap.
    static LibraryThemeColors current();
};

}  // namespace tickora
