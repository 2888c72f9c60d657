// Errors are values: a domain, a code, a message the user may see, and extra
// information. They are returned across layers, never thrown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/Value.h"

namespace tickora {

struct Error {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;
    Dictionary userInfo;

    Error() = default;
    Error(std::string domain_, std::int64_t code_, std::string description = {}, Dictionary info = {})
        : domain(std::move(domain_)), code(code_), localizedDescription(std::move(description)),
          userInfo(std::move(info)) {}

    friend bool operator==(const Error& a, const Error& b) { return a.domain == b.domain && a.code == b.code; }
};

// Either a value or the error that prevented it.
template <typename T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    // A temporary result hands its value over rather than a reference into
    // itself: `for (const auto& row : *context.executeDictionaryFetch(request))`
    // keeps only the loop's range alive, not the Result it was read from, so a
    // reference would dangle from the first row on.
    T value() && { return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(*this).value(); }

    const Error& error() const { return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

// Success or an error, for operations with no value of their own.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}
    static Status success() { return {}; }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

}  // namespace tickora
