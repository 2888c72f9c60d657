/*
 * Defines Value's members out of line. The constructors fold every integer type into the single
 * int64 alternative and float into double; the to* converters switch on type(), and the lookups
 * hand back a shared static null instead of failing. type() casts the variant's index straight to
 * Type, so the order of the alternatives in v_ must stay the order of the enum.
 */
#include "platform/Value.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace tickora {

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool b) : v_(b) {}
Value::Value(int i) : v_(std::int64_t{i}) {}
Value::Value(unsigned i) : v_(std::int64_t{i}) {}
Value::Value(long i) : v_(std::int64_t{i}) {}
Value::Value(long long i) : v_(std::int64_t{i}) {}
Value::Value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
Value::Value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
// A float is widened to double, so it reads back as Real, never as a separate kind.
Value::Value(float d) : v_(double{d}) {}
Value::Value(double d) : v_(d) {}
Value::Value(const char* s) : v_(std::string(s)) {}
Value::Value(std::string s) : v_(std::move(s)) {}
Value::Value(std::string_view s) : v_(std::string(s)) {}
Value::Value(tickora::Data d) : v_(std::move(d)) {}
Value::Value(tickora::Date d) : v_(d) {}
Value::Value(tickora::Array a) : v_(std::move(a)) {}
Value::Value(tickora::Dictionary d) : v_(std::move(d)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Variant equality needs the same alternative and equal contents, so Integer 1, Real 1.0 and Bool
// true are all unequal to each other.
bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

const Value& Value::null() {
    // A function-local static is built once, even under concurrent first calls, and lives to
    // program exit, so references returned from operator[] and at() never dangle.
    static const Value kNull;
    return kNull;
}

bool Value::toBool(bool fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_);
        // Any nonzero integer reads true, for example 2.
        case Type::Integer: return std::get<std::int64_t>(v_) != 0;
        case Type::Real: return std::get<double>(v_) != 0.0;
        default: return fallback;
    }
}

std::int64_t Value::toInt(std::int64_t fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Integer: return std::get<std::int64_t>(v_);
        case Type::Real: {
            const double d = std::get<double>(v_);
            // NaN and infinities have no integer reading and give the fallback.
            if (!std::isfinite(d)) return fallback;
            // A double at or beyond the int64 limits (about 9.22e18) cannot be cast, so it clamps;
            // 1e19 gives the int64 maximum.
            if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
            if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
            // The cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
            return static_cast<std::int64_t>(d);
        }
        default: return fallback;
    }
}

double Value::toDouble(double fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        // Integers beyond 2^53 may round to the nearest representable double.
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        default: return fallback;
    }
}

std::string Value::toString(const std::string& fallback) const {
    // Only the String kind counts; the integer 5 gives the fallback, not "5".
    if (auto* s = asString()) return *s;
    return fallback;
}

std::optional<tickora::Date> Value::toDate() const {
    if (auto* d = std::get_if<tickora::Date>(&v_)) return *d;
    return std::nullopt;
}

// The returned reference points into the dictionary's map, so it stays valid only while that map
// is not changed; misses return the static null.
const Value& Value::operator[](const std::string& key) const {
    if (auto* d = asDictionary()) {
        auto it = d->find(key);
        if (it != d->end()) return it->second;
    }
    return null();
}

const Value& Value::at(std::size_t index) const {
    // The size check makes any index past the end, including huge ones, give null rather than
    // reading outside the vector.
    if (auto* a = asArray(); a && index < a->size()) return (*a)[index];
    return null();
}

bool Value::contains(const std::string& key) const {
    auto* d = asDictionary();
    // A non-dictionary has no keys, so this is false for arrays, strings and null alike.
    return d && d->count(key) > 0;
}

std::size_t Value::size() const {
    if (auto* a = asArray()) return a->size();
    if (auto* d = asDictionary()) return d->size();
    return 0;
}

namespace {

// Recurses into arrays and dictionaries; dictionary members come out in the map's sorted key
// order, so the text is the same for equal values.
void describe(const Value& v, std::ostringstream& out) {
    switch (v.type()) {
        case Value::Type::Null: out << "null"; break;
        case Value::Type::Bool: out << (v.toBool() ? "true" : "false"); break;
        case Value::Type::Integer: out << v.toInt(); break;
        case Value::Type::Real: out << v.toDouble(); break;
        case Value::Type::String: out << '"' << *v.asString() << '"'; break;
        case Value::Type::Data: out << "<" << v.asData()->size() << " bytes>"; break;
        // A date is written as "@" followed by its timeIntervalSinceReferenceDate.
        case Value::Type::Date: out << "@" << v.toDate()->timeIntervalSinceReferenceDate; break;
        case Value::Type::Array: {
            out << '[';
            bool first = true;
            for (const auto& e : *v.asArray()) {
                if (!first) out << ", ";
                first = false;
                describe(e, out);
            }
            out << ']';
            break;
        }
        case Value::Type::Dictionary: {
            out << '{';
            bool first = true;
            for (const auto& [k, e] : *v.asDictionary()) {
                if (!first) out << ", ";
                first = false;
                out << k << ": ";
                describe(e, out);
            }
            out << '}';
            break;
        }
    }
}

}  // namespace

// Builds the whole tree into one stream through the recursive describe helper.
std::string Value::debugDescription() const {
    std::ostringstream out;
    describe(*this, out);
    return out.str();
}

}  // namespace tickora
