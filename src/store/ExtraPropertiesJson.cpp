/*
 * Converts between JSON text and the store's Value dictionaries in both directions, through two
 * recursive walkers that share one depth limit. Reading parses without exceptions, insists on an
 * object at the root and maps each JSON kind to a Value kind; writing maps back and gives up on
 * any Value that has no JSON form. A failure anywhere in the tree fails the whole conversion
 * rather than dropping the one entry.
 */
#include "store/ExtraPropertiesJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tickora {

namespace {

using json = nlohmann::json;

// Far deeper than any stored setting; keeps the conversion's recursion bounded.
constexpr int kMaximumDepth = 64;

std::optional<Value> toValue(const json& node, int depth) {
    // The root is depth 0, so any value at depth 65 aborts the conversion.
    if (depth > kMaximumDepth) return std::nullopt;
    switch (node.type()) {
        case json::value_t::null:
            return Value();
        case json::value_t::boolean:
            return Value(node.get<bool>());
        case json::value_t::number_integer:
            return Value(node.get<std::int64_t>());
        case json::value_t::number_unsigned: {
            const auto u = node.get<std::uint64_t>();
            // Unsigned numbers that fit int64 stay integers; larger ones become doubles and may
            // lose precision, e.g. 18446744073709551615 is stored as 1.8446744073709552e19.
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<std::int64_t>(u));
            return Value(static_cast<double>(u));
        }
        case json::value_t::number_float:
            return Value(node.get<double>());
        case json::value_t::string:
            return Value(node.get<std::string>());
        case json::value_t::array: {
            Array list;
            list.reserve(node.size());
            for (const json& element : node) {
                auto v = toValue(element, depth + 1);
                // One element without a Value form fails the whole array, and likewise for objects
                // below.
                if (!v) return std::nullopt;
                list.push_back(std::move(*v));
            }
            return Value(std::move(list));
        }
        case json::value_t::object: {
            Dictionary dict;
            for (const auto& [key, element] : node.items()) {
                auto v = toValue(element, depth + 1);
                if (!v) return std::nullopt;
                dict.emplace(key, std::move(*v));
            }
            return Value(std::move(dict));
        }
        // Discarded and binary nodes have no Value form.
        default:
            return std::nullopt;
    }
}

std::optional<json> toJSON(const Value& value, int depth) {
    if (depth > kMaximumDepth) return std::nullopt;
    switch (value.type()) {
        case Value::Type::Null:
            return json(nullptr);
        case Value::Type::Bool:
            return json(value.toBool());
        case Value::Type::Integer:
            return json(value.toInt());
        case Value::Type::Real:
            // NaN and infinities have no JSON number form.
            if (!std::isfinite(value.toDouble())) return std::nullopt;
            return json(value.toDouble());
        case Value::Type::String:
            return json(*value.asString());
        case Value::Type::Array: {
            json list = json::array();
            for (const Value& element : *value.asArray()) {
                auto j = toJSON(element, depth + 1);
                if (!j) return std::nullopt;
                list.push_back(std::move(*j));
            }
            return list;
        }
        case Value::Type::Dictionary: {
            json object = json::object();
            for (const auto& [key, element] : *value.asDictionary()) {
                auto j = toJSON(element, depth + 1);
                if (!j) return std::nullopt;
                object[key] = std::move(*j);
            }
            return object;
        }
        // Data and Date values are refused rather than encoded in some chosen form.
        case Value::Type::Data:
        case Value::Type::Date:
            return std::nullopt;
    }
    return std::nullopt;
}

Error jsonError(const std::string& what) {
    return Error{"NSCocoaErrorDomain", 3840, what, {}};
}

}  // namespace

Result<Dictionary> extraPropertiesFromJSON(const std::string& text) {
    // The parser keeps its own stack, so depth only matters for the conversion.
    const json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error yields a discarded value instead of throwing.
    if (parsed.is_discarded())
        return jsonError("The data couldn't be read because it isn't in the correct format.");
    if (!parsed.is_object()) return jsonError("The JSON text is not a dictionary.");
    auto value = toValue(parsed, 0);
    if (!value) return jsonError("The JSON text nests too deeply.");
    // The root passed is_object, so the converted value is a dictionary and asDictionary is not
    // null here.
    return std::move(*value->asDictionary());
}

std::optional<std::string> extraPropertiesJSONString(const Dictionary& dictionary) {
    auto j = toJSON(Value(dictionary), 0);
    if (!j) return std::nullopt;
    try {
        return j->dump();
    } catch (const json::exception&) {
        return std::nullopt;  // a string that is not UTF-8
    }
}

}  // namespace tickora
