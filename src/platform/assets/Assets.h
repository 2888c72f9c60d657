// The interface layer's access to the application's own assets: the glyph
// fonts and the font substitutions, and the icons named by system-symbol names.
// Everything here runs on the main (GUI) thread, after the QGuiApplication exists.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string>

namespace tickora::assets {

// Registers every font file of Paths::resources()/"fonts" with QFontDatabase, and
// the FontAwesome file of fonts-font-awesome when fontconfig does not already list
// it. Safe to call more than once; true when every file could be registered.
bool registerApplicationFonts();

// The family that stands for a font name the screens use ("Rhythms",
// "HelveticaNeue-Light", "M+ 2p", "FontAwesome", ...). Unknown names give the
// default interface family. Registers the application fonts on first use.
QString fontFamilyFor(const std::string& name);

// The font for a name at a size in points, with the weight and slant the name
// carries ("-Bold", "-Light", "-Italic", ...).
QFont font(const std::string& name, double pointSize);

// The SVG file drawn for a system-symbol name, or the warning icon's file when
// the name has no icon of its own.
QString symbolPath(const std::string& systemName);
bool hasSymbol(const std::string& systemName);

// The symbol as an icon or a pixmap in one colour; an invalid tint takes the
// palette's text colour. Disabled icons are drawn faded.
QIcon symbolIcon(const std::string& systemName, const QColor& tint = {});
QPixmap symbolPixmap(const std::string& systemName, const QSize& size, const QColor& tint = {});

}  // namespace tickora::assets
