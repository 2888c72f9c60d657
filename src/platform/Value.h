// The property-list-like variant shared by settings, keyed archives, notification
// user info and extra properties. Accessors fail softly: asking a string for an
// integer gives the fallback, never an exception, because these values come from
// files and other processes that we do not control.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Date.h"

namespace tickora {

class Value;
using Data = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };

    // Every constructor and special member is defined in Value.cpp: inline,
    // each unit that copied or built a value instantiated and compiled the
    // variant's machinery for all nine kinds again.
    Value();
    Value(std::nullptr_t);
    Value(bool b);
    Value(int i);
    Value(unsigned i);
    Value(long i);
    Value(long long i);
    Value(unsigned long i);
    Value(unsigned long long i);
    Value(float d);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);
    Value(tickora::Data d);
    Value(tickora::Date d);
    Value(tickora::Array a);
    Value(tickora::Dictionary d);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Numbers convert among themselves the way the platform's number objects do
    // (true reads 1, 1 reads true, 2.7 reads 2 as an integer). Other kinds give the fallback.
    bool toBool(bool fallback = false) const;
    std::int64_t toInt(std::int64_t fallback = 0) const;
    double toDouble(double fallback = 0.0) const;
    // Strings only; numbers are not formatted here.
    std::string toString(const std::string& fallback = {}) const;
    std::optional<tickora::Date> toDate() const;

    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const tickora::Data* asData() const { return std::get_if<tickora::Data>(&v_); }
    const tickora::Array* asArray() const { return std::get_if<tickora::Array>(&v_); }
    const tickora::Dictionary* asDictionary() const { return std::get_if<tickora::Dictionary>(&v_); }
    tickora::Array* asArray() { return std::get_if<tickora::Array>(&v_); }
    tickora::Dictionary* asDictionary() { return std::get_if<tickora::Dictionary>(&v_); }

    // Dictionary member, or a shared null when this is not a dictionary or lacks the key.
    const Value& operator[](const std::string& key) const;
    // Array element, or a shared null when out of range.
    const Value& at(std::size_t index) const;
    bool contains(const std::string& key) const;
    std::size_t size() const;  // elements of an array or dictionary, else 0

    friend bool operator==(const Value& a, const Value& b);

    // A short readable form for logs and test failures.
    std::string debugDescription() const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, tickora::Data, tickora::Date,
                 tickora::Array, tickora::Dictionary>
        v_;
};

}  // namespace tickora
