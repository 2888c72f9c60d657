/*
 * Makes alert items, each stamped with a fresh random identifier. The identifier is built from two
 * 64-bit draws of a per-thread generator and printed as uppercase hex in the 8-4-4-4-12 form, so
 * two items with the same texts still differ.
 */
#include "ui/helpers/AlertItem.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace tickora {

namespace {

std::string randomIdentifier() {
    // Each thread seeds its own generator once from random_device, so drawing needs no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    // Two passes fill the 16 bytes, eight per 64-bit word, lowest byte of the word first.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = generator();
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = std::uint8_t(word >> (8 * j));
    }
    bytes[6] = std::uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = std::uint8_t((bytes[8] & 0x3F) | 0x80);  // the standard variant
    // 32 hex digits, 4 hyphens and the terminating null make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace

AlertItem AlertItem::make(std::string title, std::string message, std::string buttonTitle) {
    return {randomIdentifier(), std::move(title), std::move(message), std::move(buttonTitle)};
}

}  // namespace tickora
