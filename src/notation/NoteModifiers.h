// Articulations of a written note. An element holds an optional NoteModifiers:
// having none differs from having a record whose five fields are all absent.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace tickora::notation {

enum class AccentType { regular, tenuto, strong };
enum class GraceNoteType { flam, drag, ruff3, ruff4 };
// The number of stroke slashes through the stem.
enum class SlashType : int { one = 1, two = 2, three = 3, four = 4 };
enum class Tie { tie };
enum class OtherSymbol { openHiHat };

inline std::optional<SlashType> slashTypeFromRaw(long long raw) {
    if (raw < 1 || raw > 4) return std::nullopt;
    return static_cast<SlashType>(raw);
}

struct NoteModifiers {
    std::optional<AccentType> accent{};
    std::optional<GraceNoteType> graceNote{};
    std::optional<SlashType> slash{};
    std::optional<Tie> tie{};
    std::optional<OtherSymbol> otherSymbol{};

    // Field by field: the other record's value where it has one, else ours.
    NoteModifiers merging(const NoteModifiers& other) const {
        return {other.accent ? other.accent : accent, other.graceNote ? other.graceNote : graceNote,
                other.slash ? other.slash : slash, other.tie ? other.tie : tie,
                other.otherSymbol ? other.otherSymbol : otherSymbol};
    }

    friend bool operator==(const NoteModifiers&, const NoteModifiers&) = default;
};

}  // namespace tickora::notation
