/*
 * Makes random version-4 identifiers from a per-thread 64-bit Mersenne Twister that seeds itself
 * once, and turns them to and from the 8-4-4-4-12 hexadecimal text. The constructor fills the 16
 * bytes from two draws and then forces the version and variant bits. The parser and the printer
 * both put a dash before bytes 4, 6, 8 and 10, so text printed by uuidString reads back to the
 * same bytes.
 */
#include "notation/UUID.h"

#include <cstring>
#include <random>

namespace tickora::notation {

namespace {

// Being thread_local, each thread seeds its own engine on first use, so no lock is needed; eight
// random_device words go through seed_seq.
std::mt19937_64& generator() {
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

}  // namespace

UUID::UUID() {
    std::uint64_t high = generator()();
    std::uint64_t low = generator()();
    // Each half is copied in host byte order, which does not matter for random bits.
    std::memcpy(bytes_.data(), &high, 8);
    std::memcpy(bytes_.data() + 8, &low, 8);
    // Keeps the low nibble and sets the high one, so 0xAB becomes 0x4B.
    bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF.
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

UUID UUID::nil() {
    return UUID(NilTag{});
}

std::optional<UUID> UUID::fromString(std::string_view text) {
    // Checking the length first guarantees the loop's reads never pass the end.
    if (text.size() != 36) return std::nullopt;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    UUID uuid(NilTag{});
    std::size_t at = 0;
    for (std::size_t i = 0; i < uuid.bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (text[at++] != '-') return std::nullopt;
        }
        const int high = nibble(text[at++]);
        const int low = nibble(text[at++]);
        // One non-hex character rejects the whole text; version and variant bits are not checked,
        // so any 128-bit value parses.
        if (high < 0 || low < 0) return std::nullopt;
        uuid.bytes_[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return uuid;
}

std::string UUID::uuidString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes_[i] >> 4]);
        text.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return text;
}

std::size_t UUID::hashValue() const {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, bytes_.data(), 8);
    std::memcpy(&low, bytes_.data() + 8, 8);
    // Multiplying one half before the XOR keeps equal halves from cancelling to zero.
    return static_cast<std::size_t>(high ^ (low * 0x9E3779B97F4A7C15ULL));
}

}  // namespace tickora::notation
