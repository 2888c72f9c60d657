// Making lines: the factory, copies of a whole line or of its sounds, and the
// line's record in a library file.
#include <algorithm>

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/LibraryArchive.h"
#include "store/Metronome.h"
#include "store/SwingUnits.h"

namespace tickora {

Metronome::Ptr Metronome::createEmptyMetronomeinManagedObjectContext(ManagedObjectContext& context) {
    Ptr met = newInstanceInManagedObjectContext(context);
    // The rest slot as one element: braces around a single Array would copy it
    // under clang rather than make a list holding it.
    Array slots{Value(Array{0, 0, 50})};
    for (std::int64_t letter = 1; letter <= 8; ++letter)
        slots.emplace_back(Array{defaultSoundForStickingNumber(letter), 100, 50});
    met->setSounds(Value(std::move(slots)));
    met->checkSpaceForAllSoundHolders();
    return met;
}

Metronome::Ptr Metronome::aCopyOf() {
    Ptr copy = createEmptyMetronomeinManagedObjectContext(*managedObjectContext());
    copyMetronomeAttributesFromMetronome(*this, *copy, {});
    return copy;
}

// Stored values are copied as they stand: derived values are not recomputed.
void Metronome::copyMetronomeAttributesFromMetronome(const Metronome& from, Metronome& to,
                                                     const std::vector<std::string>& excludingKeys) {
    copyAttributeValues(from, to, excludingKeys);
}

void Metronome::copyMetronomeSoundsFromMetronome(Metronome& from, Metronome& to) {
    from.checkSpaceForAllSoundHolders();
    to.checkSpaceForAllSoundHolders();
    const Array source = from.soundSlots();
    Array target = to.soundSlots();
    for (std::size_t slot = kRestSlot; slot < kFirstOverlaySlot; ++slot) target[slot] = source[slot];
    to.setSounds(Value(std::move(target)));
}

void Metronome::copyOverlayThingsFromMetronome(Metronome& from, Metronome& to, bool includeSounds,
                                               bool andVolumes, bool andMarker) {
    from.checkSpaceForAllSoundHolders();
    to.checkSpaceForAllSoundHolders();
    const Array source = from.soundSlots();
    Array target = to.soundSlots();
    for (std::size_t slot = kFirstOverlaySlot; slot <= kMarkerSlot; ++slot) {
        if (includeSounds && andVolumes && andMarker) {
            target[slot] = source[slot];
            continue;
        }
        const Array* src = source[slot].asArray();
        Array entry = target[slot].asArray() ? *target[slot].asArray() : Array{};
        if (!src) continue;
        auto copyEntry = [&](std::size_t i) {
            if (i >= src->size()) return;
            if (entry.size() <= i) entry.resize(i + 1, Value(0));
            entry[i] = (*src)[i];
        };
        if (includeSounds) copyEntry(0);
        if (andVolumes) copyEntry(1);
        if (andMarker && slot == kMarkerSlot) {
            copyEntry(3);
            copyEntry(4);
        }
        target[slot] = Value(std::move(entry));
    }
    to.setSounds(Value(std::move(target)));
}

Dictionary Metronome::getNSDictionaryOfValues() const {
    return attributeValuesOf(*this);
}

void Metronome::setValuesFromImportedDictionary(const Dictionary& record) {
    for (const auto& [key, value] : record) {
        if (value.isNull() || !entity().attributeNamed(key)) continue;
        if (key == "swingValue" && value.isNumber()) {
            // A peer's percentage becomes the fraction the engine plays.
            setSwingValueValue(static_cast<float>(swingFractionFromRecord(value.toDouble())));
            continue;
        }
        setValueForKey(key, value);
    }
}

void Metronome::setValuesFromDictionary(const Dictionary& record) {
    // Keys that name no attribute have nowhere to go.
    for (const auto& [key, value] : record)
        if (entity().attributeNamed(key)) setValueForKey(key, value);
}

}  // namespace tickora
