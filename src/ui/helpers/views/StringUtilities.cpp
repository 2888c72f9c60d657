#include "ui/helpers/views/StringUtilities.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPixmap>

#include <cmath>

#include "platform/assets/Assets.h"

namespace tickora {

namespace {

// The symbol as an inline image the height of the font's ascent, its pixels
// tinted now so that a colour set on the text later does not change it.
// Rendered at twice the size so that it stays sharp on high-density screens.
QString symbolImage(const std::string& name, const QColor& color, const QFont& font) {
    if (!assets::hasSymbol(name)) return {};
    const int side = std::max(1, static_cast<int>(std::lround(QFontMetricsF(font).ascent())));
    const QPixmap pixmap = assets::symbolPixmap(name, QSize(side, side) * 2, color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QString("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(side);
}

QString cssFont(const QFont& font) {
    QString css = "font-family:'" + font.family().toHtmlEscaped() + "';";
    if (font.pointSizeF() > 0)
        css += QString("font-size:%1pt;").arg(font.pointSizeF());
    else
        css += QString("font-size:%1px;").arg(font.pixelSize());
    css += QString("font-weight:%1;").arg(font.weight());
    if (font.italic()) css += "font-style:italic;";
    return css;
}

// The blanks between symbol and text are plain characters; "pre" keeps them
// from collapsing into one, as they would in HTML.
constexpr const char* kOpen = "<span style=\"white-space:pre\">";
constexpr const char* kClose = "</span>";

}  // namespace

AttributedString StringUtilities::attributedText(const std::string& text, const QColor& color,
                                                 const SymbolName& prefixSymbolSystemName,
                                                 const SymbolName& suffixSymbolSystemName,
                                                 const QFont& font) {
    QString html = kOpen;
    if (prefixSymbolSystemName) html += symbolImage(*prefixSymbolSystemName, color, font) + " ";
    html += "<span style=\"" + cssFont(font) + "color:" + color.name(QColor::HexRgb) + ";\">" +
            QString::fromStdString(text).toHtmlEscaped() + kClose;
    if (suffixSymbolSystemName) html += " " + symbolImage(*suffixSymbolSystemName, color, font);
    html += kClose;
    return AttributedString::fromRichText(html);
}

AttributedString StringUtilities::attributedTextWithSymbols(const SymbolName& symbolName,
                                                            const SymbolName& symbolName2, const QFont& font,
                                                            const QColor& color) {
    return attributedText({}, color, symbolName, symbolName2, font);
}

AttributedString StringUtilities::attributedTextWithSymbol(const SymbolName& symbolName, const QFont& font,
                                                           const QColor& color) {
    return attributedText({}, color, symbolName, std::nullopt, font);
}

}  // namespace tickora
