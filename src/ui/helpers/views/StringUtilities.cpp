#include "ui/helpers/views/StringUtilities.h"

#include <QFontMetricsF>
#include <QPixmap>

#include <cmath>

#include "platform/assets/Assets.h"

namespace tickora {

namespace {

// The symbol as an inline image the height of the font's ascent, its pixels
// tinted now so that a colour set on the text later does not change it.
// Rendered at twice the size so that it stays sharp on high-density screens.
AttributedString symbolImage(const std::string& name, const QColor& color, const QFont& font) {
    if (!assets::hasSymbol(name)) return {};
    const int side = std::max(1, static_cast<int>(std::lround(QFontMetricsF(font).ascent())));
    return AttributedString::attachment(assets::symbolPixmap(name, QSize(side, side) * 2, color).toImage(),
                                        side);
}

}  // namespace

AttributedString StringUtilities::attributedText(const std::string& text, const QColor& color,
                                                 const SymbolName& prefixSymbolSystemName,
                                                 const SymbolName& suffixSymbolSystemName,
                                                 const QFont& font) {
    AttributedString result;
    if (prefixSymbolSystemName)
        result += symbolImage(*prefixSymbolSystemName, color, font) + AttributedString(" ");
    AttributedString body(QString::fromStdString(text));
    body.addAttributes(TextAttributes{color, font, false, std::nullopt}, 0, body.length());
    result += body;
    if (suffixSymbolSystemName)
        result += AttributedString(" ") + symbolImage(*suffixSymbolSystemName, color, font);
    return result;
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
