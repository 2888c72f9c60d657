/*
 * Converts counting syllables to and from their raw texts and maps each one to a counting sound
 * number. It also spreads a list of syllables over a number of slots. spread picks positions with
 * a rounded integer quotient, so in the uneven cases the first and last elements land in the first
 * and last slot.
 */
#include "notation/CountingElement.h"

#include <cstdint>

namespace tickora::notation {

namespace {

// p / q rounded to the nearest whole number, halves up (p, q >= 0, q > 0).
std::int64_t roundedQuotient(std::int64_t p, std::int64_t q) {
    // Adding q before dividing by 2q rounds halves up: p = 3, q = 2 gives 8 / 4 = 2.
    return (2 * p + q) / (2 * q);
}

}  // namespace

std::string rawValue(CountingElement::Partial16th p) {
    switch (p) {
        case CountingElement::Partial16th::e:
            return "e";
        case CountingElement::Partial16th::plus:
            return "+";
        case CountingElement::Partial16th::a:
            return "a";
    }
    return "";
}

std::string rawValue(CountingElement::PartialTriplet p) {
    switch (p) {
        case CountingElement::PartialTriplet::trip:
            return "t";
        case CountingElement::PartialTriplet::letMark:
            return "l";
        case CountingElement::PartialTriplet::plus:
            return "+";
    }
    return "";
}

std::optional<CountingElement::Partial16th> partial16thFromRaw(std::string_view raw) {
    for (auto p : {CountingElement::Partial16th::e, CountingElement::Partial16th::plus,
                   CountingElement::Partial16th::a}) {
        // Reverse lookup by comparing with each raw text, so it stays in step with rawValue.
        if (rawValue(p) == raw) return p;
    }
    return std::nullopt;
}

std::optional<CountingElement::PartialTriplet> partialTripletFromRaw(std::string_view raw) {
    for (auto p : {CountingElement::PartialTriplet::trip, CountingElement::PartialTriplet::letMark,
                   CountingElement::PartialTriplet::plus}) {
        if (rawValue(p) == raw) return p;
    }
    return std::nullopt;
}

std::string CountingElement::description() const {
    switch (kind_) {
        case Kind::beat:
            return std::to_string(payload_);
        case Kind::partial16th:
            return rawValue(partial16thValue());
        case Kind::partialTriplet:
            return rawValue(partialTripletValue());
        case Kind::noCount:
            return "";
    }
    return "";
}

std::vector<CountingElement> CountingElement::spread(const std::vector<CountingElement>& elements,
                                                     int count) {
    // A zero or negative count gives an empty list; no elements give a list of silent slots.
    if (count <= 0) return {};
    std::vector<CountingElement> slots(count, noCount());
    const auto c = static_cast<std::int64_t>(elements.size());
    const std::int64_t n = count;
    if (c == 0) return slots;
    if (n == 1 || c == 1) {
        // One element cannot be spread over several slots; it opens the first.
        slots[0] = elements[0];
        return slots;
    }
    if (c < n) {
        // Example with 3 elements and 5 slots: the elements go to slots 4 x i / 2 rounded, that is
        // 0, 2 and 4, leaving slots 1 and 3 silent.
        for (std::int64_t i = 0; i < c; ++i) slots[roundedQuotient((n - 1) * i, c - 1)] = elements[i];
    } else if (c % n != 0) {
        // Example with 5 elements and 3 slots: the slots take elements 4 x i / 2 rounded, that is
        // 0, 2 and 4.
        for (std::int64_t i = 0; i < n; ++i) slots[i] = elements[roundedQuotient((c - 1) * i, n - 1)];
    } else {
        // When the count divides evenly, every (c / n)-th element is taken from the start; e.g. 8
        // elements over 4 slots take elements 0, 2, 4 and 6, so the last is not kept.
        for (std::int64_t i = 0; i < n; ++i) slots[i] = elements[i * (c / n)];
    }
    return slots;
}

int voiceCountingSoundIndex(const CountingElement& element) {
    switch (element.kind()) {
        case CountingElement::Kind::beat: {
            const int n = element.beatNumber();
            // Beat 1 is the base itself; beats 13 to 20 skip past the partials' numbers, so 13
            // maps to base + 18.
            if (n >= 1 && n <= 12) return kVoiceCountingSoundBase - 1 + n;
            if (n >= 13 && n <= 20) return kVoiceCountingSoundBase + 5 + n;
            // Beat numbers outside 1 to 20 have no sound.
            return 0;
        }
        case CountingElement::Kind::partial16th:
            switch (element.partial16thValue()) {
                case CountingElement::Partial16th::e:
                    return kVoiceCountingSoundBase + 12;
                case CountingElement::Partial16th::plus:
                    return kVoiceCountingSoundBase + 13;
                case CountingElement::Partial16th::a:
                    return kVoiceCountingSoundBase + 14;
            }
            return 0;
        case CountingElement::Kind::partialTriplet:
            switch (element.partialTripletValue()) {
                case CountingElement::PartialTriplet::plus:
                    // The triplet "+" shares the sound of the sixteenth "+".
                    return kVoiceCountingSoundBase + 13;
                case CountingElement::PartialTriplet::letMark:
                    return kVoiceCountingSoundBase + 16;
                case CountingElement::PartialTriplet::trip:
                    return kVoiceCountingSoundBase + 17;
            }
            return 0;
        case CountingElement::Kind::noCount:
            return 0;
    }
    return 0;
}

}  // namespace tickora::notation
