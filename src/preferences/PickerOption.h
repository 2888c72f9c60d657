// The option protocol: every small closed value set of the application is an
// `enum class` over a signed 64-bit raw value plus one specialisation of
// OptionTraits that tables the raw values the validating conversion accepts, with
// the texts of each case. Everything else (conversion, the offered list, titles,
// the rows a picker shows) is generic over that table, so a picker can list the
// cases of any option enumeration without knowing which one it shows.
//
// A specialisation holds:
//   static constexpr OptionCase cases[]     every accepted raw value with its texts
//   static constexpr OfferedRange offered   (case-iterable sets only) the closed range
//                                           whose accepted values `allCases` lists
//   static constexpr bool isPickerOption    whether the texts are picker texts
// The texts are fixed English strings, shown without a localisation lookup.
#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tickora {

struct OptionCase {
    std::int64_t rawValue;
    std::string_view title;        // a picker's row text, or the label a menu shows
    std::string_view explanation;  // may be empty
};

struct OfferedRange {
    std::int64_t first;
    std::int64_t last;  // inclusive
};

template <class E>
struct OptionTraits;  // specialised by every option enumeration

// An enumeration stored and passed by its raw value, with a validating conversion.
template <class E>
concept OptionEnumeration =
    std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, std::int64_t> && requires {
    std::size(OptionTraits<E>::cases);
};

// One that also offers an ordered list of cases.
template <class E>
concept CaseIterableOption = OptionEnumeration<E> && requires {
    { OptionTraits<E>::offered } -> std::convertible_to<OfferedRange>;
};

// One that a picker shows: a title per row and an explanation of the chosen case.
template <class E>
concept PickerOption = CaseIterableOption<E> && OptionTraits<E>::isPickerOption;

template <OptionEnumeration E>
constexpr std::int64_t rawValue(E value) {
    return static_cast<std::int64_t>(value);
}

// The tabled case for a raw value, or null when the set does not hold it.
template <OptionEnumeration E>
constexpr const OptionCase* optionCase(std::int64_t raw) {
    for (const OptionCase& c : OptionTraits<E>::cases)
        if (c.rawValue == raw) return &c;
    return nullptr;
}

// The validating conversion: the only way from an integer to a case.
template <OptionEnumeration E>
constexpr std::optional<E> fromRawValue(std::int64_t raw) {
    if (!optionCase<E>(raw)) return std::nullopt;
    return static_cast<E>(raw);
}

// The cases a picker offers: the accepted raw values inside the offered range, in
// ascending order (the same list as walking the range through the conversion).
template <CaseIterableOption E>
std::vector<E> allCases() {
    constexpr OfferedRange range = OptionTraits<E>::offered;
    std::vector<E> result;
    for (const OptionCase& c : OptionTraits<E>::cases)
        if (c.rawValue >= range.first && c.rawValue <= range.last)
            result.push_back(static_cast<E>(c.rawValue));
    for (std::size_t i = 1; i < result.size(); ++i)  // tables are short and nearly always sorted
        for (std::size_t j = i; j > 0 && rawValue(result[j]) < rawValue(result[j - 1]); --j)
            std::swap(result[j], result[j - 1]);
    return result;
}

// The text tabled for a case: a picker title, or a menu label for the sets that
// are not picker options. Empty for a value the set does not hold.
template <OptionEnumeration E>
constexpr std::string_view caseLabel(E value) {
    const OptionCase* c = optionCase<E>(rawValue(value));
    return c ? c->title : std::string_view();
}

template <PickerOption E>
constexpr std::string_view title(E value) {
    return caseLabel(value);
}

template <PickerOption E>
constexpr std::string_view explanation(E value) {
    const OptionCase* c = optionCase<E>(rawValue(value));
    return c ? c->explanation : std::string_view();
}

// What a generic picker needs of one row, with no knowledge of the enumeration.
struct PickerOptionRow {
    std::int64_t rawValue;
    std::string_view title;
    std::string_view explanation;
    friend bool operator==(const PickerOptionRow&, const PickerOptionRow&) = default;
};

template <PickerOption E>
std::vector<PickerOptionRow> pickerRows(const std::vector<E>& options) {
    std::vector<PickerOptionRow> rows;
    rows.reserve(options.size());
    for (E option : options) rows.push_back({rawValue(option), title(option), explanation(option)});
    return rows;
}

template <PickerOption E>
std::vector<PickerOptionRow> pickerRows() {
    return pickerRows(allCases<E>());
}

}  // namespace tickora
