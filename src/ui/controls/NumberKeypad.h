// The on-screen keypad's rules: up to three digits in the display, the first
// digit replacing the caller's value, delete, and DONE reporting the number;
// and the size of a key for the space the keypad is given (landscape when more
// than one and a half times as wide as tall).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickora {

class NumberKeypad {
  public:
    static constexpr std::int64_t kDelete = -1;
    static constexpr std::int64_t kDone = -2;
    static constexpr std::size_t kMaximumDigits = 3;
    static constexpr double kGap = 5;

    // `input` is the caller's value written out; the first digit replaces it.
    explicit NumberKeypad(std::string input = {}, bool isFirstPress = true)
        : input_(std::move(input)), isFirstPress_(isFirstPress) {}

    const std::string& input() const { return input_; }
    bool isFirstPress() const { return isFirstPress_; }

    // A key: 0 to 9, kDelete or kDone. DONE empties the display and answers the
    // number it held (0 for anything that is not an integer).
    std::optional<std::int64_t> press(std::int64_t key);

    static bool isLandscape(double width, double height) { return width > 1.5 * height; }
    // The key's side; 100 when the space is too small to give a positive size.
    static double keySize(double width, double height);

  private:
    std::string input_;
    bool isFirstPress_;
};

}  // namespace tickora
