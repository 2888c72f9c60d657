// A metre: beats per bar over the note value of the beat. Also the form every
// JSON document of the application stores a metre in: {"top": n, "bottom": m},
// "top" written first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Error.h"

namespace tickora::notation {

struct TimeSignature {
    int top = 4;
    int bottom = 4;

    TimeSignature() = default;
    // Values below 1 become 1.
    TimeSignature(int top_, int bottom_);
    // Exactly as given, as a decoder stores what it reads.
    static TimeSignature unchecked(int top, int bottom);

    // "6/8"; also the identity of the value.
    std::string displayString() const;
    std::string id() const { return displayString(); }

    // The integer rules divide by `bottom`; a decoded bottom of 0 or below gives 0.
    int sixteenthsPerBar() const;
    int sixteenthsPerBeatUnit() const;
    int leftoverSixteenths() const;
    bool isCompound() const;
    bool isIrregular() const;
    int beatLengthIn16ths() const;
    // Digits as the time-signature digit glyphs U+E080...U+E089, around "/".
    std::string glyphString() const;

    nlohmann::ordered_json encoded() const;
    // Both members must be present and integers; values are kept as read
    // (a value outside the 32-bit range is a type mismatch).
    static Result<TimeSignature> decode(const nlohmann::json& object);
    static Result<TimeSignature> decode(const nlohmann::ordered_json& object);

    friend bool operator==(const TimeSignature&, const TimeSignature&) = default;
};

// Powers of two from 1 up.
bool isPowerOfTwo(long long value);

}  // namespace tickora::notation

template <>
struct std::hash<tickora::notation::TimeSignature> {
    std::size_t operator()(const tickora::notation::TimeSignature& t) const noexcept;
};
