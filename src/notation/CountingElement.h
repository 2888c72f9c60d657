// One spoken counting syllable: a beat number, a sixteenth partial ("e", "+",
// "a"), a triplet partial ("t", "l", "+") or nothing, and the number of the
// counting sound that speaks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tickora::notation {

class CountingElement {
  public:
    enum class Kind { beat, partial16th, partialTriplet, noCount };
    enum class Partial16th { e, plus, a };
    enum class PartialTriplet { trip, letMark, plus };

    static CountingElement beat(int number) { return {Kind::beat, number}; }
    static CountingElement partial16th(Partial16th p) { return {Kind::partial16th, static_cast<int>(p)}; }
    static CountingElement partialTriplet(PartialTriplet p) {
        return {Kind::partialTriplet, static_cast<int>(p)};
    }
    static CountingElement noCount() { return {Kind::noCount, 0}; }

    Kind kind() const { return kind_; }
    // Meaningful for the matching kind only.
    int beatNumber() const { return payload_; }
    Partial16th partial16thValue() const { return static_cast<Partial16th>(payload_); }
    PartialTriplet partialTripletValue() const { return static_cast<PartialTriplet>(payload_); }

    // "3", "e", "+", "a", "t", "l", or empty for no count.
    std::string description() const;

    // Lays `elements` out over `count` slots: spread apart when there are
    // fewer elements than slots, thinned evenly when there are more. Slots
    // left over say nothing; a single element goes to the first slot.
    static std::vector<CountingElement> spread(const std::vector<CountingElement>& elements, int count);

    friend bool operator==(const CountingElement&, const CountingElement&) = default;

  private:
    CountingElement(Kind kind, int payload) : kind_(kind), payload_(payload) {}
    Kind kind_;
    int payload_;
};

std::string rawValue(CountingElement::Partial16th p);
std::string rawValue(CountingElement::PartialTriplet p);
// Exactly the raw texts; anything else gives none.
std::optional<CountingElement::Partial16th> partial16thFromRaw(std::string_view raw);
std::optional<CountingElement::PartialTriplet> partialTripletFromRaw(std::string_view raw);

// The counting sound numbers start at 7000: beats 1...12 are 7000...7011,
// beats 13...20 are 7018...7025, then "e" 7012, "+" 7013, "a" 7014,
// "l" 7016 and "t" 7017. 0 means no sound.
inline constexpr int kVoiceCountingSoundBase = 7000;
int voiceCountingSoundIndex(const CountingElement& element);

}  // namespace tickora::notation
