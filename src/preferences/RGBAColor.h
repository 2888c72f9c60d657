// A colour setting as plain components, and its stored form: 32 bytes holding red,
// green, blue and alpha as IEEE-754 doubles in little-endian byte order. Screens
// convert to their toolkit's colour; nothing here depends on one.
#pragma once

#include <optional>

#include "platform/Value.h"

namespace tickora {

struct RGBAColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    // The standard named colours the colour settings fall back to.
    static constexpr RGBAColor white() { return {1.0, 1.0, 1.0, 1.0}; }
    static constexpr RGBAColor black() { return {0.0, 0.0, 0.0, 1.0}; }
    static constexpr RGBAColor systemBlue() { return {0.0, 122.0 / 255.0, 1.0, 1.0}; }
    static constexpr RGBAColor systemRed() { return {1.0, 59.0 / 255.0, 48.0 / 255.0, 1.0}; }
    static constexpr RGBAColor systemGreen() { return {52.0 / 255.0, 199.0 / 255.0, 89.0 / 255.0, 1.0}; }

    // Whether the colour has usable components (all finite); one that has not is
    // not stored.
    bool hasComponents() const;

    friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};

inline constexpr std::size_t kColorDataSize = 32;

// Null for a colour without usable components; components are clamped to 0 to 1.
std::optional<Data> encodeColorData(const RGBAColor& color);
// Null unless the data is exactly 32 bytes of finite components from 0 to 1, the
// only form the writer produces; anything else (short, hand-edited) is no colour.
std::optional<RGBAColor> decodeColorData(const Data& data);

}  // namespace tickora
