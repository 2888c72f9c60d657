// The accent palette's vocabulary without its widget: the four articulation
// buttons with their glyphs (in "Roruzaze-Rave"), sizes and bit values in the
// order the editor cycles them, and the messages the palette sends. The palette
// keeps no articulation of its own: every touch goes to its delegate (the line
// editor), which sets the palette's selections and attached/detached look.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tickora {

class AccentEditViewControllerDelegate {
  public:
    virtual ~AccentEditViewControllerDelegate() = default;
    virtual void accentButtonTouched() = 0;
    virtual void tieButtonTouched() = 0;
    virtual void diddleButtonTouched() = 0;
    virtual void flamDragButtonTouched() = 0;
    // Enters exactly this articulation mask at the cursor (0: none).
    virtual void accentButtonClickedWithAccent(std::int64_t mask) = 0;
    virtual void detachAccentSetTo(bool detached) = 0;
    virtual void accentResetButtonTouched() = 0;
    virtual void moveCursorByAmount(std::int64_t amount) = 0;
};

struct AccentPaletteButton {
    const char* name;
    std::vector<std::string> elements;
    double fontSize;
    std::vector<std::int64_t> bitValues;
};

struct AccentEditPalette {
    static constexpr const char* kFontName = "Roruzaze-Rave";
    static constexpr const char* kHelpPageKey = "URL_AccentsTiesDiddles";
    static constexpr const char* kResetLog = "accent reset button touhed";

    static const AccentPaletteButton& accentButton() {
        static const AccentPaletteButton button{"accentButton", {">", "Ǎ", "Ǐ"}, 20, {1, 2048, 4096}};
        return button;
    }
    static const AccentPaletteButton& diddleButton() {
        static const AccentPaletteButton button{"diddleButton", {"¤", "¥", "¢", "À"}, 25, {2, 4, 8, 512}};
        return button;
    }
    static const AccentPaletteButton& flamDragButton() {
        static const AccentPaletteButton button{"flamDragButton", {"è", "é", "ê", "ë"}, 20, {128, 256, 1024, 8192}};
        return button;
    }
    static const AccentPaletteButton& tieButton() {
        static const AccentPaletteButton button{"tieButton", {"§"}, 40, {16}};
        return button;
    }
    // The element a mask selects on a button: the first of its bits the mask has, -1 for none.
    static int selectedIndexFor(const AccentPaletteButton& button, std::int64_t mask) {
        for (std::size_t i = 0; i < button.bitValues.size(); ++i) {
            if ((mask & button.bitValues[i]) != 0) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace tickora
