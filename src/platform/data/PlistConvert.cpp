/*
 * Converts between Value and libplist nodes in both directions and refuses what a property list
 * cannot hold faithfully. fill builds a node tree recursively and fails on the first null, text or
 * key with a NUL, or out-of-range date. valueFromNode turns a node tree back into Values and
 * rejects UIDs and dates that are out of range or unreadable. dateValue reads a date's exact
 * double from the binary form instead of taking libplist's seconds and microseconds.
 */
#include "platform/data/PlistConvert.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "platform/data/PlistGuard.h"

namespace tickora::plistutil {

bool isStorableDate(Date date) {
    // Strictly inside the 32-bit range: rounding the microseconds up must not
    // carry the whole seconds past it, and libplist reads a date beyond it as
    // INT32_MIN, which must not pass for a real one.
    constexpr double kLimit = 2147483647.0;
    const double t = date.timeIntervalSinceReferenceDate;
    // For example, the largest accepted t lies just below 2147483647. If its fraction rounds to a
    // full million microseconds, whole becomes 2147483647, which still fits in int32.
    return t >= -kLimit && t < kLimit;  // false for NaN
}

plist_t newDate(Date date) {
    const double t = date.timeIntervalSinceReferenceDate;
    // floor rather than truncation keeps the microseconds non-negative: t = -1.25 gives whole -2
    // and micros 750000.
    double whole = std::floor(t);
    double micros = std::round((t - whole) * 1e6);
    // Rounding can reach a full second: t = 5.9999996 gives micros 1000000, which carries into
    // whole 6 and micros 0.
    if (micros >= 1e6) {
        whole += 1;
        micros -= 1e6;
    }
    return plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(micros));
}

Date dateValue(plist_t node) {
    // libplist keeps the file's double but hands it out only as whole seconds
    // and truncated microseconds, which lose a microsecond for many doubles
    // (5.000004 is stored as 5.0000039999...), so a date read and written back
    // drifted. Written alone, the node is its own one-object list: the date's
    // marker and its eight bytes follow the header unchanged.
    char* out = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &out, &length);
    double t = std::nan("");
    const auto* bytes = reinterpret_cast<const unsigned char*>(out);
    // The eight header bytes come first, then the marker at offset 8; the double's eight bytes at
    // offsets 9 to 16 are assembled most significant first. Any other output leaves t as NaN,
    // which isStorableDate then rejects.
    if (out && length >= 17 && bytes[8] == 0x33) {
        std::uint64_t bits = 0;
        for (int i = 9; i < 17; ++i) bits = (bits << 8) | bytes[i];
        t = std::bit_cast<double>(bits);
    }
    free(out);
    return Date(t);
}

namespace {

Error unsupported(const std::string& what) {
    return plistError(PropertyList::kUnsupportedValue, "A property list cannot hold " + what + ".");
}

Status fill(plist_t& out, const Value& value) {
    switch (value.type()) {
        case Value::Type::Null:
            return unsupported("a null value");
        case Value::Type::Bool:
            out = plist_new_bool(value.toBool());
            return {};
        case Value::Type::Integer:
            out = plist_new_uint(static_cast<std::uint64_t>(value.toInt()));
            return {};
        case Value::Type::Real:
            out = plist_new_real(value.toDouble());
            return {};
        case Value::Type::String:
            // Checked first because c_str() would end the text at its first NUL.
            if (!isStorableString(*value.asString())) return unsupported("a text with a NUL character");
            out = plist_new_string(value.asString()->c_str());
            return {};
        case Value::Type::Data: {
            const Data& d = *value.asData();
            out = plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
            return {};
        }
        case Value::Type::Date: {
            const auto date = value.toDate();
            if (!isStorableDate(*date)) return unsupported("a date that far out");
            out = newDate(*date);
            return {};
        }
        case Value::Type::Array: {
            // The array stays in `array` until every item has converted; only then does release()
            // hand it to `out`. On an error, `out` is left unset.
            Node array(plist_new_array());
            for (const Value& item : *value.asArray()) {
                plist_t child = nullptr;
                if (Status s = fill(child, item); !s) return s;
                plist_array_append_item(array.get(), child);
            }
            out = array.release();
            return {};
        }
        case Value::Type::Dictionary: {
            Node dict(plist_new_dict());
            for (const auto& [key, item] : *value.asDictionary()) {
                // Keys get the same NUL check as texts, since plist_dict_set_item takes the key as
                // a C string and keys that match up to a NUL would merge.
                if (!isStorableString(key)) return unsupported("a key with a NUL character");
                plist_t child = nullptr;
                if (Status s = fill(child, item); !s) return s;
                plist_dict_set_item(dict.get(), key.c_str(), child);
            }
            out = dict.release();
            return {};
        }
    }
    // Reached only for a type value that no case handles.
    return unsupported("this value");
}

}  // namespace

Result<Node> nodeFromValue(const Value& value) {
    plist_t node = nullptr;
    if (Status s = fill(node, value); !s) return s.error();
    return Node(node);
}

Result<Value> valueFromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<std::int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING:
        case PLIST_KEY:
            return Value(stringValue(node));
        case PLIST_DATE: {
            const Date date = dateValue(node);
            // Checked on read as well, so a date in the file beyond the writable range, or one
            // dateValue could not read (NaN), fails the whole conversion instead of coming back
            // unwritable.
            if (!isStorableDate(date)) return unsupported("a date that far out");
            return Value(date);
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            Data data(reinterpret_cast<std::uint8_t*>(bytes),
                      reinterpret_cast<std::uint8_t*>(bytes) + length);
            free(bytes);
            return Value(std::move(data));
        }
        case PLIST_ARRAY: {
            Array array;
            const auto items = arrayItems(node);
            array.reserve(items.size());
            for (plist_t child : items) {
                auto item = valueFromNode(child);
                // The first item that fails ends the conversion with its error; no partial array
                // is returned.
                if (!item) return item.error();
                array.push_back(std::move(item).value());
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            Dictionary dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                // A null item marks the end of the iteration, but the key, if any, still has to be
                // freed.
                if (!item) {
                    free(key);
                    break;
                }
                std::string name = takeString(key);
                auto converted = valueFromNode(item);
                if (!converted) {
                    // The iterator is freed on this early return as well as after the loop.
                    free(it);
                    return converted.error();
                }
                // With a repeated key, the later entry wins.
                dict.insert_or_assign(std::move(name), std::move(converted).value());
            }
            free(it);
            return Value(std::move(dict));
        }
        case PLIST_UID:
            // A UID is refused because no Value kind stands for one.
            return unsupported("an archive reference outside a keyed archive");
        default:
            return unsupported("this kind of node");
    }
}

}  // namespace tickora::plistutil
