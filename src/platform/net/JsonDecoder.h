// Strict decoding of JSON answers into records.
//
// A member asked for with decode<T>(key) must be present, not null, and of T's
// kind; decodeIfPresent<T>(key) allows it to be missing or null but not of another
// kind. Numbers keep their kind: an integer member holding 3.5 is an error, never
// 3 (an integral value such as 3.0 is exact and reads as 3). Other members of an
// object are ignored. Every failure comes back as an Error of
// kJSONDecodingErrorDomain whose description names the member.
//
//     struct UploadAnswer {
//         std::string fileURL;
//         std::int64_t status;
//         static UploadAnswer decode(const JsonNode& node) {
//             return {node.decode<std::string>("fileURL"), node.decode<std::int64_t>("status")};
//         }
//     };
//     Result<UploadAnswer> answer = JsonDecoder().decode<UploadAnswer>(response.body);
//
// With KeyDecodingStrategy::convertFromSnakeCase every object key is turned from
// snake case into lower camel case before it is matched ("current_month_total"
// becomes "currentMonthTotal"); ask for the camel-case name.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Error.h"

namespace tickora {

inline constexpr const char* kJSONDecodingErrorDomain = "JSONDecodingError";
// userInfo key: where in the document decoding failed ("items[0].snippet.title").
inline constexpr const char* kJSONDecodingCodingPathKey = "codingPath";

enum class JSONDecodingErrorCode : std::int64_t {
    dataCorrupted = 1,  // not JSON, or a value that breaks a rule of the record
    keyNotFound = 2,
    valueNotFound = 3,  // null where a value is required
    typeMismatch = 4,
};

enum class KeyDecodingStrategy { useDefaultKeys, convertFromSnakeCase };

class JsonNode;

// How a type is read from a node. Specialised below for the value kinds; a record
// type instead offers `static T decode(const JsonNode&)`.
template <typename T, typename Enable = void>
struct JsonDecodable {
    static T decode(const JsonNode& node) { return T::decode(node); }
};

namespace detail {
// Thrown inside a decode call only; JsonDecoder::decode turns it into an Error.
struct JsonDecodingFailure {
    Error error;
};
}  // namespace detail

// A value in the document together with where it lies, for error messages. Nodes
// point into the document and live only during the decode call that made them.
class JsonNode {
  public:
    JsonNode(const nlohmann::json& json, std::string codingPath)
        : json_(&json), path_(std::move(codingPath)) {}

    template <typename T>
    T decode(std::string_view key) const {
        const JsonNode node = member(key);
        if (node.json().is_null())
            node.fail(JSONDecodingErrorCode::valueNotFound, "Expected a value but found null");
        return node.as<T>();
    }

    template <typename T>
    std::optional<T> decodeIfPresent(std::string_view key) const {
        if (!json().is_object()) typeMismatch("an object");
        if (!contains(key)) return std::nullopt;
        const JsonNode node = member(key);
        if (node.json().is_null()) return std::nullopt;
        return node.as<T>();
    }

    template <typename T>
    T as() const {
        return JsonDecodable<T>::decode(*this);
    }

    // True when this is an object that has the key (null values included).
    bool contains(std::string_view key) const;
    // The member under key; keyNotFound when absent, typeMismatch when this is no object.
    JsonNode member(std::string_view key) const;
    // The elements of an array; typeMismatch when this is no array.
    std::vector<JsonNode> elements() const;
    // The keys of an object, sorted; typeMismatch when this is no object.
    std::vector<std::string> keys() const;

    const nlohmann::json& json() const { return *json_; }
    const std::string& codingPath() const { return path_; }

    // Ends decoding with an error at this node; for the rules of a record.
    [[noreturn]] void fail(JSONDecodingErrorCode code, const std::string& message) const;
    [[noreturn]] void typeMismatch(const char* expected) const;

  private:
    const nlohmann::json* json_;
    std::string path_;
};

class JsonDecoder {
  public:
    // Deeper nesting than this is refused before it is built.
    static constexpr int kMaximumDepth = 256;

    JsonDecoder() = default;
    explicit JsonDecoder(KeyDecodingStrategy strategy) : keyDecodingStrategy(strategy) {}

    KeyDecodingStrategy keyDecodingStrategy = KeyDecodingStrategy::useDefaultKeys;

    // The whole document, keys converted as the strategy says.
    Result<nlohmann::json> parse(std::string_view body) const;

    template <typename T>
    Result<T> decode(std::string_view body) const {
        return decode<T>(body, [](const JsonNode& root) { return root.as<T>(); });
    }

    // Decodes with a function of the root node, for records read in one place.
    template <typename T, typename Function>
    Result<T> decode(std::string_view body, Function&& read) const {
        auto document = parse(body);
        if (!document.ok()) return document.error();
        try {
            return T(read(JsonNode(document.value(), {})));
        } catch (const detail::JsonDecodingFailure& failure) {
            return failure.error;
        }
    }

    // "one_two_three" -> "oneTwoThree"; leading and trailing underscores stay, a key
    // without inner underscores is kept as it is.
    static std::string convertFromSnakeCase(std::string_view key);
};

// ---- value kinds

template <>
struct JsonDecodable<bool> {
    static bool decode(const JsonNode& node) {
        if (!node.json().is_boolean()) node.typeMismatch("a Boolean");
        return node.json().get<bool>();
    }
};

template <>
struct JsonDecodable<std::string> {
    static std::string decode(const JsonNode& node) {
        if (!node.json().is_string()) node.typeMismatch("a string");
        return node.json().get<std::string>();
    }
};

template <>
struct JsonDecodable<nlohmann::json> {
    static nlohmann::json decode(const JsonNode& node) { return node.json(); }
};

template <typename T>
struct JsonDecodable<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T decode(const JsonNode& node) {
        const auto& json = node.json();
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        } else if (json.is_number_integer()) {
            const auto v = json.get<std::int64_t>();
            if (std::in_range<T>(v)) return static_cast<T>(v);
        } else if (json.is_number_float()) {
            // Only a value the integer holds exactly: 3.0 reads as 3, 3.5 is refused.
            // Integer literals too large for 64 bits arrive here rounded (one just
            // below INT64_MIN as exactly -2^63), and from 2^53 up a double no longer
            // tells an exact value from a rounded one, so those are refused too.
            const double v = json.get<double>();
            if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= 0x1p53 &&
                v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                v < std::ldexp(1.0, std::numeric_limits<T>::digits))
                return static_cast<T>(v);
        }
        node.typeMismatch(std::is_signed_v<T> ? "an integer" : "an unsigned integer");
    }
};

template <typename T>
struct JsonDecodable<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T decode(const JsonNode& node) {
        if (!node.json().is_number()) node.typeMismatch("a number");
        const double v = node.json().get<double>();
        if (std::is_same_v<T, float> && std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
            node.typeMismatch("a number that fits a float");
        return static_cast<T>(v);
    }
};

template <typename T>
struct JsonDecodable<std::optional<T>> {
    static std::optional<T> decode(const JsonNode& node) {
        if (node.json().is_null()) return std::nullopt;
        return node.as<T>();
    }
};

template <typename T>
struct JsonDecodable<std::vector<T>> {
    static std::vector<T> decode(const JsonNode& node) {
        std::vector<T> out;
        for (const JsonNode& element : node.elements()) out.push_back(element.as<T>());
        return out;
    }
};

template <typename T>
struct JsonDecodable<std::map<std::string, T>> {
    static std::map<std::string, T> decode(const JsonNode& node) {
        std::map<std::string, T> out;
        for (const std::string& key : node.keys()) out.emplace(key, node.member(key).as<T>());
        return out;
    }
};

}  // namespace tickora
