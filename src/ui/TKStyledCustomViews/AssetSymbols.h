// The application's asset catalogue: one typed symbol per named colour and per
// named image. Colours have a light and a dark variant and are read by name
// through Color, so every view that asks for "main" follows the appearance the
// moment the theme is applied again. Images are our own SVG files in
// resources/images, drawn at the size the caller asks for.
//
// Each symbol is made on first use and then shared for the rest of the process.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace tickora {

class ColorResource {
  public:
    const std::string& name() const { return name_; }
    // The colour for the appearance in force now (registers the catalogue on first use).
    QColor color() const;
    QColor color(Color::Appearance appearance) const;
    operator QColor() const { return color(); }

    static const ColorResource& TimerButtonCancel();
    static const ColorResource& TimerButtonStart();
    static const ColorResource& buttonBG();
    static const ColorResource& buttonDisabled();
    static const ColorResource& buttonSelected();
    static const ColorResource& goalListCell();
    static const ColorResource& goalSpecific();
    static const ColorResource& labelPrimary();
    static const ColorResource& labelSecondary();
    static const ColorResource& main();
    static const ColorResource& mainViewBackground();
    static const ColorResource& myPopoverBG();
    static const ColorResource& navBarMainBackground();
    static const ColorResource& notationAutoLooped();
    static const ColorResource& notationHighlight();
    static const ColorResource& notationSticking();
    static const ColorResource& notationStickingMuted();
    static const ColorResource& notationStickingUnselected();
    static const ColorResource& overridden();
    static const ColorResource& practiceLogColor();
    static const ColorResource& tableCellBackgroundSelected();
    static const ColorResource& tableCellBackgroundSelectedPlaylistItem();
    static const ColorResource& tableCellMainText();
    static const ColorResource& tableHeaderText();
    static const ColorResource& transcribeExtend();

    // Every colour symbol, in the catalogue's order.
    static std::vector<const ColorResource*> all();

    explicit ColorResource(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

class ImageResource {
  public:
    const std::string& name() const { return name_; }
    // The image drawn at `size`; a null image when its file is missing or unreadable.
    QImage image(QSize size) const;
    QIcon icon() const;
    // The file the image is drawn from.
    std::string path() const;

    static const ImageResource& backgroundMainViewGradientMac();
    static const ImageResource& tinyIconForQR();
    static const ImageResource& polyrhythmIcon();

    static std::vector<const ImageResource*> all();

    explicit ImageResource(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

// Puts the catalogue's colours into Color (once; later calls do nothing). Every
// accessor above calls it, so screens need not; the application calls it at start
// so that style sheets built from colour names find them too.
void registerAssetCatalogue();

}  // namespace tickora
