/*
 * Defines the colour catalogue as a name with a light and a dark hex value, registers it with
 * Theme exactly once, and gives each colour and image symbol one shared instance built on its
 * first call. A ColorResource holds only a name. Each colour read first makes sure the catalogue
 * is registered, then asks Color for that name under the current or a given appearance.
 * ImageResource turns its name into an SVG path under the resources directory and renders or loads
 * that file on demand, returning null results when the file is absent or unreadable.
 */
#include "ui/TKStyledCustomViews/AssetSymbols.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <mutex>

#include "platform/Paths.h"
#include "platform/ui/Theme.h"

namespace tickora {
namespace {

// Our catalogue's values: light first, dark second. Dark variants keep the same
// hue a step brighter, so a tint reads on the dark backgrounds as well.
const std::vector<Theme::ColorAsset>& catalogue() {
    // Built on first call and kept for the whole process. Color::named looks colours up by these
    // names, so a symbol's string must match an entry exactly. Some entries have no ColorResource
    // accessor and are reached by name only.
    static const std::vector<Theme::ColorAsset> colors = {
        {"TimerButtonCancel", "#8E8E93", "#98989D"},
        {"TimerButtonStart", "#2FB350", "#30D158"},
        {"buttonBG", "#E3E3E8", "#2C2C31"},
        {"buttonDisabled", "#A1A1A8", "#5B5B61"},
        {"buttonSelected", "#0A78D1", "#5AC8FA"},
        {"goalBPM", "#E0862A", "#FF9F43"},
        {"goalListCell", "#FFFFFF", "#1F1F24"},
        {"goalPrevious", "#3A86D9", "#4A9BF0"},
        {"goalSpecific", "#A348D6", "#BF5AF2"},
        {"journalColor", "#2E9E8F", "#3CC4B1"},
        {"labelPrimary", "#1C1C1E", "#F2F2F7"},
        {"labelSecondary", "#6C6C70", "#AEAEB2"},
        // The library's page switch: its dark titles are the design's greys (0.518
        // and 0.831), which read on the dark bars only; the light ones are darker
        // greys that read on the light bar and the light selected segment.
        {"librarySegmentSelectedTitle", "#1C1C1E", "#D4D4D4"},
        {"librarySegmentTitle", "#6C6C70", "#848484"},
        {"main", "#D97A00", "#FFAA2B"},
        {"mainViewBackground", "#F2F2F7", "#131316"},
        {"myPopoverBG", "#FFFFFF", "#2A2A2F"},
        {"navBarMainBackground", "#FAFAFC", "#1C1C21"},
        {"notationAutoLooped", "#5856D6", "#7D7AFF"},
        {"notationHighlight", "#FF9500", "#FF9F0A"},
        {"notationSticking", "#1C1C1E", "#E5E5EA"},
        {"notationStickingMuted", "#C7C7CC", "#48484A"},
        {"notationStickingUnselected", "#8E8E93", "#8E8E93"},
        {"overridden", "#E0322A", "#FF453A"},
        {"practiceLogColor", "#007AFF", "#0A84FF"},
        // Titles of segments not selected: "main", darkened in the light
        // appearance so that they read on the control's pale grey.
        {"segmentTitle", "#8F4A00", "#FFAA2B"},
        {"tableCellBackgroundSelected", "#D3E7FB", "#1F3A5A"},
        {"tableCellBackgroundSelectedPlaylistItem", "#FCE7C4", "#4A3415"},
        {"tableCellMainText", "#1C1C1E", "#F2F2F7"},
        {"tableHeaderText", "#3C3C43", "#C7C7CC"},
        {"transcribeExtend", "#E6E6EC", "#1A1A1F"},
    };
    return colors;
}

}  // namespace

void registerAssetCatalogue() {
    // std::call_once makes concurrent first calls wait for a single registration. If
    // registerColorAssets throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] { Theme::registerColorAssets(catalogue()); });
}

QColor ColorResource::color() const {
    // Registering here means a colour read before the application's start-up call still finds its
    // name.
    registerAssetCatalogue();
    return Color::named(name_);
}

// The same lookup with the appearance fixed, for example to read the dark variant while the light
// one is in force.
QColor ColorResource::color(Color::Appearance appearance) const {
    registerAssetCatalogue();
    return Color::named(name_, appearance);
}

// Each accessor keeps a function-local static, so every call returns the same object at the same
// address. The language guarantees that its first construction happens once, even across threads.
const ColorResource& ColorResource::TimerButtonCancel() {
    static const ColorResource symbol("TimerButtonCancel");
    return symbol;
}
const ColorResource& ColorResource::TimerButtonStart() {
    static const ColorResource symbol("TimerButtonStart");
    return symbol;
}
const ColorResource& ColorResource::buttonBG() {
    static const ColorResource symbol("buttonBG");
    return symbol;
}
const ColorResource& ColorResource::buttonDisabled() {
    static const ColorResource symbol("buttonDisabled");
    return symbol;
}
const ColorResource& ColorResource::buttonSelected() {
    static const ColorResource symbol("buttonSelected");
    return symbol;
}
const ColorResource& ColorResource::goalListCell() {
    static const ColorResource symbol("goalListCell");
    return symbol;
}
const ColorResource& ColorResource::goalSpecific() {
    static const ColorResource symbol("goalSpecific");
    return symbol;
}
const ColorResource& ColorResource::labelPrimary() {
    static const ColorResource symbol("labelPrimary");
    return symbol;
}
const ColorResource& ColorResource::labelSecondary() {
    static const ColorResource symbol("labelSecondary");
    return symbol;
}
const ColorResource& ColorResource::main() {
    static const ColorResource symbol("main");
    return symbol;
}
const ColorResource& ColorResource::mainViewBackground() {
    static const ColorResource symbol("mainViewBackground");
    return symbol;
}
const ColorResource& ColorResource::myPopoverBG() {
    static const ColorResource symbol("myPopoverBG");
    return symbol;
}
const ColorResource& ColorResource::navBarMainBackground() {
    static const ColorResource symbol("navBarMainBackground");
    return symbol;
}
const ColorResource& ColorResource::notationAutoLooped() {
    static const ColorResource symbol("notationAutoLooped");
    return symbol;
}
const ColorResource& ColorResource::notationHighlight() {
    static const ColorResource symbol("notationHighlight");
    return symbol;
}
const ColorResource& ColorResource::notationSticking() {
    static const ColorResource symbol("notationSticking");
    return symbol;
}
const ColorResource& ColorResource::notationStickingMuted() {
    static const ColorResource symbol("notationStickingMuted");
    return symbol;
}
const ColorResource& ColorResource::notationStickingUnselected() {
    static const ColorResource symbol("notationStickingUnselected");
    return symbol;
}
const ColorResource& ColorResource::overridden() {
    static const ColorResource symbol("overridden");
    return symbol;
}
const ColorResource& ColorResource::practiceLogColor() {
    static const ColorResource symbol("practiceLogColor");
    return symbol;
}
const ColorResource& ColorResource::tableCellBackgroundSelected() {
    static const ColorResource symbol("tableCellBackgroundSelected");
    return symbol;
}
const ColorResource& ColorResource::tableCellBackgroundSelectedPlaylistItem() {
    static const ColorResource symbol("tableCellBackgroundSelectedPlaylistItem");
    return symbol;
}
const ColorResource& ColorResource::tableCellMainText() {
    static const ColorResource symbol("tableCellMainText");
    return symbol;
}
const ColorResource& ColorResource::tableHeaderText() {
    static const ColorResource symbol("tableHeaderText");
    return symbol;
}
const ColorResource& ColorResource::transcribeExtend() {
    static const ColorResource symbol("transcribeExtend");
    return symbol;
}

// Returns the objects of exactly these 25 accessors; a new accessor is left out unless it is added
// here too.
std::vector<const ColorResource*> ColorResource::all() {
    // Each entry calls its accessor, so building this list also constructs any symbol not yet
    // made.
    return {&TimerButtonCancel(),
            &TimerButtonStart(),
            &buttonBG(),
            &buttonDisabled(),
            &buttonSelected(),
            &goalListCell(),
            &goalSpecific(),
            &labelPrimary(),
            &labelSecondary(),
            &main(),
            &mainViewBackground(),
            &myPopoverBG(),
            &navBarMainBackground(),
            &notationAutoLooped(),
            &notationHighlight(),
            &notationSticking(),
            &notationStickingMuted(),
            &notationStickingUnselected(),
            &overridden(),
            &practiceLogColor(),
            &tableCellBackgroundSelected(),
            &tableCellBackgroundSelectedPlaylistItem(),
            &tableCellMainText(),
            &tableHeaderText(),
            &transcribeExtend()};
}

std::string ImageResource::path() const {
    // Example: the name "polyrhythmIcon" gives <resources>/images/polyrhythmIcon.svg. The name is
    // used as it stands, and nothing here checks that the file exists.
    return (Paths::resources() / "images" / (name_ + ".svg")).string();
}

QImage ImageResource::image(QSize size) const {
    // An empty size (a width or height of zero or less) returns a null image before the file is
    // read.
    if (size.isEmpty()) return {};
    QSvgRenderer renderer(QString::fromStdString(path()));
    // A missing file, or one that does not parse, leaves the renderer invalid and gives a null
    // image.
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Clearing first keeps every area the SVG leaves undrawn transparent rather than
    // uninitialised.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // With no target rectangle the renderer draws into the painter's whole device, so the drawing
    // is fitted to the requested size.
    renderer.render(&painter);
    return image;
}

QIcon ImageResource::icon() const {
    const QString file = QString::fromStdString(path());
    // The existence check makes a missing file give a null QIcon, which callers can test with
    // isNull().
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

// The image symbols follow the same pattern as the colour symbols: one shared instance per name,
// made on first call.
const ImageResource& ImageResource::backgroundMainViewGradientMac() {
    static const ImageResource symbol("backgroundMainViewGradientMac");
    return symbol;
}
const ImageResource& ImageResource::tinyIconForQR() {
    static const ImageResource symbol("tinyIconForQR");
    return symbol;
}
const ImageResource& ImageResource::polyrhythmIcon() {
    static const ImageResource symbol("polyrhythmIcon");
    return symbol;
}

std::vector<const ImageResource*> ImageResource::all() {
    // Lists only these three image symbols; a new accessor must be added here to be included.
    return {&backgroundMainViewGradientMac(), &tinyIconForQR(), &polyrhythmIcon()};
}

}  // namespace tickora
