// The one place where the application's look is set up and where the class-based
// screens get their named colours. apply() runs first at launch: it keeps the
// stored theme in range, lets the styled views install their rules and adds the
// rules the platform's own controls need, so there is one rule list, generated
// into the style sheet again whenever the theme is applied (a change of
// appearance recolours every screen at once). Class methods only; main thread.
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace tickora {

class ThemeFacade {
  public:
    static QColor mainColor();
    static QColor buttonPrimaryColor();
    static QColor notationColor();
    static QColor navBarMainBackground();
    static QColor tableBackgroundColor();
    static QColor tableHeaderColor();
    static QColor tableHeaderTextColor();
    static QColor labelPrimaryColor();
    static QColor labelSecondaryColor();
    static QColor buttonSelectedColor();
    static QColor overriddenColor();
    static QColor notationHighlightColor();
    static QColor notationAutoLoopedColor();
    static QColor notationStickingColor();
    static QColor notationStickingMutedColor();
    static QColor notationStickingUnselectedColor();
    static QColor tableCellBackgroundSelectedColor();
    static QColor tableCellMainTextColor();
    static QColor tableCellDetailTextColor();
    static QColor selectedSetlistItemBGColor();
    static QColor goalColor();
    static QColor myPopoverBGColor();

    static int selectedThemeIndex();
    static void apply();

    static void showTouchesWithShow(bool show);
    static bool showingTouches();

    // Each cell starts 30 points off and transparent and slides into its place,
    // 0.05 s after the cell before it, for 0.3 s; driven by the main queue.
    static void animateTableSlideInCellsFromRightWithCells(const std::vector<QWidget*>& cells);
    static void animateTableSlideInCellsFromLeftWithCells(const std::vector<QWidget*>& cells);
    static void animateTableSlideInCellsFromTopWithCells(const std::vector<QWidget*>& cells);
};

}  // namespace tickora
