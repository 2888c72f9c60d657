// A random (version 4) 128-bit identifier. Notes, subdivisions, voices and note
// groups each get a fresh one when they are made; identity never depends on
// their contents, so two equal-looking groups stay distinct items in a list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tickora::notation {

class UUID {
  public:
    // A fresh random identifier (cheap: a per-thread generator, no system call).
    UUID();
    // The all-zero identifier, for values that are overwritten before use.
    static UUID nil();
    // The 8-4-4-4-12 hexadecimal text in either letter case; none for anything else.
    static std::optional<UUID> fromString(std::string_view text);

    // Upper-case 8-4-4-4-12 hexadecimal text.
    std::string uuidString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const UUID& a, const UUID& b) { return a.bytes_ == b.bytes_; }
    friend bool operator<(const UUID& a, const UUID& b) { return a.bytes_ < b.bytes_; }

    std::size_t hashValue() const;

  private:
    struct NilTag {};
    explicit UUID(NilTag) : bytes_{} {}
    std::array<std::uint8_t, 16> bytes_;
};

}  // namespace tickora::notation

template <>
struct std::hash<tickora::notation::UUID> {
    std::size_t operator()(const tickora::notation::UUID& u) const noexcept { return u.hashValue(); }
};
