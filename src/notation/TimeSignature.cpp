/*
 * Holds a metre, derives its sixteenth counts and beat grouping with integer rules, draws it with
 * glyph digits, and reads and writes it as top and bottom; the constructor raises values below 1,
 * while decode keeps what it reads through unchecked.
 */
#include "notation/TimeSignature.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "notation/DecodingError.h"
#include "notation/GlyphText.h"
#include "notation/Hashing.h"

namespace tickora::notation {

bool isPowerOfTwo(long long value) {
    // Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, while 6 & 5 is 4.
    return value > 0 && (value & (value - 1)) == 0;
}

TimeSignature::TimeSignature(int top_, int bottom_)
    : top(top_ < 1 ? 1 : top_), bottom(bottom_ < 1 ? 1 : bottom_) {}

TimeSignature TimeSignature::unchecked(int top, int bottom) {
    // Built from the default and then assigned, so the constructor's raise to 1 is bypassed.
    TimeSignature t;
    t.top = top;
    t.bottom = bottom;
    return t;
}

std::string TimeSignature::displayString() const {
    return std::to_string(top) + "/" + std::to_string(bottom);
}

int TimeSignature::sixteenthsPerBar() const {
    // Integer division: 6/8 gives 6 x 2 = 12, 7/16 gives 7, and a bottom of 32 gives 0 because 16
    // / 32 is 0.
    return bottom < 1 ? 0 : top * (16 / bottom);
}

int TimeSignature::sixteenthsPerBeatUnit() const {
    return bottom < 1 ? 0 : 16 / bottom;
}

int TimeSignature::leftoverSixteenths() const {
    // What a bar holds beyond whole quarters: 7/8 has 14 sixteenths, leaving 2.
    return sixteenthsPerBar() % 4;
}

bool TimeSignature::isCompound() const {
    // 6/8 and 12/8 are compound; 3/8 is not, because top must be at least 4.
    return top >= 4 && top % 3 == 0 && isPowerOfTwo(bottom);
}

bool TimeSignature::isIrregular() const {
    return !isPowerOfTwo(bottom);
}

int TimeSignature::beatLengthIn16ths() const {
    // Tops of 6, 9, 12 and so on group beats as dotted values: 6/8 gives 6 sixteenths, 12/4 gives
    // 12, and 3/4 gives 4.
    const bool dottedBeats = top >= 4 && top % 3 == 0;
    switch (bottom) {
        case 2:
            return 8;
        case 4:
            return dottedBeats ? 12 : 4;
        case 8:
            return dottedBeats ? 6 : 2;
        default:
            return 4;
    }
}

std::string TimeSignature::glyphString() const {
    auto digits = [](int value) {
        std::string out;
        for (char c : std::to_string(value)) {
            const int digit = (c >= '0' && c <= '9') ? c - '0' : 0;  // a minus sign draws as 0
            out += utf8(static_cast<char32_t>(0xE080 + digit));
        }
        return out;
    };
    return digits(top) + "/" + digits(bottom);
}

nlohmann::ordered_json TimeSignature::encoded() const {
    // ordered_json keeps insertion order, so "top" is written before "bottom".
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["top"] = top;
    object["bottom"] = bottom;
    return object;
}

namespace {

template <typename Json>
Result<int> decodeMember(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        return decodingError(DecodingErrorCode::keyNotFound,
                             std::string("No value associated with key \"") + key + "\" in TimeSignature.");
    }
    // Floats, strings, booleans and null fail both tests; 3000000000 fails the range and so is a
    // type mismatch, not a missing key.
    const bool fits = (it->is_number_integer() && !it->is_number_unsigned() &&
                       it->template get<long long>() >= std::numeric_limits<int>::min() &&
                       it->template get<long long>() <= std::numeric_limits<int>::max()) ||
                      (it->is_number_unsigned() &&
                       it->template get<unsigned long long>() <= std::numeric_limits<int>::max());
    if (!fits) {
        return decodingError(DecodingErrorCode::typeMismatch,
                             std::string("Expected to decode Int for key \"") + key + "\" in TimeSignature.");
    }
    return static_cast<int>(it->template get<long long>());
}

template <typename Json>
Result<TimeSignature> decodeTimeSignature(const Json& object) {
    if (!object.is_object()) {
        return decodingError(DecodingErrorCode::typeMismatch, "Expected a keyed object for TimeSignature.");
    }
    auto top = decodeMember(object, "top");
    // "top" is read first, so when both members are bad the error names "top".
    if (!top) return top.error();
    auto bottom = decodeMember(object, "bottom");
    if (!bottom) return bottom.error();
    return TimeSignature::unchecked(*top, *bottom);
}

}  // namespace

Result<TimeSignature> TimeSignature::decode(const nlohmann::json& object) {
    return decodeTimeSignature(object);
}

Result<TimeSignature> TimeSignature::decode(const nlohmann::ordered_json& object) {
    return decodeTimeSignature(object);
}

}  // namespace tickora::notation

std::size_t std::hash<tickora::notation::TimeSignature>::operator()(
    const tickora::notation::TimeSignature& t) const noexcept {
    return tickora::notation::HashBuilder().add(t.top).add(t.bottom).value();
}
