// The eye-notes panel's text as the panel model composes it, without a toolkit:
// pieces in order, each with the look it carries, and the font it is shown in.
// The widget turns it into rich text; tests read it directly.
#pragma once

#include <string>
#include <vector>

namespace tickora {

struct EyeNotesText {
    struct Piece {
        std::string text;
        bool underlined = false;
        // The placeholder's colour instead of the label's own.
        bool gray = false;
        // The note's paragraph style; 1 for the plain pieces.
        double lineHeightMultiple = 1.0;
    };
    std::vector<Piece> pieces;
    // The family name the screens use; the font table maps it to an installed one.
    std::string fontName = "HelveticaNeue";
    double fontSize = 13.0;
    bool isPlaceholder = false;

    std::string plainText() const {
        std::string all;
        for (const auto& piece : pieces) all += piece.text;
        return all;
    }
};

}  // namespace tickora
