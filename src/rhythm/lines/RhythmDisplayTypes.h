// The vocabulary shared by the rhythm display's model and its widget: modes,
// line numbers, rectangles in points, the colour roles the model assigns, the
// font metrics the widget measures for the model, and the delegate through
// which the display reports touches to its host.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

// 0 the main screen's read-only display; 1 the line editor entering stickings,
// sounds and accents; 2 the line editor editing the note groups.
enum class RhythmDisplayMode : int { mainDisplay = 0, entry = 1, listEdit = 2 };

// The lines of the display, as selection, hit-testing and help texts number them.
enum class DisplayLine : int { accent = 0, notes = 1, sticking1 = 2, sticking2 = 3 };

struct DisplayRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centerY() const { return y + height / 2; }
    friend bool operator==(const DisplayRect&, const DisplayRect&) = default;
};

// What the model paints with; the widget maps each role to the theme's colour.
enum class DisplayColor : int {
    notation,
    notationHighlight,
    notationAutoLooped,  // the positions of the second and later cycles
    main,
    notationSticking,
    notationStickingMuted,
    notationStickingUnselected,
    buttonPrimary,
    labelSecondary,
    white,
    cycleMarker,
};

// Font names the display uses.
inline constexpr const char* kNotesFont = "Rhythms";
inline constexpr const char* kStickingFont = "Roruzaze-Rave";
inline constexpr const char* kHelpFont = "HelveticaNeue-Light";
inline constexpr const char* kCursorFont = "Arial";
inline constexpr const char* kEmptyStateFont = "Helvetica";

// Text measurement, in points, of a font given by name and size.
class RhythmDisplayMetrics {
  public:
    virtual ~RhythmDisplayMetrics() = default;
    virtual double lineHeight(const std::string& font, double size) const = 0;
    virtual double textWidth(const std::string& font, double size, const std::string& text) const = 0;
    // The height of the text's bounding box.
    virtual double textHeight(const std::string& font, double size, const std::string& text) const = 0;
};

// The host's side. Every message is optional.
class RhythmDisplayViewDelegate {
  public:
    virtual ~RhythmDisplayViewDelegate() = default;
    // A highlight on the edit page that came from a pan or a tap.
    virtual void highlightedNoteChangedToIndex(std::int64_t) = 0;
    virtual void movedCursorToEndOfPattern() = 0;
    virtual void accentLineTouched() = 0;
    virtual void line1Touched() = 0;
    virtual void line2Touched() = 0;
    virtual void rhythmDisplayTouched() = 0;
    virtual void lineAccentLongPress() = 0;
    virtual void longPressRhythm() = 0;
    virtual void line1LongPress() = 0;
    virtual void line2LongPress() = 0;
    virtual void zoomValueChangedTo(double) = 0;
};

}  // namespace tickora
