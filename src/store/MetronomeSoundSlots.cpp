// A line's sound slots: the defaults of a new line, the move of old layouts to
// the current one, and the changes and reads of single slots.
#include <algorithm>

#include "platform/DevLog.h"
#include "store/Metronome.h"
#include "store/StoreServices.h"
#include "store/TempoAdvanceSongSounds.h"

namespace tickora {

namespace {

// Sticking letters 5 to 8 that the current layout put between the old letters and
// the overlay.
const Array& addedLetterSlots() {
    // Each entry holds a sound, a volume and a third field. The four sounds match the defaults for
    // letters 5 to 8 in defaultSoundForStickingNumber.
    static const Array slots{Array{4, 100, 50}, Array{6, 100, 50}, Array{38, 100, 50}, Array{59, 100, 50}};
    return slots;
}

// Slots 0 to 4 of a new line: the rest slot and letters 1 to 4.
Value defaultLeadingSlot(std::size_t slot) {
    // The rest slot gets sound 0 at volume 0, and each letter gets its default sound at volume
    // 100.
    if (slot == Metronome::kRestSlot) return Array{0, 0, 50};
    return Array{Metronome::defaultSoundForStickingNumber(static_cast<std::int64_t>(slot)), 100, 50};
}

// The old layout is 5 leading slots plus 8 overlay slots.
constexpr std::size_t kOldLayoutSlots = 13;
constexpr std::size_t kOldLeadingSlots = 5;  // rest and letters 1 to 4
// The smallest upgraded array has 5 leading, 4 added and 8 kept overlay slots, 17 in all.
constexpr std::size_t kCurrentLayoutMinimum = 17;

}  // namespace

// Letters 1 to 8 index the table, and anything else, including 0, gives 0. The second parameter is
// ignored.
std::int64_t Metronome::defaultSoundForStickingNumber(std::int64_t stickingNumber, const Metronome*) {
    static constexpr std::int64_t sounds[] = {10, 1, 430, 7, 4, 6, 38, 59};
    if (stickingNumber < 1 || stickingNumber > 8) return 0;
    return sounds[stickingNumber - 1];
}

// Ten overlay entries; only the marker entry carries five fields.
const Array& Metronome::defaultOverlaySounds() {
    static const Array overlay{Array{41, 100, 50}, Array{429, 100, 50},     Array{39, 0, 50},
                               Array{39, 0, 50},   Array{39, 0, 50},        Array{39, 0, 50},
                               Array{39, 0, 50},   Array{47, 0, 50, 1, 16}, Array{0, 100, 50},
                               Array{0, 100, 50}};
    return overlay;
}

// An array of 17 or more slots is returned unchanged. Below 10 slots the full default overlay is
// appended, giving 19, and entries past the first five are not kept. For example, an old array of
// 13 keeps old slot 5 at slot 9, and an array of 11 takes its last two overlay entries from the
// defaults. A non-array becomes 19 default slots.
Array Metronome::soundsWithOverlayShiftedAndNewDefaultRudimentAdded(const Value& sounds) {
    const Array* old = sounds.asArray();
    const std::size_t count = old ? old->size() : 0;
    if (count >= kCurrentLayoutMinimum) return *old;

    Array upgraded;
    // A stored array is at least the rest slot and four letters; anything
    // shorter is completed from a new line's slots.
    for (std::size_t i = 0; i < kOldLeadingSlots; ++i)
        upgraded.push_back(i < count ? (*old)[i] : defaultLeadingSlot(i));
    upgraded.insert(upgraded.end(), addedLetterSlots().begin(), addedLetterSlots().end());
    const Array& overlay = defaultOverlaySounds();
    if (count < 10) {
        upgraded.insert(upgraded.end(), overlay.begin(), overlay.end());
    } else {
        // The eight old overlay slots 5 to 12. An array of 10 to 12 slots lacks
        // some of them; those come from the default overlay.
        for (std::size_t i = kOldLeadingSlots; i < kOldLayoutSlots; ++i)
            upgraded.push_back(i < count ? (*old)[i] : overlay[i - kOldLeadingSlots]);
    }
    return upgraded;
}

// Upgrades only arrays shorter than the current layout, so repeated calls leave an upgraded array
// as it is.
void Metronome::checkSpaceForAllSoundHolders() {
    if (sounds().size() < kCurrentLayoutMinimum)
        setSounds(Value(soundsWithOverlayShiftedAndNewDefaultRudimentAdded(sounds())));
}

Array Metronome::soundSlots() const {
    const Array* slots = sounds().asArray();
    return slots ? *slots : Array{};
}

// Replaces one entry and writes the whole array back; an out-of-range slot is logged and leaves
// the sounds unchanged.
void Metronome::storeSlot(std::int64_t slot, Array entry) {
    Array slots = soundSlots();
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
        devlog("No sound slot %lld in a line of %zu slots", static_cast<long long>(slot), slots.size());
        return;
    }
    slots[static_cast<std::size_t>(slot)] = Value(std::move(entry));
    setSounds(Value(std::move(slots)));
}

// The entry is padded to three fields with 0. A volume of -1 or below leaves the volume alone, a
// volume up to 1 is a fraction (0.5 gives 50), and a larger volume is a percentage capped at 100
// (150 gives 100).
void Metronome::changeSoundForStickingLetter(std::int64_t slot, std::optional<std::int64_t> soundIndex,
                                             double volume) {
    const Value& current = sounds().at(static_cast<std::size_t>(std::max<std::int64_t>(slot, 0)));
    Array entry = current.asArray() ? *current.asArray() : Array{};
    if (entry.size() < 3) entry.resize(3, Value(0));
    if (soundIndex) entry[0] = Value(*soundIndex);
    if (volume > -1) {
        if (volume <= 1) volume *= 100;  // a fraction of full volume
        entry[1] = Value(std::min(volume, 100.0));
    }
    storeSlot(slot, std::move(entry));
}

void Metronome::changeSoundForStickingLetter(std::int64_t slot, std::int64_t soundIndex) {
    // A volume of -1 keeps the slot's volume.
    changeSoundForStickingLetter(slot, soundIndex, -1);
}

void Metronome::changeVolForStickingLetter(std::int64_t slot, double volume) {
    // No sound index, so the slot's sound is kept.
    changeSoundForStickingLetter(slot, std::nullopt, volume);
}

void Metronome::changeVolForStickingLetters(const std::vector<std::int64_t>& slots, double volume) {
    for (std::int64_t slot : slots) changeVolForStickingLetter(slot, volume);
}

void Metronome::setDefaultSoundToIndex(std::int64_t soundIndex) {
    changeSoundForStickingLetter(kDefaultSoundSlot, soundIndex);
}

void Metronome::useOverlaySoundSet(std::int64_t set) {
    // Only set 1 has an effect; it sets slots 10 to 13 to sound 74.
    if (set != 1) return;
    for (std::int64_t slot : {10, 11, 12, 13}) changeSoundForStickingLetter(slot, 74);
}

void Metronome::setMarkerPositionToMarkerType(std::int64_t markerType, std::int64_t markerNumber) {
    const Value& current = sounds().at(kMarkerSlot);
    Array entry = current.asArray() ? *current.asArray() : Array{};
    const Array& defaultMarker = *defaultOverlaySounds()[kMarkerSlot - kFirstOverlaySlot].asArray();
    // Missing leading fields are filled from the default marker entry, and resizing to five trims
    // any longer entry before the marker type and number are set.
    for (std::size_t i = entry.size(); i < 3; ++i) entry.push_back(defaultMarker[i]);
    entry.resize(5);
    entry[3] = Value(markerType);
    entry[4] = Value(markerNumber);
    storeSlot(kMarkerSlot, std::move(entry));
}

void Metronome::setSoundsFromTempoAdvanceSong(const TempoAdvanceSongSounds& song, bool isSecondMet) {
    // Letters 2, 8 and 6 take the song's sounds and volumes, and slots 9 and 10 are silenced.
    const TempoAdvanceSongSounds::SoundSet& set = isSecondMet ? song.secondMet : song.firstMet;
    changeSoundForStickingLetter(2, set.accent1Sound, set.accent1Volume);
    changeSoundForStickingLetter(8, set.accent2Sound, set.accent2Volume);
    changeSoundForStickingLetter(6, set.regularSound, set.regularVolume);
    changeVolForStickingLetters({9, 10}, 0);
}

void Metronome::checkHiddenFadersAreMax() {
    // Raises the default slot to full volume when neither line refers to it.
    if (!isHSoundUsed()) changeVolForStickingLetter(kDefaultSoundSlot, 100);
}

// A negative slot gives volume 0; field 1 of an entry is its volume.
double Metronome::volForStickingLetter(std::int64_t slot) const {
    if (slot < 0) return 0;
    return sounds().at(static_cast<std::size_t>(slot)).at(1).toDouble();
}

// A negative slot gives 0; field 0 of an entry is its sound index.
std::int64_t Metronome::soundIndexForStickingLetter(std::int64_t slot) const {
    if (slot < 0) return 0;
    return sounds().at(static_cast<std::size_t>(slot)).at(0).toInt();
}

std::string Metronome::letterForStickingNum(std::int64_t slot) const {
    // Out-of-range slots show "--"; other slots show the catalogue's fader label for their sound.
    if (slot < 0 || static_cast<std::size_t>(slot) >= sounds().size()) return "--";
    return getDetailsOfSoundIndex(soundIndexForStickingLetter(slot))[kSoundIndexResult_faderLabel].toString();
}

Dictionary Metronome::getDetailsOfSoundIndex(std::int64_t soundIndex) {
    return StoreServices::getDetailsOfSoundIndex(soundIndex);
}

}  // namespace tickora
