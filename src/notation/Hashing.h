// Field-by-field hashing for the model's value types. The combination only has
// to be stable within one run; nothing stores these hashes. (The note groups'
// identity hashes are different: they follow a fixed rule, see NoteGroup.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tickora::notation {

class HashBuilder {
  public:
    template <typename T>
    HashBuilder& add(const T& value) {
        mix(std::hash<T>{}(value));
        return *this;
    }
    // Absent and present are told apart, then the value follows.
    template <typename T>
    HashBuilder& addOptional(const std::optional<T>& value) {
        mix(value.has_value() ? 1 : 0);
        if (value) add(*value);
        return *this;
    }
    std::size_t value() const { return state_; }

  private:
    void mix(std::size_t h) { state_ ^= h + 0x9E3779B97F4A7C15ULL + (state_ << 6) + (state_ >> 2); }
    std::size_t state_ = 0xCBF29CE484222325ULL;
};

}  // namespace tickora::notation
