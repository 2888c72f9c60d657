// The numbers of a polyrhythm link's settings, read from the link's text. Kept
// apart from the helpers that make presets, so the link reader's fuzz target
// reads numbers exactly as the program does without building the store.
#include <charconv>

#include "rhythm/tools/presets/PolyrhythmHelpers.h"

namespace tickora {

std::optional<std::int64_t> PolyrhythmHelpers::integerFromText(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const char* first = text->data();
    const char* last = first + text->size();
    if (*first == '+') ++first;
    if (first == last || *first == '+' || (*first == '-' && first != text->data())) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace tickora
