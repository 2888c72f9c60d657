/*
 * Hashes markers, hands out two shared marker values and maps marker types to and from text. A
 * local Hasher folds each value into one seed, with overloads that feed compound kinds part by
 * part. hashValue feeds the Hasher every field of the record. The default section colour and the
 * empty marker are each built once on first use and returned by reference.
 */
#include "songs/model/Marker.h"

#include <functional>

namespace tickora {

namespace {

// Feeds values one after another, as the hashing of a record does.
class Hasher {
  public:
    template <typename T>
    void combine(const T& value) {
        mix(std::hash<T>{}(value));
    }
    // -0.0 equals 0.0, so both must hash alike.
    void combine(double value) { mix(std::hash<double>{}(value == 0.0 ? 0.0 : value)); }
    void combine(const UIColor& c) {
        combine(c.red);
        combine(c.green);
        combine(c.blue);
        combine(c.alpha);
    }
    void combine(const SectionColor& c) {
        combine(c.assetName);
        combine(c.color);
    }
    void combine(const notation::TimeSignature& t) {
        combine(t.top);
        combine(t.bottom);
    }
    void combine(Marker::MarkerType type) { combine(rawValue(type)); }
    // An optional as a presence flag followed by its value.
    template <typename T>
    void combine(const std::optional<T>& value) {
        combine(value.has_value());
        if (value) combine(*value);
    }
    void combine(const std::vector<double>& values) {
        combine(values.size());
        for (const double v : values) combine(v);
    }
    std::size_t value() const { return seed_; }

  private:
    // Each value is mixed with shifted copies of the old seed, so the order of the combine calls
    // matters: swapping two fields usually changes the hash.
    void mix(std::size_t h) { seed_ ^= h + 0x9E3779B97F4A7C15ULL + (seed_ << 6) + (seed_ >> 2); }
    std::size_t seed_ = 0;
};

}  // namespace

const SectionColor& Marker::defaultSectionColor() {
    // A function-local static, built once on first call, so the returned reference stays valid for
    // the whole run.
    static const SectionColor blue = SectionColor::rgb({0.0, 122.0 / 255.0, 1.0, 1.0});
    return blue;
}

// Type bar, location 0 and isEmptyMarker set; every other field keeps the default of a new marker.
const Marker& Marker::emptyMarker() {
    static const Marker empty = [] {
        Marker marker;
        marker.type = MarkerType::bar;
        marker.location = 0.0;
        marker.isEmptyMarker = true;
        return marker;
    }();
    return empty;
}

// An empty label does not count: with label "" and detail text "x" the second test still gives
// true.
bool Marker::hasLabelOrDetailText() const {
    if (label && !label->empty()) return true;
    return detailText && !detailText->empty();
}

// Feeds every field in declaration order, the same set the defaulted == compares, so equal markers
// hash alike.
std::size_t Marker::hashValue() const {
    Hasher h;
    h.combine(id);
    h.combine(type);
    h.combine(location);
    h.combine(timeSig);
    h.combine(isSection);
    h.combine(label);
    h.combine(detailText);
    h.combine(sectionName);
    h.combine(sectionNameAutoNumbered);
    h.combine(sectionText);
    h.combine(customBarNumber);
    h.combine(timestamp);
    h.combine(barNumber);
    h.combine(sectionNumber);
    h.combine(sectionBarNumber);
    h.combine(sectionBarCount);
    h.combine(locationBeforeNudge);
    h.combine(timeSigDisplayString);
    h.combine(calculatedTempo);
    h.combine(tempoDisplayString);
    h.combine(calculatedSectionTempo);
    h.combine(sectionTempoDisplayString);
    h.combine(endLocation);
    h.combine(sectionColor);
    h.combine(sectionTextIsWhite);
    h.combine(isEmptyMarker);
    h.combine(beatMarkers);
    h.combine(flagLocation);
    return h.value();
}

std::string_view rawValue(Marker::MarkerType type) {
    switch (type) {
        case Marker::MarkerType::loop:
            return "loop";
        case Marker::MarkerType::bar:
            return "bar";
        case Marker::MarkerType::flag:
            return "flag";
    }
    // Answers a value outside the three named cases, as a cast integer could be.
    return "bar";
}

// Tries each type's text in turn; the match is exact and case-sensitive, so "Bar" gives none.
std::optional<Marker::MarkerType> markerTypeFromRawValue(std::string_view text) {
    for (const auto type : {Marker::MarkerType::loop, Marker::MarkerType::bar, Marker::MarkerType::flag})
        if (rawValue(type) == text) return type;
    return std::nullopt;
}

}  // namespace tickora
