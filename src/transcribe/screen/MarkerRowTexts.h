// What the marker rows and section headers show, worked out without widgets:
// their texts, which colour role a text takes, which row a marker gets, and the
// countdown of a time stamp. The views in views/ only lay these out and paint.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "songs/model/Marker.h"
#include "transcribe/screen/DisplaySettings.h"

namespace tickora {

// The standard width of section-title and selected-bar capsules, in points.
inline constexpr double capsuleWidth = 150.0;

// The row a marker list shows for a marker; a marker without a type is a bar.
enum class MarkerRowKind { loop, bar, flag };
MarkerRowKind markerRowKind(const Marker& marker);

// The marker a section's header shows: the first bar of the section's list;
// none when the section lists no bar (its header then has no marker).
std::optional<Marker> sectionHeaderMarker(const std::vector<Marker>& section);

namespace markertext {

inline constexpr const char* kSectionFallback = "Section";
inline constexpr const char* kLoopStart = "Loop Start";
inline constexpr const char* kLoopEnd = "Loop End";
inline constexpr const char* kLoopStartSymbol = "mappin";
inline constexpr const char* kLoopEndSymbol = "mappin.slash";
inline constexpr const char* kFlagSymbol = "flag.fill";
// The minus sign U+2212 before a countdown.
inline constexpr const char* kCountdownPrefix = "\u2212";
// A countdown of a marker without an end counts towards this many seconds.
inline constexpr double kCountdownWithoutEnd = 456.0;
// The countdown's rebuild interval while it ticks.
inline constexpr double kCountdownInterval = 0.1;
// The bar text's column, so that the colons of a list line up.
inline constexpr double kBarTextColumnWidth = 60.0;

// The name in a section capsule: the auto-numbered name, the name, "Section".
std::string sectionTitle(const Marker& marker);
// White unless the capsule is filled and the section asks for black text.
bool sectionTitleIsWhite(const Marker& marker, bool borderOnly);
// "Bar 5"; empty without a bar number (the capsule still shows).
std::string selectedBarText(const Marker& marker);
// "1 Bar", "8 Bars": the plural rule of the user's language through ICU.
std::string barCountText(std::int64_t count);
// The texts beside a section title: the bar count, " 4/4", and in the
// detailed mode " 120 BPM" when the section has a tempo of at least 1.
std::vector<std::string> sectionTitleAndBarCountTexts(const Marker& marker, DisplayMode mode);

// A bar row's first line.
std::string barText(const Marker& marker);                        // "Bar 3:" or ":"
std::optional<std::string> barTimeSignatureText(const Marker& marker);  // " 3/4", not on section starts
std::optional<std::string> shownText(const std::optional<std::string>& text);  // none when empty

// A loop row's title, its symbol and the colour its title takes.
enum class TextRole { primary, secondary, red };
std::string loopTitle(const Marker& marker);
std::string loopSymbol(const Marker& marker);
TextRole loopTitleRole(const Marker& marker, const Marker& selectedLoopMarker);

// A marker's start time as a time stamp: "1:05", never hundredths.
std::string startStampText(const Marker& marker);
// The countdown to the marker's end (456 s without one) from the player's
// position P: "−" and minutes:seconds of E − (P − 1), P − 1 in single precision;
// "−00:00" once past the end.
std::string countdownText(const Marker& marker, float position);
// Whether a countdown ticks: only an active stamp, and only while the song
// plays or the position slider is dragged.
inline bool countdownTicks(bool isTimeLineActive, bool shouldUpdateTimeLines) {
    return isTimeLineActive && shouldUpdateTimeLines;
}

}  // namespace markertext
}  // namespace tickora
