/*
 * Converts a colour to and from its stored 32-byte form. The two helpers move a double through its
 * 64-bit pattern one byte at a time, lowest byte first, so the stored order is little-endian on
 * any host. encodeColorData writes red, green, blue and alpha at offsets 0, 8, 16 and 24.
 * decodeColorData reads the same offsets and accepts only what that writer can produce: finite
 * values from 0 to 1.
 */
#include "preferences/RGBAColor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tickora {

namespace {

// Byte i takes bits 8i to 8i+7. For 1.0 the pattern is 0x3FF0000000000000, so the bytes come out
// as six zeros, then 0xF0, then 0x3F.
void putDouble(double value, std::uint8_t* out) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double getDouble(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{in[i]} << (8 * i);
    return std::bit_cast<double>(bits);
}

}  // namespace

bool RGBAColor::hasComponents() const {
    return std::isfinite(red) && std::isfinite(green) && std::isfinite(blue) && std::isfinite(alpha);
}

std::optional<Data> encodeColorData(const RGBAColor& color) {
    // A colour with any NaN or infinite component gives none. Callers treat that as no colour to
    // store.
    if (!color.hasComponents()) return std::nullopt;
    // Components beyond 0 to 1 (extended-range colours) are kept at the nearest
    // in-gamut value, so what is written always reads back.
    auto clamped = [](double c) { return std::clamp(c, 0.0, 1.0); };
    Data data(kColorDataSize);
    putDouble(clamped(color.red), data.data());
    putDouble(clamped(color.green), data.data() + 8);
    putDouble(clamped(color.blue), data.data() + 16);
    putDouble(clamped(color.alpha), data.data() + 24);
    return data;
}

std::optional<RGBAColor> decodeColorData(const Data& data) {
    // The size check comes before the four reads, so they never run past the buffer. A 16-byte
    // value gives none.
    if (data.size() != kColorDataSize) return std::nullopt;
    const RGBAColor color{getDouble(data.data()), getDouble(data.data() + 8), getDouble(data.data() + 16),
                          getDouble(data.data() + 24)};
    for (double c : {color.red, color.green, color.blue, color.alpha})
        if (!std::isfinite(c) || c < 0.0 || c > 1.0) return std::nullopt;
    return color;
}

}  // namespace tickora
