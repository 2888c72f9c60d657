// One marker of a transcribed song: a bar line (which may open a section), one
// end of the loop range, or a flag at a point of time. Ten fields are the
// stored record (the JSON form, TranscribedSongJSON.cpp); the other eighteen are
// worked out by the transcribe screen's model after every load and edit, and only
// carried here so that the marker views can read them.
//
// Identity is `id`: two copies of one marker stop being equal as soon as a
// worked-out field differs, so code that asks "is this the same marker" compares
// ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notation/TimeSignature.h"
#include "notation/UUID.h"
#include "ui/helpers/UIColor.h"

namespace tickora {

// A section's colour: an asset colour by name, which the screen resolves for its
// appearance (light or dark), or a colour of its own (a user's section label).
struct SectionColor {
    std::optional<std::string> assetName;
    UIColor color;

    static SectionColor named(std::string asset) { return {std::move(asset), {}}; }
    static SectionColor rgb(UIColor value) { return {std::nullopt, value}; }

    friend bool operator==(const SectionColor&, const SectionColor&) = default;
};

struct Marker {
    enum class MarkerType { loop, bar, flag };

    // The asset colour "main", every new marker's section colour.
    static SectionColor mainAccentColor() { return SectionColor::named("main"); }
    // The system blue, for sections whose name matches no user label.
    static const SectionColor& defaultSectionColor();
    // Stands for "no marker" wherever a marker value is needed; its id is new on
    // every run of the program.
    static const Marker& emptyMarker();

    // Stored fields.
    notation::UUID id;
    std::optional<MarkerType> type = MarkerType::bar;
    double location = 0.0;
    notation::TimeSignature timeSig;
    bool isSection = false;
    std::optional<std::string> label;
    std::optional<std::string> detailText;
    std::optional<std::string> sectionName = std::string("Section");
    // Worked out by the transcribe model (except sectionText and customBarNumber).
    std::optional<std::string> sectionNameAutoNumbered;
    std::optional<std::string> sectionText;
    std::optional<std::int64_t> customBarNumber;
    std::optional<double> timestamp;
    std::int64_t barNumber = 0;
    std::int64_t sectionNumber = 1;
    std::optional<std::int64_t> sectionBarNumber = 0;
    std::optional<std::int64_t> sectionBarCount = 1;
    std::optional<double> locationBeforeNudge = 0.0;
    std::optional<std::string> timeSigDisplayString;
    std::int64_t calculatedTempo = 0;
    std::optional<std::string> tempoDisplayString;
    std::int64_t calculatedSectionTempo = 0;
    std::optional<std::string> sectionTempoDisplayString;
    std::optional<double> endLocation;
    std::optional<SectionColor> sectionColor = mainAccentColor();
    std::optional<bool> sectionTextIsWhite = true;
    std::optional<bool> isEmptyMarker = false;
    std::vector<double> beatMarkers;
    std::optional<double> flagLocation = 0.0;

    // A non-empty label, else a non-empty detail text.
    bool hasLabelOrDetailText() const;
    // The name the song lookup's marker list uses.
    bool hasLabelOrDetail() const { return hasLabelOrDetailText(); }

    std::size_t hashValue() const;
    friend bool operator==(const Marker&, const Marker&) = default;
};

// "loop", "bar", "flag".
std::string_view rawValue(Marker::MarkerType type);
std::optional<Marker::MarkerType> markerTypeFromRawValue(std::string_view text);

}  // namespace tickora

template <>
struct std::hash<tickora::Marker> {
    std::size_t operator()(const tickora::Marker& marker) const noexcept { return marker.hashValue(); }
};
