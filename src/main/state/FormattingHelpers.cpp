/*
 * Turns numbers and value lists into display text and steps through combinations for the konnakol
 * trainer. The period and notification comparisons build on formattedPercentageStringWith. Custom
 * arrays are laid out by note rates, and then their digit placeholders are swapped for replacement
 * values. Links escape both the address and the text for HTML. The combination functions keep no
 * state: each call takes the previous result and returns the next one, or none when the walk ends.
 */
#include "main/state/FormattingHelpers.h"

#include <cmath>
#include <cstdio>

#include "platform/DevLog.h"
#include "store/ExtraPropertiesJson.h"

namespace tickora {

namespace {

constexpr const char* kFullWidthPercent = "\uFF05";

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// The text of a list element: a string as it is, a number as its integer.
std::string textOf(const Value& value) {
    if (const std::string* s = value.asString()) return *s;
    return std::to_string(value.toInt());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search string would match at every position without ever advancing, so it is
    // refused. Each next search starts after the inserted text.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The single quote is escaped because linkWithURL wraps the address in single quotes.
std::string escapeHTML(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string FormattingHelpers::formattedPercentageStringWith(float x) {
    if (x == 0.0f) return {};
    const std::string sign = x < 0 ? "-" : "";
    const double magnitude = std::fabs(double(x));
    std::string number;
    // 2.5 gives "2.50", 25.9 is cut to "25", and 250.6 is rounded by %.00f to "251".
    if (magnitude < 10)
        number = format("%.02f", magnitude);
    else if (magnitude < 100)
        number = std::to_string(static_cast<long>(magnitude));
    else
        number = format("%.00f", magnitude);
    return sign + number + kFullWidthPercent;
}

std::string FormattingHelpers::formattedPercentageStringWithCurrentPeriod(std::int64_t current,
                                                                          std::int64_t previous) {
    // Current 125 against previous 100 gives 25. A previous of 0 gives 0, which formats as the
    // empty string.
    const float change = previous == 0 ? 0.0f : float(current - previous) / float(previous) * 100.0f;
    return formattedPercentageStringWith(change);
}

std::string FormattingHelpers::comparisonStringForNotificationWithType(const std::string& type,
                                                                       std::int64_t current,
                                                                       std::int64_t previous) {
    if (previous == 0) return {};
    if (current == previous) return "Same as previous " + type;
    // 80 against 100 gives the down triangle, then "-20％ from previous " and the type, so the
    // minus sign shows beside the arrow.
    return std::string(current > previous ? "\u25B2" : "\u25BC") + " " +
           formattedPercentageStringWithCurrentPeriod(current, previous) + " from previous " + type;
}

std::string FormattingHelpers::ratesListToString(const std::optional<Array>& list,
                                                 const std::string& separator) {
    // [1, 0, 3] with ", " gives "1, -, 3 ".
    if (!list || list->empty()) return {};
    std::string out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::int64_t n = (*list)[i].toInt();
        out += n == 0 ? "-" : std::to_string(n);
        out += i + 1 == list->size() ? " " : separator;
    }
    return out;
}

std::string FormattingHelpers::stringFromCustomArray(const std::optional<Array>& custom,
                                                     const std::optional<Array>& replacements,
                                                     const std::string& separator,
                                                     const std::optional<Array>& noteRates) {
    const std::size_t replacementCount = replacements ? replacements->size() : 0;
    // Only the single digits 0 to 9 are replaced below, so ten or more replacements return a
    // message instead of text.
    if (replacementCount >= 10) return "you can't have more than 9";
    if ((!custom && !replacements) || (noteRates && noteRates->empty())) return {};
    const Array values = custom.value_or(Array{});
    std::string out;
    // The rates repeat until the values run out; each rate takes that many values and a rate of 0
    // adds two blanks. Values a to e with rates [2, 0, 1] give "a b ", two blanks, "c ", then "d e
    // ".
    if (noteRates) {
        std::size_t next = 0;
        while (next < values.size()) {
            const std::size_t before = next;
            for (const auto& rate : *noteRates) {
                const std::int64_t r = rate.toInt();
                if (r == 0) out += "  ";
                for (std::int64_t k = 0; k < r && next < values.size(); ++k)
                    out += textOf(values[next++]) + " ";
                if (next >= values.size()) break;
            }
            if (next == before) break;  // a whole cycle of rates took no value
        }
    } else {
        // [1, 2] with "," gives "1,2,,".
        for (const auto& v : values) out += textOf(v) + separator;
        out += separator;
    }
    // Replacements run in the order 0, 1, ...; text put in by an earlier one is searched by the
    // later ones.
    for (std::size_t k = 0; k < replacementCount; ++k)
        replaceAll(out, std::to_string(k), textOf((*replacements)[k]));
    return out;
}

Array FormattingHelpers::reverseArray(const Array& array) {
    return Array(array.rbegin(), array.rend());
}

std::string FormattingHelpers::linkWithURL(const std::string& url, const std::string& text) {
    return "<a href='" + escapeHTML(url) + "' target='_blank'>" + escapeHTML(text) + "</a>";
}

// Empty text is logged and refused without parsing.
std::optional<Dictionary> FormattingHelpers::dictionaryFromJSONString(const std::string& text) {
    if (text.empty()) {
        DevLog::write("No Data");
        return std::nullopt;
    }
    auto parsed = extraPropertiesFromJSON(text);
    if (!parsed) {
        DevLog::write("Error parsing JSON: " + parsed.error().localizedDescription);
        return std::nullopt;
    }
    return std::move(*parsed);
}

std::vector<std::int64_t> FormattingHelpers::KCMsetInitialCombinationForTripNoteCountWithNumOfTripNotes(
    std::int64_t n) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i < n; ++i) out.push_back(i);
    return out;
}

std::optional<std::vector<std::int64_t>> FormattingHelpers::KCMpermuteWithNumberOfPositions(
    std::int64_t positions, const std::vector<std::int64_t>& combination) {
    std::vector<std::int64_t> next = combination;
    const auto k = static_cast<std::int64_t>(next.size());
    // The rightmost entry that can still move right, then everything after it packed behind it.
    for (std::int64_t i = k - 1; i >= 0; --i) {
        // Entry i may rise to positions - k + i, which leaves room for the entries after it. With
        // positions 4 and k 2, [0, 1] goes to [0, 2], [0, 3] goes to [1, 2], and [2, 3] has no
        // next.
        if (next[std::size_t(i)] < positions - k + i) {
            ++next[std::size_t(i)];
            for (std::int64_t j = i + 1; j < k; ++j) next[std::size_t(j)] = next[std::size_t(j - 1)] + 1;
            return next;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::int64_t>> FormattingHelpers::KCMgetNextPossibilityWithNum16Notes(
    std::int64_t sixteenths, std::int64_t tripNotes) {
    // 7 sixteenths and 0 triplet notes give d = 1, and 1 is not over (7 - 1) / 2 = 3, so the
    // result is [6, 1]. 8 sixteenths and 2 triplet notes give d = 2, and 4 is over 3, so the
    // result is none.
    const std::int64_t d = sixteenths > 0 && sixteenths % 2 == 1 ? 1 : 2;
    if (tripNotes + d > (sixteenths - d) / 2) {
        DevLog::write("NO MORE POSSIBILITIES");
        return std::nullopt;
    }
    devlog("%lld + %lld Trip Notes", static_cast<long long>(sixteenths - d),
           static_cast<long long>(tripNotes + d));
    return std::vector<std::int64_t>{sixteenths - d, tripNotes + d};
}

}  // namespace tickora
