/*
 * Keeps the typed digits as text and applies each key press to it. It also derives a square key
 * side from the width and height the keypad is given.
 */
#include "ui/controls/NumberKeypad.h"

#include <charconv>

namespace tickora {

namespace {

// An optional sign, then decimal digits only, within the 64-bit range; else 0.
std::int64_t integerOrZero(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    // A sign on its own is stripped to an empty string and gives 0.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
    }
    std::int64_t value = 0;
    // The sign is put back only when it is '-', because std::from_chars accepts a leading minus
    // but not a plus.
    const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    const auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // A value outside the 64-bit range reports an error and gives 0.
    return error == std::errc() && end == signedDigits.data() + signedDigits.size() ? value : 0;
}

}  // namespace

std::optional<std::int64_t> NumberKeypad::press(std::int64_t key) {
    if (key == kDone) {
        const std::int64_t number = integerOrZero(input_);
        // isFirstPress_ is left as it is, so after DONE the next digit is appended to an empty
        // display.
        input_.clear();
        return number;
    }
    if (key == kDelete) {
        // Delete uses up the first press, so a later digit is appended to what remains instead of
        // clearing it.
        isFirstPress_ = false;
        if (!input_.empty()) input_.pop_back();
        return std::nullopt;
    }
    // Any other key is ignored.
    if (key < 0 || key > 9) return std::nullopt;
    if (isFirstPress_) {
        input_.clear();
        isFirstPress_ = false;
    }
    // A fourth digit starts a new number.
    if (input_.size() == kMaximumDigits) input_.clear();
    input_ += char('0' + key);
    return std::nullopt;
}

double NumberKeypad::keySize(double width, double height) {
    const bool landscape = isLandscape(width, height);
    const double rows = landscape ? 4 : 5;
    const double usableWidth = landscape ? width / 2 : width;
    const double rowHeight = height / rows;
    const double columnWidth = usableWidth / 3;
    // The tighter of the column and row limits decides the key size, and count+1 gaps are shared
    // among count keys: for 300×500 in portrait, the column and row are both 100, so base is 100,
    // count is 5 and size is 100 − 5·6/5 = 94.
    const double base = columnWidth < rowHeight ? columnWidth : rowHeight;
    const double count = columnWidth < rowHeight ? 3 : rows;
    const double size = base - kGap * (count + 1) / count;
    // A zero or negative result, as in an empty view, falls back to 100.
    return size > 0 ? size : 100;
}

}  // namespace tickora
