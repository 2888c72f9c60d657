// Mirroring a line for a left-handed player, and the letter swap it rests on
// (which the rhythm-entry editor also uses to exchange or replace letters).
//
// The paired letters swap hands: 1 "L" and 2 "R", 3 "H" and 4 "K", 5 "l" and
// 6 "r", 7 "ħ" and 8 "ĸ". Sound slots are shared by both sticking lines, so a
// sound swap happens once; four hand-dependent sounds have left and right
// variants that mirroring exchanges.
#include <algorithm>
#include <array>

#include "preferences/Prefs.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

// Sounds that belong to one hand; the last four come as left and right variants.
constexpr std::array<std::int64_t, 8> kMirrorSounds{73, 86, 87, 88, 287, 288, 289, 290};

bool isMirrorSound(std::int64_t sound) {
    return std::find(kMirrorSounds.begin(), kMirrorSounds.end(), sound) != kMirrorSounds.end();
}

bool holdsLetter(const Value& list, std::int64_t letter) {
    if (!list.asArray()) return false;
    return std::any_of(list.asArray()->begin(), list.asArray()->end(),
                       [&](const Value& v) { return v.isNumber() && v.toInt() == letter; });
}

struct VariantSwap {
    std::int64_t slot4, slot3, newSlot3, newSlot4;
};
constexpr VariantSwap kVariantSwaps[] = {
    {287, 290, 288, 289},
    {288, 289, 287, 290},
    {289, 288, 290, 287},
    {290, 287, 289, 288},
};

}  // namespace

std::int64_t Metronome::leftieEquivalentOf(std::int64_t letter) {
    if (letter < 1 || letter > 8) return letter;
    return letter % 2 == 1 ? letter + 1 : letter - 1;
}

bool Metronome::canBeMadeLeftie() const {
    for (std::int64_t letter : {1, 2, 5, 6, 7, 8})
        if (holdsLetter(customRudimentA(), letter) || holdsLetter(customRudimentB(), letter)) return true;
    return isMirrorSound(soundIndexForStickingLetter(3)) || isMirrorSound(soundIndexForStickingLetter(4));
}

void Metronome::makeLeftie() {
    const bool switchSounds = Prefs::makeLeftyShouldSwitchSounds();
    for (auto [a, b] : {std::pair{1, 2}, std::pair{5, 6}, std::pair{7, 8}}) {
        swapStickingsForLine(0, a, b, true, false, false);
        swapStickingsForLine(1, a, b, true, switchSounds, false);
    }
    if (isMirrorSound(soundIndexForStickingLetter(3)) || isMirrorSound(soundIndexForStickingLetter(4))) {
        swapStickingsForLine(0, 4, 3, true, false, false);
        swapStickingsForLine(1, 4, 3, true, false, false);
    }
    const std::int64_t k = soundIndexForStickingLetter(4);
    const std::int64_t h = soundIndexForStickingLetter(3);
    for (const VariantSwap& swap : kVariantSwaps) {
        if (swap.slot4 != k || swap.slot3 != h) continue;
        changeSoundForStickingLetter(3, swap.newSlot3);
        changeSoundForStickingLetter(4, swap.newSlot4);
        break;
    }
}

void Metronome::swapStickingsForLine(std::int64_t line, std::int64_t letterA, std::int64_t letterB,
                                     bool shouldSwapLetters, bool shouldSwapSounds, bool shouldReplace) {
    if (letterA != 0 && letterB != 0 && shouldSwapSounds) {
        Array slots = soundSlots();
        const auto a = static_cast<std::size_t>(letterA), b = static_cast<std::size_t>(letterB);
        if (letterA > 0 && letterB > 0 && a < slots.size() && b < slots.size()) {
            const Value formerA = slots[a];
            slots[a] = slots[b];
            if (!shouldReplace) slots[b] = formerA;
            setSounds(Value(std::move(slots)));
        }
    }
    if (letterA == letterB || !shouldSwapLetters) return;
    if (line == 0)
        setCustomRudimentA(Value(switchArray(customRudimentA(), letterA, letterB, shouldReplace)));
    else
        setCustomRudimentB(Value(switchArray(customRudimentB(), letterA, letterB, shouldReplace)));
}

Array Metronome::switchArray(const Value& list, std::int64_t itemA, std::int64_t itemB, bool shouldReplace) {
    Array out = list.asArray() ? *list.asArray() : Array{};
    for (Value& entry : out) {
        if (!entry.isNumber()) continue;
        if (entry.toInt() == itemA)
            entry = Value(itemB);
        else if (!shouldReplace && entry.toInt() == itemB)
            entry = Value(itemA);
    }
    return out;
}

}  // namespace tickora
