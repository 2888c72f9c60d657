/*
 * Turns a Marker into the strings, colour roles and row kinds that the marker list and section
 * headers display. Most functions only read the marker's optional worked-out fields and give an
 * empty or absent result when a field is missing. barCountText is the one with hidden state:
 * through isSingular it asks a per-thread ICU plural-rules object, which is cached by locale
 * identifier. countdownText combines the marker's end with the player's position and holds at zero
 * once past it.
 */
#include "transcribe/screen/MarkerRowTexts.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/Locale.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

MarkerRowKind markerRowKind(const Marker& marker) {
    // A marker with no type gets a bar row.
    if (!marker.type) return MarkerRowKind::bar;
    switch (*marker.type) {
        case Marker::MarkerType::loop: return MarkerRowKind::loop;
        case Marker::MarkerType::flag: return MarkerRowKind::flag;
        case Marker::MarkerType::bar: break;
    }
    // Reached for the bar type and for any value outside the listed enumerators.
    return MarkerRowKind::bar;
}

std::optional<Marker> sectionHeaderMarker(const std::vector<Marker>& section) {
    for (const auto& marker : section) {
        // Matches only a type of exactly bar, so an untyped marker is skipped here even though
        // markerRowKind shows it as a bar.
        if (marker.type == Marker::MarkerType::bar) return marker;
    }
    return std::nullopt;
}

namespace markertext {

namespace {

// Whether `count` takes the singular in the user's language. The rules object
// is built once per locale: building one costs far more than asking it.
bool isSingular(std::int64_t count) {
    // thread_local gives each thread its own cache, so no locking is needed.
    thread_local std::string cachedLocale;
    thread_local std::unique_ptr<icu::PluralRules> rules;
    const std::string locale = Locale::currentIdentifier();
    // The rules are built on the first call and again whenever the locale identifier changes.
    if (!rules || locale != cachedLocale) {
        UErrorCode status = U_ZERO_ERROR;
        rules.reset(icu::PluralRules::forLocale(icu::Locale(locale.c_str()), status));
        // On failure the pointer stays empty, so the next call tries again and this call counts in
        // the English way.
        if (U_FAILURE(status)) rules.reset();
        cachedLocale = locale;
    }
    if (!rules) return count == 1;
    std::string keyword;
    rules->select(static_cast<double>(count)).toUTF8String(keyword);
    // The category comes from ICU's rules for the locale, so "1 Bar" and "8 Bars" in English; a
    // language whose "one" covers other counts reads those as singular too.
    return keyword == "one";
}

}  // namespace

std::string sectionTitle(const Marker& marker) {
    // Preference order: the auto-numbered name, then the plain name, then the fallback.
    if (marker.sectionNameAutoNumbered) return *marker.sectionNameAutoNumbered;
    if (marker.sectionName) return *marker.sectionName;
    return kSectionFallback;
}

bool sectionTitleIsWhite(const Marker& marker, bool borderOnly) {
    // A border-only capsule is always white; a filled one is white unless the marker explicitly
    // says false.
    return borderOnly || marker.sectionTextIsWhite.value_or(true);
}

std::string selectedBarText(const Marker& marker) {
    return marker.sectionBarNumber ? "Bar " + std::to_string(*marker.sectionBarNumber) : std::string();
}

std::string barCountText(std::int64_t count) {
    return std::to_string(count) + (isSingular(count) ? " Bar" : " Bars");
}

std::vector<std::string> sectionTitleAndBarCountTexts(const Marker& marker, DisplayMode mode) {
    std::vector<std::string> texts;
    if (marker.sectionBarCount) texts.push_back(barCountText(*marker.sectionBarCount));
    // The leading space belongs to the text so that the pieces can be joined directly.
    if (marker.timeSigDisplayString) texts.push_back(" " + *marker.timeSigDisplayString);
    // The tempo needs the detailed mode, a display string and a calculated tempo of at least 1; a
    // tempo of 0.5 is left out.
    if (mode == DisplayMode::detailed && marker.sectionTempoDisplayString && marker.calculatedSectionTempo >= 1) {
        texts.push_back(" " + *marker.sectionTempoDisplayString + " BPM");
    }
    return texts;
}

std::string barText(const Marker& marker) {
    // The colon is kept even without a number, so the column of colons stays aligned.
    return marker.sectionBarNumber ? "Bar " + std::to_string(*marker.sectionBarNumber) + ":" : std::string(":");
}

std::optional<std::string> barTimeSignatureText(const Marker& marker) {
    if (!marker.timeSigDisplayString || marker.isSection) return std::nullopt;
    return " " + *marker.timeSigDisplayString;
}

std::optional<std::string> shownText(const std::optional<std::string>& text) {
    // An empty string counts the same as no text.
    if (!text || text->empty()) return std::nullopt;
    return text;
}

std::string loopTitle(const Marker& marker) { return marker.isSection ? kLoopStart : kLoopEnd; }

std::string loopSymbol(const Marker& marker) { return marker.isSection ? kLoopStartSymbol : kLoopEndSymbol; }

TextRole loopTitleRole(const Marker& marker, const Marker& selectedLoopMarker) {
    // Only the selected loop marker gets emphasis: a start reads primary and an end reads red.
    if (marker.id != selectedLoopMarker.id) return TextRole::secondary;
    return marker.isSection ? TextRole::primary : TextRole::red;
}

std::string startStampText(const Marker& marker) { return formatMinutesSecondsHundredths(marker.location, false); }

std::string countdownText(const Marker& marker, float position) {
    const double end = marker.endLocation.value_or(kCountdownWithoutEnd);
    // The subtraction happens in float before widening. For an end of 10.0 and a position of 4.5,
    // the shift is 3.5 and 6.5 remains; a position of 12 gives -1, which the next line clamps to
    // 0.
    const float shifted = position - 1.0f;
    // Past the end the countdown stands at zero rather than showing negative fields.
    const double remaining = end - static_cast<double>(shifted);
    return kCountdownPrefix + formatMinutesSeconds(remaining < 0.0 ? 0.0 : remaining);
}

}  // namespace markertext
}  // namespace tickora
