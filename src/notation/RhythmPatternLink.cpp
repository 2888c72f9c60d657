#include "notation/RhythmPatternLink.h"

#include <charconv>
#include <limits>

#include "notation/EncodedPatternLimits.h"
#include "notation/NoteGroup.h"
#include "notation/NoteGroupLimits.h"
#include "notation/RhythmPattern.h"
#include "notation/RhythmPatternError.h"
#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/URLComponents.h"

namespace tickora::notation {

namespace {

// The non-empty pieces of `text` between separators, in order.
template <typename F>
void forEachPiece(std::string_view text, char separator, F&& visit) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find(separator, start);
        const auto piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty() && !visit(piece)) return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The numbers among the comma-separated pieces; the other pieces are dropped.
std::vector<std::int64_t> numbersIn(std::string_view text, std::size_t limit) {
    std::vector<std::int64_t> numbers;
    forEachPiece(text, ',', [&](std::string_view piece) {
        if (auto n = parseCompactDecimal(piece)) numbers.push_back(*n);
        return numbers.size() <= limit;
    });
    return numbers;
}

Error invalidURL() {
    return rhythmPatternError(RhythmPatternErrorCode::invalidURLFormat);
}

}  // namespace

std::optional<std::int64_t> parseCompactDecimal(std::string_view text) {
    // from_chars takes a "-" but not a "+"; a "+" must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string NoteGroup::compactToken() const {
    std::string token = std::to_string(noteGroupLengthIn16ths()) + "(";
    bool first = true;
    for (const auto& e : noteOrRestElements()) {
        if (!first) token += ',';
        first = false;
        if (e.isRest) token += '-';
        token += std::to_string(e.lengthInSubdivisions);
    }
    return token + ")";
}

std::optional<NoteGroup> NoteGroup::fromCompactToken(std::string_view token) {
    const auto open = token.find('(');
    const auto close = token.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    const auto length = parseCompactDecimal(token.substr(0, open));
    if (!length) return std::nullopt;

    // Every number is checked before anything is built: a token such as
    // "4(2000000000)" or one with thousands of entries costs nothing.
    const auto numbers = numbersIn(token.substr(open + 1, close - open - 1),
                                   static_cast<std::size_t>(kMaximumSubdivisionsPerGroup));
    if (numbers.empty()) return std::nullopt;
    std::int64_t subdivisionCount = 0;
    std::vector<int> noteLengths;
    noteLengths.reserve(numbers.size());
    for (std::int64_t n : numbers) {
        // 0 has no meaning and the most negative number no magnitude: the
        // token is malformed, not just the entry.
        if (n == 0 || n < -kMaximumSubdivisionsPerGroup || n > kMaximumSubdivisionsPerGroup)
            return std::nullopt;
        subdivisionCount += n < 0 ? -n : n;
        if (subdivisionCount > kMaximumSubdivisionsPerGroup) return std::nullopt;
        noteLengths.push_back(static_cast<int>(n));
    }
    if (!checkNoteGroupBounds(subdivisionCount, *length)) return std::nullopt;
    return fromNoteLengths(noteLengths, static_cast<int>(*length));
}

std::string RhythmPattern::compactNoteGroupsText() const {
    std::string text;
    for (std::size_t i = 0; i < noteGroups_.size(); ++i) {
        if (i > 0) text += '+';
        text += noteGroups_[i].compactToken();
    }
    return text;
}

Result<std::string> RhythmPattern::compactURL(const std::optional<std::string>& baseURL) const {
    auto components = URLComponents::parse(baseURL.value_or(kRhythmSharingBaseURL));
    if (!components) return rhythmPatternError(RhythmPatternErrorCode::invalidBaseURL);
    // The query is written by hand: "+", ",", "(", ")" and "-" stay unescaped,
    // where a general query writer would escape the "+". An empty item list
    // leaves the "?" in place, before any fragment of the base.
    components->queryItems = std::vector<URLQueryItem>{};
    std::string address = components->string();
    const std::string query = "v=" + std::to_string(static_cast<int>(EncodingFormat::compactURL)) +
                              "&t=" + std::to_string(tempo_) + "&s=" + std::to_string(timeSignature_.top) +
                              "," + std::to_string(timeSignature_.bottom) + "&n=" + compactNoteGroupsText();
    address.insert(address.find('?') + 1, query);
    if (!URLComponents::parse(address)) return rhythmPatternError(RhythmPatternErrorCode::invalidBaseURL);
    return address;
}

Result<RhythmPattern> RhythmPattern::fromCompactURLString(std::string_view text) {
    if (text.size() > kMaximumEncodedPatternSize) return invalidURL();
    const auto components = URLComponents::parse(std::string(text));
    if (!components || !components->queryItems) return invalidURL();

    const auto version = components->value("v");
    const auto versionNumber = version ? parseCompactDecimal(*version) : std::nullopt;
    if (versionNumber != static_cast<int>(EncodingFormat::compactURL)) {
        return rhythmPatternError(RhythmPatternErrorCode::unsupportedVersion);
    }

    int tempo = kCompactURLDefaultTempo;
    if (const auto t = components->value("t")) {
        // A tempo the model cannot hold counts as no tempo, like any other bad text.
        const auto n = parseCompactDecimal(*t);
        if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
            tempo = static_cast<int>(*n);
        }
    }

    const auto signature = components->value("s");
    if (!signature) return rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat);
    const auto numbers = numbersIn(*signature, 2);
    if (numbers.size() != 2 || numbers[0] > std::numeric_limits<int>::max() ||
        numbers[1] > std::numeric_limits<int>::max()) {
        return rhythmPatternError(RhythmPatternErrorCode::invalidTimeSignatureFormat);
    }
    // Raised to 1 like a hand-edited link needs; a bottom above 16 cannot be
    // laid out and is refused by the pattern with the same error.
    const TimeSignature timeSignature(static_cast<int>(std::max<std::int64_t>(numbers[0], 1)),
                                      static_cast<int>(std::max<std::int64_t>(numbers[1], 1)));
    if (auto status = checkTimeSignature(timeSignature); !status) return status.error();

    std::vector<NoteGroup> groups;
    std::int64_t pieces = 0;
    std::int64_t subdivisions = 0;
    bool withinBounds = true;
    forEachPiece(components->value("n").value_or(""), '+', [&](std::string_view piece) {
        if (!checkEncodedPatternBounds(++pieces, 0)) return withinBounds = false;
        if (auto group = NoteGroup::fromCompactToken(piece)) {
            subdivisions += group->numberOfSubdivisions();
            if (!checkEncodedPatternBounds(0, subdivisions)) return withinBounds = false;
            groups.push_back(std::move(*group));
        }
        return true;
    });
    // A link this big was not written by the application; no part of it is read.
    if (!withinBounds) return invalidURL();

    auto pattern = make(std::move(groups), timeSignature);
    if (!pattern) return pattern.error();
    pattern->setTempo(tempo);
    return pattern;
}

std::string RhythmPattern::description() const {
    return "tempo " + std::to_string(tempo_) + ", " + timeSignature_.displayString() + ", " +
           (noteGroups_.empty() ? std::string("no note groups") : compactNoteGroupsText());
}

void RhythmPattern::receiveCompactURL(const std::string& address) {
    auto pattern = fromCompactURLString(address);
    if (!pattern) {
        DevLog::write("Error decoding rhythm pattern from URL: " + pattern.error().localizedDescription);
        return;
    }
    DevLog::write("Successfully decoded rhythm pattern: " + pattern->description());
    NotificationCenter::defaultCenter().post(kRhythmPatternReceivedNotification, &*pattern);
}

}  // namespace tickora::notation
