// Texts made of a system symbol, a text and a second symbol, for labels and
// buttons: each symbol is an image tinted in the text's colour and drawn at the
// height of the font, with one blank between it and the text.
#pragma once

#include <QColor>
#include <QFont>

#include <optional>
#include <string>

#include "ui/helpers/views/AttributedString.h"

namespace tickora {

class StringUtilities {
  public:
    using SymbolName = std::optional<std::string>;

    // The prefix symbol and a blank, the text in the font and colour, then a
    // blank and the suffix symbol. A symbol name the icon set lacks gives no
    // image (its blank stays).
    static AttributedString attributedText(const std::string& text, const QColor& color,
                                           const SymbolName& prefixSymbolSystemName,
                                           const SymbolName& suffixSymbolSystemName, const QFont& font);
    // No text: the first symbol, two blanks, the second symbol.
    static AttributedString attributedTextWithSymbols(const SymbolName& symbolName,
                                                      const SymbolName& symbolName2, const QFont& font,
                                                      const QColor& color);
    // No text: the symbol followed by one blank.
    static AttributedString attributedTextWithSymbol(const SymbolName& symbolName, const QFont& font,
                                                     const QColor& color);
};

}  // namespace tickora
