/*
 * Writes a pattern as a JSON envelope holding a version and a payload, and reads either of the
 * pattern's encodings back. Encoding copies the tempo, the time signature and each source group's
 * length and subdivision states into the envelope, then prints it with its keys in a fixed order.
 * Decoding caps the input size, sends text starting with "http" to the link reader and parses the
 * rest as JSON. Small helpers walk the JSON and return the first missing key or wrong type they
 * meet. The version is checked next, then fromEnvelope checks the time signature and the group
 * bounds before it builds any NoteGroup.
 */
#include "notation/RhythmPatternJSON.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "notation/DecodingError.h"
#include "notation/EncodedPatternLimits.h"
#include "notation/NoteGroupLimits.h"
#include "notation/RhythmPattern.h"
#include "notation/RhythmPatternError.h"
#include "platform/DevLog.h"

namespace tickora::notation {

namespace {

using Json = nlohmann::json;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUTF8(std::string_view text) {
    // Walks the text one encoded character at a time. Lead bytes C0, C1 and F5 to FF are refused
    // outright. E0 and F0 raise the floor of the second byte, which shuts out overlong forms. ED
    // caps the second byte at 9F, which shuts out surrogates, and F4 caps it at 8F, which stops at
    // U+10FFFF.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Each continuation byte must still lie inside the text. A two-byte lead in the last
        // position has n - i = 1 <= 1, so it is refused.
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Only the second byte takes the narrowed range; later bytes need only be 80 to BF.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (next < lo || next > hi) return false;
        }
        i += extra + 1;
    }
    return true;
}

Error keyNotFound(const char* key, const char* type) {
    return decodingError(DecodingErrorCode::keyNotFound,
                         std::string("No value associated with key \"") + key + "\" in " + type + ".");
}

Error typeMismatch(const std::string& what) {
    return decodingError(DecodingErrorCode::typeMismatch, "Expected " + what + ".");
}

// An integer within [minimum, maximum]; fractions, booleans, null and numbers
// out of range are type mismatches, as a strict decoder of that type reports them.
Result<std::int64_t> integerValue(const Json& value, const std::string& what, std::int64_t minimum,
                                  std::int64_t maximum) {
    // The unsigned test comes first so a large non-negative value is compared as unsigned.
    // Fractions, booleans, strings and null match neither branch and end as type mismatches.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(maximum)) return static_cast<std::int64_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= minimum && v <= maximum) return v;
    }
    return typeMismatch("an integer for " + what);
}

// A missing key is reported as keyNotFound. A key that is present with a bad value is reported as
// a typeMismatch, with the key and the type in the message.
Result<std::int64_t> integerMember(const Json& object, const char* key, const char* type,
                                   std::int64_t minimum, std::int64_t maximum) {
    auto it = object.find(key);
    if (it == object.end()) return keyNotFound(key, type);
    return integerValue(*it, std::string("key \"") + key + "\" in " + type, minimum, maximum);
}

// The pointer points into `object` and is valid only as long as `object` is.
Result<const Json*> member(const Json& object, const char* key, const char* type) {
    auto it = object.find(key);
    if (it == object.end()) return keyNotFound(key, type);
    return &*it;
}

// Full 64-bit limits accept any integer here. The real ranges for states and lengths are checked
// later, by decodeSubdivisionState and by fromEnvelope.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

Result<EncodedNoteGroup> decodeNoteGroup(const Json& object) {
    if (!object.is_object()) return typeMismatch("a keyed object for EncodedNoteGroup");
    // Subdivisions are read before the length, so when both are bad the subdivisions' error is the
    // one returned.
    auto subdivisions = member(object, "subdivisions", "EncodedNoteGroup");
    if (!subdivisions) return subdivisions.error();
    if (!(*subdivisions)->is_array()) return typeMismatch("an array for key \"subdivisions\"");
    EncodedNoteGroup group;
    group.subdivisions.reserve((*subdivisions)->size());
    for (const auto& raw : **subdivisions) {
        auto value = integerValue(raw, "a subdivision state", kInt64Min, kInt64Max);
        if (!value) return value.error();
        auto state = decodeSubdivisionState(*value);
        if (!state) return state.error();
        group.subdivisions.push_back(*state);
    }
    auto length = integerMember(object, "noteGroupLengthIn16ths", "EncodedNoteGroup", kInt64Min, kInt64Max);
    if (!length) return length.error();
    group.noteGroupLengthIn16ths = *length;
    return group;
}

Result<EncodedRhythmPattern> decodePayload(const Json& object) {
    if (!object.is_object()) return typeMismatch("a keyed object for EncodedRhythmPattern");
    EncodedRhythmPattern payload;
    // The model keeps the tempo as an int; a wider value is a type mismatch.
    auto tempo = integerMember(object, "tempo", "EncodedRhythmPattern", std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
    if (!tempo) return tempo.error();
    payload.tempo = static_cast<int>(*tempo);
    auto signature = member(object, "timeSignature", "EncodedRhythmPattern");
    if (!signature) return signature.error();
    // This only reads the signature's shape; fromEnvelope checks its range.
    auto timeSignature = TimeSignature::decode(**signature);
    if (!timeSignature) return timeSignature.error();
    payload.timeSignature = *timeSignature;
    auto groups = member(object, "noteGroups", "EncodedRhythmPattern");
    if (!groups) return groups.error();
    if (!(*groups)->is_array()) return typeMismatch("an array for key \"noteGroups\"");
    payload.noteGroups.reserve((*groups)->size());
    for (const auto& entry : **groups) {
        auto group = decodeNoteGroup(entry);
        if (!group) return group.error();
        payload.noteGroups.push_back(std::move(*group));
    }
    return payload;
}

Error tooLarge() {
    return decodingError(DecodingErrorCode::dataCorrupted, "The data is too large to be a rhythm pattern.");
}

}  // namespace

// ordered_json keeps insertion order, so the output always reads version, payload, then tempo,
// timeSignature and noteGroups. Inside each group, subdivisions come before
// noteGroupLengthIn16ths.
nlohmann::ordered_json RhythmPatternEnvelope::encoded() const {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& g : payload.noteGroups) {
        nlohmann::ordered_json states = nlohmann::ordered_json::array();
        for (auto s : g.subdivisions) states.push_back(rawValue(s));
        nlohmann::ordered_json group = nlohmann::ordered_json::object();
        group["subdivisions"] = std::move(states);
        group["noteGroupLengthIn16ths"] = g.noteGroupLengthIn16ths;
        groups.push_back(std::move(group));
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["tempo"] = payload.tempo;
    body["timeSignature"] = payload.timeSignature.encoded();
    body["noteGroups"] = std::move(groups);
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["version"] = version;
    document["payload"] = std::move(body);
    return document;
}

Result<RhythmPatternEnvelope> RhythmPatternEnvelope::decode(std::string_view json) {
    // The size cap is checked before parsing, so oversized input is never parsed.
    if (json.size() > kMaximumEncodedPatternSize) return tooLarge();
    Json document;
    try {
        // Malformed JSON throws; the library's message is carried inside a dataCorrupted error.
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        return decodingError(DecodingErrorCode::dataCorrupted,
                             std::string("The given data was not valid JSON. ") + e.what());
    }
    if (!document.is_object()) return typeMismatch("a keyed object for RhythmPatternEnvelope");
    RhythmPatternEnvelope envelope;
    // Any 64-bit version is accepted here. RhythmPattern::decode checks it against the known
    // formats.
    auto version = integerMember(document, "version", "RhythmPatternEnvelope", kInt64Min, kInt64Max);
    if (!version) return version.error();
    envelope.version = *version;
    auto body = member(document, "payload", "RhythmPatternEnvelope");
    if (!body) return body.error();
    auto payload = decodePayload(**body);
    if (!payload) return payload.error();
    envelope.payload = std::move(*payload);
    return envelope;
}

std::string RhythmPattern::jsonEnvelopeData() const {
    RhythmPatternEnvelope envelope;
    // The version field holds the json format's raw value, and decode compares against that value.
    envelope.version = static_cast<int>(EncodingFormat::json);
    envelope.payload.tempo = tempo_;
    envelope.payload.timeSignature = timeSignature_;
    envelope.payload.noteGroups.reserve(noteGroups_.size());
    for (const auto& g : noteGroups_) {
        EncodedNoteGroup encoded;
        encoded.noteGroupLengthIn16ths = g.noteGroupLengthIn16ths();
        for (const auto& s : g.subdivisions()) encoded.subdivisions.push_back(s.state());
        envelope.payload.noteGroups.push_back(std::move(encoded));
    }
    // dump() with no indent prints compact text on one line.
    return envelope.encoded().dump();
}

Result<Data> RhythmPattern::encoded(EncodingFormat format) const {
    std::string text;
    switch (format) {
        case EncodingFormat::json:
            text = jsonEnvelopeData();
            break;
        case EncodingFormat::compactURL: {
            auto link = compactURL();
            if (!link) return link.error();
            // A link that is not valid UTF-8 is refused with failedToEncodeCompactURL.
            if (!isValidUTF8(*link))
                return rhythmPatternError(RhythmPatternErrorCode::failedToEncodeCompactURL);
            text = std::move(*link);
            break;
        }
        default:
            return rhythmPatternError(RhythmPatternErrorCode::unsupportedEncodingFormat);
    }
    return Data(text.begin(), text.end());
}

Result<RhythmPattern> RhythmPattern::decode(const Data& bytes) {
    // Views the bytes as characters without copying them.
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<RhythmPattern> RhythmPattern::decode(std::string_view bytes) {
    // Nothing this large is a rhythm; refused before it is logged or parsed.
    if (bytes.size() > kMaximumEncodedPatternSize) return tooLarge();
    // Text that is not valid UTF-8 is neither logged nor checked for the link prefix. It goes
    // straight to the JSON parser.
    if (isValidUTF8(bytes)) {
        DevLog::write("Decoded string: " + std::string(bytes));
        if (bytes.starts_with("http")) return fromCompactURLString(bytes);
    }
    auto envelope = RhythmPatternEnvelope::decode(bytes);
    if (!envelope) return envelope.error();
    // A JSON envelope that carries the link format's version gets its own error. Every other
    // version except json's gets unsupportedEncodingFormat.
    if (envelope->version == static_cast<int>(EncodingFormat::compactURL)) {
        return rhythmPatternError(RhythmPatternErrorCode::compactURLDecodedFromJSON);
    }
    if (envelope->version != static_cast<int>(EncodingFormat::json)) {
        return rhythmPatternError(RhythmPatternErrorCode::unsupportedEncodingFormat);
    }
    return fromEnvelope(*envelope);
}

Result<RhythmPattern> RhythmPattern::fromEnvelope(const RhythmPatternEnvelope& envelope) {
    const EncodedRhythmPattern& payload = envelope.payload;
    // The signature is checked before any group is built, so later code that divides by the bottom
    // gets 1 to 16.
    if (auto status = checkTimeSignature(payload.timeSignature); !status) return status.error();
    std::int64_t total = 0;
    for (const auto& g : payload.noteGroups) {
        const auto count = static_cast<std::int64_t>(g.subdivisions.size());
        // Each group's count and length are bounds-checked before the count is added to the
        // running total.
        if (auto bounds = checkNoteGroupBounds(count, g.noteGroupLengthIn16ths); !bounds)
            return bounds.error();
        // An empty group is refused even when it passes the bounds check.
        if (count == 0) {
            return noteGroupInputError(NoteGroupInputError::noSubdivisions,
                                       "A note group has no subdivisions.");
        }
        total += count;
    }
    // Whole-pattern limits on the number of groups and on the total number of subdivisions.
    if (auto bounds = checkEncodedPatternBounds(static_cast<std::int64_t>(payload.noteGroups.size()), total);
        !bounds) {
        return bounds.error();
    }

    std::vector<NoteGroup> groups;
    groups.reserve(payload.noteGroups.size());
    for (const auto& g : payload.noteGroups) {
        std::vector<Subdivision> subdivisions;
        subdivisions.reserve(g.subdivisions.size());
        for (auto state : g.subdivisions) subdivisions.emplace_back(state);
        // The length is narrowed to int only after the bounds check has passed.
        groups.emplace_back(std::move(subdivisions), static_cast<int>(g.noteGroupLengthIn16ths));
    }
    // make starts the pattern at tempo 60, so the decoded tempo has to be set after it returns.
    auto pattern = make(std::move(groups), payload.timeSignature);
    if (!pattern) return pattern.error();
    pattern->setTempo(payload.tempo);
    return pattern;
}

}  // namespace tickora::notation
