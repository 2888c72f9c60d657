/*
 * Gives the rest of the app one place to get theme colours and to apply the theme. The colour
 * getters forward to named asset colours in ColorResource, except table detail text, which takes
 * the platform's secondary label colour. apply stores the selected theme index, tints the key
 * window, and registers the styled-view and platform control rules, the bar colour and the
 * library's colour callbacks. It then runs Theme::apply and reinstates the touch display. The
 * animation calls hand the given cells to SlideInAnimator with one of three SlideInSchedule
 * offsets.
 */
#include "settings/views/ThemeFacade.h"

#include <QApplication>
#include <QPalette>

#include "library/screen/views/LibraryThemeColors.h"
#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"
#include "settings/theme/SlideInSchedule.h"
#include "settings/theme/ThemeSettings.h"
#include "settings/views/SlideInAnimator.h"
#include "settings/views/TouchVisualizer.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/StyledViewAppearance.h"

namespace tickora {

// Every theme index gives the same asset colour: the light and dark variants
// come from the assets themselves.
QColor ThemeFacade::mainColor() {
    return ColorResource::main();
}
QColor ThemeFacade::buttonPrimaryColor() {
    return ColorResource::main();
}
QColor ThemeFacade::notationColor() {
    return ColorResource::main();
}
QColor ThemeFacade::navBarMainBackground() {
    return ColorResource::navBarMainBackground();
}
QColor ThemeFacade::tableBackgroundColor() {
    return ColorResource::mainViewBackground();
}
QColor ThemeFacade::tableHeaderColor() {
    // The header shares the table's background asset, so headers do not stand apart from the
    // table.
    return ColorResource::mainViewBackground();
}
QColor ThemeFacade::tableHeaderTextColor() {
    return ColorResource::tableHeaderText();
}
QColor ThemeFacade::labelPrimaryColor() {
    return ColorResource::labelPrimary();
}
QColor ThemeFacade::labelSecondaryColor() {
    return ColorResource::labelSecondary();
}
QColor ThemeFacade::buttonSelectedColor() {
    return ColorResource::buttonSelected();
}
QColor ThemeFacade::overriddenColor() {
    return ColorResource::overridden();
}
QColor ThemeFacade::notationHighlightColor() {
    return ColorResource::notationHighlight();
}
QColor ThemeFacade::notationAutoLoopedColor() {
    return ColorResource::notationAutoLooped();
}
QColor ThemeFacade::notationStickingColor() {
    return ColorResource::notationSticking();
}
QColor ThemeFacade::notationStickingMutedColor() {
    return ColorResource::notationStickingMuted();
}
QColor ThemeFacade::notationStickingUnselectedColor() {
    return ColorResource::notationStickingUnselected();
}
QColor ThemeFacade::tableCellBackgroundSelectedColor() {
    return ColorResource::tableCellBackgroundSelected();
}
QColor ThemeFacade::tableCellMainTextColor() {
    return ColorResource::tableCellMainText();
}
QColor ThemeFacade::tableCellDetailTextColor() {
    // The only getter not backed by a ColorResource asset.
    return Color::secondaryLabel();
}
QColor ThemeFacade::selectedSetlistItemBGColor() {
    return ColorResource::tableCellBackgroundSelectedPlaylistItem();
}
QColor ThemeFacade::goalColor() {
    return ColorResource::goalSpecific();
}
QColor ThemeFacade::myPopoverBGColor() {
    return ColorResource::myPopoverBG();
}

int ThemeFacade::selectedThemeIndex() {
    // Reads through to ThemeSettings on every call; nothing is cached here.
    return ThemeSettings::selectedThemeIndex();
}

namespace {

// The rules the platform's own controls need beyond the styled views' list. A
// themed subclass keeps its own rules over these (the theme writes each class's
// block so that it outranks its base classes').
void addPlatformControlRules() {
    // Registered first so the TableViewCell rule below can name "clear".
    Theme::registerColorAssets({{"clear", "#00000000", ""}});
    // The class names carry the namespace, so the rules target these exact widget classes.
    Theme::setColor("tickora::Switch", "onTintColor", "main");
    Theme::setColor("tickora::Switch", "thumbTintColor", "white");
    Theme::setColor("tickora::TableView", "backgroundColor", "mainViewBackground");
    Theme::setColor("tickora::TableView", "sectionHeaderTextColor", "labelSecondary");
    Theme::setColor("tickora::TableViewCell", "backgroundColor", "clear");
    // Segments: black on a "main" selected segment, the others in the theme's hue.
    Theme::setColor("tickora::SegmentedControl", "textColor", "segmentTitle");
    Theme::setColor("tickora::SegmentedControl", "selectedTextColor", "black");
    Theme::setColor("tickora::SegmentedControl", "selectedSegmentTintColor", "main");
}

// Bars and toolbars paint the platform's bar colour: it becomes the theme's.
void tintBars() {
    const ColorResource& bar = ColorResource::navBarMainBackground();
    // Both variants are registered, so the bar colour follows the light and dark appearances.
    Color::registerNamed("barBackground", bar.color(Color::Appearance::Light),
                         bar.color(Color::Appearance::Dark));
}

void tintWindow() {
    Window* window = Window::keyWindow();
    // Without a key window, nothing is tinted.
    if (!window) return;
    QPalette palette = window->palette();
    // Highlight is also the colour that palette(highlight) style sheets pick up, such as the
    // centred prominent buttons.
    palette.setColor(QPalette::Highlight, ThemeFacade::mainColor());
    palette.setColor(QPalette::Link, ThemeFacade::mainColor());
    window->setPalette(palette);
}

void installLibraryColors() {
    LibraryThemeColors colors;
    // Function pointers, not colours: the library calls back here each time, so a later theme
    // change reaches it.
    colors.navBarMainBackground = &ThemeFacade::navBarMainBackground;
    colors.labelPrimaryColor = &ThemeFacade::labelPrimaryColor;
    colors.labelSecondaryColor = &ThemeFacade::labelSecondaryColor;
    colors.tableCellDetailTextColor = &ThemeFacade::tableCellDetailTextColor;
    colors.buttonPrimaryColor = &ThemeFacade::buttonPrimaryColor;
    LibraryThemeColors::install(std::move(colors));
}

}  // namespace

void ThemeFacade::apply() {
    // The index is stored before anything reads colours, every rule and colour callback is
    // registered before Theme::apply runs, and the touch display is reapplied after it.
    ThemeSettings::storeSelectedThemeIndex();
    tintWindow();
    StyledViewAppearance::install();
    addPlatformControlRules();
    tintBars();
    installLibraryColors();
    Theme::apply();
    ThemeSettings::reapplyShowTouches();
    TouchVisualizer::install();
}

void ThemeFacade::showTouchesWithShow(bool show) {
    ThemeSettings::showTouchesWithShow(show);
}

bool ThemeFacade::showingTouches() {
    return ThemeSettings::showingTouches();
}

void ThemeFacade::animateTableSlideInCellsFromRightWithCells(const std::vector<QWidget*>& cells) {
    // The three entry points differ only in the SlideInSchedule offset; an empty list does
    // nothing.
    SlideInAnimator::animate(cells, SlideInSchedule::fromRight());
}

void ThemeFacade::animateTableSlideInCellsFromLeftWithCells(const std::vector<QWidget*>& cells) {
    SlideInAnimator::animate(cells, SlideInSchedule::fromLeft());
}

void ThemeFacade::animateTableSlideInCellsFromTopWithCells(const std::vector<QWidget*>& cells) {
    SlideInAnimator::animate(cells, SlideInSchedule::fromTop());
}

}  // namespace tickora
