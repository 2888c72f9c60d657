// Where the bar line strip draws its lines and shading, worked out without
// widgets so that tests can check every rule. The strip shows the visible window
// of the song (S to E seconds) across its width W: a line per bar inside the
// window (a section start thicker, in its section colour), the last seek
// position, and dark shading before the song's start and after its end while the
// song is not trimmed to them. A time t lies at x = W · ((t − S) / (E − S)), the
// quotient taken in single precision as the time line's own numbers are.
#pragma once

#include <optional>
#include <vector>

#include "notation/UUID.h"
#include "songs/model/Marker.h"

namespace tickora {

class TranscribeModel;

// What the strip reads of the transcribe model.
struct BarLineInput {
    float start = 0.0f;  // S
    float end = 0.0f;    // E
    double width = 0.0;  // W
    double height = 0.0; // H
    std::vector<Marker> bars;
    std::optional<float> seekFraction;
    bool isTrimmed = false;
    bool hasTrimmedStart = false;
    bool hasTrimmedEnd = false;
    std::optional<float> songStartLocation;
    std::optional<float> songEndLocation;
    std::optional<double> playerDuration;

    static BarLineInput fromModel(const TranscribeModel& model, double width, double height);
};

// One filled rectangle, placed by its centre.
struct BarLineRect {
    double centerX = 0.0;
    double centerY = 0.0;
    double width = 0.0;
    double height = 0.0;

    double left() const { return centerX - width / 2; }
    double right() const { return centerX + width / 2; }
    friend bool operator==(const BarLineRect&, const BarLineRect&) = default;
};

struct BarLine {
    notation::UUID id;
    BarLineRect rect;
    bool isSection = false;
    // A section start's colour ("main" when it has none); none for other bars,
    // which take the secondary foreground colour.
    std::optional<SectionColor> color;
    friend bool operator==(const BarLine&, const BarLine&) = default;
};

struct BarLineLayout {
    static constexpr double kSectionBarWidth = 2.0;
    static constexpr double kSectionBarHeightFraction = 0.75;
    static constexpr double kBarWidth = 1.0;
    static constexpr double kBarHeightFraction = 0.6;
    static constexpr double kSeekLineWidth = 1.0;
    static constexpr double kSeekLineOpacity = 0.4;
    static constexpr double kShadeOpacity = 0.4;
    // How far the shading reaches past the song's start and end.
    static constexpr double kShadeOverhang = 8.0;
    // The end shading's length when the player knows no duration.
    static constexpr float kDurationWithoutPlayer = 1000.0f;

    std::vector<BarLine> bars;
    std::optional<BarLineRect> seekLine;
    std::optional<BarLineRect> startShade;
    std::optional<BarLineRect> endShade;

    static BarLineLayout make(const BarLineInput& input);
    friend bool operator==(const BarLineLayout&, const BarLineLayout&) = default;
};

}  // namespace tickora
