// The passes of a repeat section on which an alternate ending plays, as an
// option set: ending n is bit n - 1. An alternate-ending row keeps the set in
// its 16-bit repeat count, so only endings 1 to 16 survive storage.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tickora {

struct AlternateRepeatEndings {
    std::uint64_t rawValue = 0;

    static constexpr AlternateRepeatEndings ending(unsigned pass) {
        return {pass >= 1 && pass <= 64 ? std::uint64_t{1} << (pass - 1) : 0};
    }
    static constexpr AlternateRepeatEndings ending1() { return ending(1); }
    static constexpr AlternateRepeatEndings ending2() { return ending(2); }
    static constexpr AlternateRepeatEndings ending3() { return ending(3); }
    static constexpr AlternateRepeatEndings ending4() { return ending(4); }
    static constexpr AlternateRepeatEndings ending5() { return ending(5); }
    static constexpr AlternateRepeatEndings ending6() { return ending(6); }
    // The six endings the item adder offers, in its order.
    static std::vector<AlternateRepeatEndings> offeredEndings() {
        return {ending1(), ending2(), ending3(), ending4(), ending5(), ending6()};
    }
    static constexpr AlternateRepeatEndings fromMembers(
        std::initializer_list<AlternateRepeatEndings> members) {
        AlternateRepeatEndings set;
        for (auto m : members) set.rawValue |= m.rawValue;
        return set;
    }
    // The set a stored 16-bit repeat count stands for.
    static constexpr AlternateRepeatEndings fromStoredRepeats(std::uint16_t repeats) { return {repeats}; }

    constexpr bool contains(AlternateRepeatEndings m) const { return (rawValue & m.rawValue) == m.rawValue; }
    constexpr bool playsOnPass(unsigned pass) const {
        return pass >= 1 && pass <= 16 && contains(ending(pass));
    }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr AlternateRepeatEndings unionWith(AlternateRepeatEndings o) const {
        return {rawValue | o.rawValue};
    }
    constexpr AlternateRepeatEndings intersection(AlternateRepeatEndings o) const {
        return {rawValue & o.rawValue};
    }
    constexpr AlternateRepeatEndings subtracting(AlternateRepeatEndings o) const {
        return {rawValue & ~o.rawValue};
    }
    constexpr AlternateRepeatEndings symmetricDifference(AlternateRepeatEndings o) const {
        return {rawValue ^ o.rawValue};
    }
    constexpr bool isSubsetOf(AlternateRepeatEndings o) const { return (rawValue & ~o.rawValue) == 0; }
    constexpr bool isDisjointWith(AlternateRepeatEndings o) const { return (rawValue & o.rawValue) == 0; }
    // The stored form: bits 0 to 15.
    constexpr std::uint16_t storedRepeats() const { return static_cast<std::uint16_t>(rawValue & 0xFFFF); }
    friend constexpr bool operator==(AlternateRepeatEndings, AlternateRepeatEndings) = default;
};

}  // namespace tickora
