// Making items: a new item from a library preset (with its own copy of it), a copy
// of an item, and count-in items placed before an item or left for the caller.
#include "store/PlaylistItemPresets.h"
#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

using reached_action::kGoOn;
using reached_action::kSkipWhenReached;
using reached_action::kStopWhenReached;

// -1 (or any row it cannot use) appends, -2 puts the item first, otherwise it goes
// just after that row.
void place(const SetlistSong::Ptr& item, Setlist& setlist, std::int64_t index) {
    // The count is taken before inserting. With 5 items, index 2 inserts at row 3, just after row
    // 2. Index 4 (the last row) fails 5 < 5 and appends, which puts it in the same place.
    const auto count = static_cast<std::int64_t>(setlist.setlistSongsCount());
    if (index == -2) {
        setlist.insertObjectInSetlistSongsAtIndex(item, 0);
    } else if (index >= 0 && index + 1 < count) {
        setlist.insertObjectInSetlistSongsAtIndex(item, static_cast<std::size_t>(index + 1));
    } else {
        setlist.addSetlistSongsObject(item);
    }
}

}  // namespace

// Returns null without a preset or without that preset's context. The item plays the copy, and the
// library preset is kept as originalPreset. Without a setlist the item is still created, but it is
// neither placed nor saved here.
SetlistSong::Ptr SetlistSong::createNewSetlistSongFor(const std::shared_ptr<Setlist>& setlist,
                                                      const std::shared_ptr<Preset>& preset,
                                                      std::int64_t index) {
    if (!preset || !preset->managedObjectContext()) return nullptr;
    ManagedObjectContext& context = *preset->managedObjectContext();
    auto copy = createCopyOfPreset(*preset);
    copy->setCreatedBySetlistValue(true);
    auto item = newInstanceInManagedObjectContext(context);
    if (setlist) place(item, *setlist, index);
    item->setOriginalPreset(preset);
    item->setPreset(copy);
    // Tags are added to the copy one by one from the library preset, so the copy ends up with the
    // same labels.
    for (const auto& label : preset->presetHasTags()) copy->addPresetHasTagsObject(label);
    // Must come after setPreset, since it reads the preset's timer or repetitions to fill the
    // overrides.
    item->updateToUseOverriddenValues();
    // The save result is discarded; the item is returned whether or not the save succeeds.
    if (setlist && setlist->managedObjectContext()) (void)setlist->managedObjectContext()->save();
    return item;
}

// The source item's own preset, not its master, is passed as the preset to copy. That makes it the
// new item's originalPreset at first; updatePropertiesFrom then replaces it with the source's
// master.
SetlistSong::Ptr SetlistSong::createCopyOfSetlistSong(const SetlistSong& item,
                                                      const std::shared_ptr<Setlist>& setlist,
                                                      std::int64_t index) {
    auto copy = createNewSetlistSongFor(setlist, item.preset(), index);
    if (copy) copy->updatePropertiesFrom(item);
    return copy;
}

// Runs after createNewSetlistSongFor, so these values overwrite the overrides it derived from the
// preset. The preset itself is not copied.
void SetlistSong::updatePropertiesFrom(const SetlistSong& other) {
    for (const char* key : {"overrideTempo", "overrideRepeatsEnabled", "overrideRepeats",
                            "overrideTimerEnabled", "overrideTimer"})
        setValueForKey(key, other.valueForKey(key));
    setOriginalPreset(other.originalPreset());
    for (const char* key : {"isSectionItemOfType", "overrideNotesEnabled", "notes"})
        setValueForKey(key, other.valueForKey(key));
}

// Inserts a count-in above this item and moves the item's reached action onto it. For example, an
// item set to stop gets a count-in that stops while the item itself goes on. Returns null without
// a context.
SetlistSong::Ptr SetlistSong::createCountInWithRepeats(std::int64_t repetitions,
                                                       bool asSystemSkippableCount) {
    if (!managedObjectContext()) return nullptr;
    ManagedObjectContext& context = *managedObjectContext();
    const auto own = preset();
    std::int64_t action = kGoOn;
    if (own) {
        // Read before the next line resets it to go on.
        action = own->autoAdvanceActionWhenReached();
        own->updateAutoAdvanceActionWhenReached(kGoOn);
    }
    auto countInPreset = createCountInPreset(repetitions, own, context);
    countInPreset->setCreatedBySetlistValue(true);
    countInPreset->setIsStandAlonePresetValue(true);

    auto countIn = newInstanceInManagedObjectContext(context);
    countIn->setPreset(countInPreset);
    countInPreset->updateAutoAdvanceActionWhenReached(
        action == kStopWhenReached ? kStopWhenReached : (asSystemSkippableCount ? kSkipWhenReached : kGoOn));
    countIn->setOverrideTempoValue(overrideTempoValue());
    // Negative repetitions become 0.
    countIn->setOverrideRepeatsValue(static_cast<std::uint16_t>(std::max<std::int64_t>(repetitions, 0)));
    countIn->setOverrideRepeatsEnabledValue(true);

    if (const auto owner = setlist()) {
        auto items = owner->setlistSongs();
        const std::int64_t row = songIndex();
        // The count-in takes the item's current row and pushes the item down by one. A songIndex
        // of -1 puts it first.
        items.insert(items.begin() + std::max<std::int64_t>(row, 0), countIn);
        owner->setSetlistSongs(items);
    }
    return countIn;
}

// Unlike the other overload, this one places nothing and changes no reached action, and its bool
// is unused. The caller inserts the result. Without a preset the override tempo is 0.
SetlistSong::Ptr SetlistSong::createCountInWithRepeats(std::int64_t repetitions,
                                                       const std::shared_ptr<Preset>& basedOnPreset, bool,
                                                       ManagedObjectContext& context) {
    auto countInPreset = createCountInPreset(repetitions, basedOnPreset, context);
    countInPreset->setCreatedBySetlistValue(true);
    if (basedOnPreset) countInPreset->useTempoDetailsFromPreset(*basedOnPreset);
    auto countIn = newInstanceInManagedObjectContext(context);
    countIn->setPreset(countInPreset);
    countIn->setOverrideTempoValue(basedOnPreset ? static_cast<std::uint16_t>(basedOnPreset->tempoValue())
                                                 : 0);
    countIn->setOverrideRepeatsValue(static_cast<std::uint16_t>(std::max<std::int64_t>(repetitions, 0)));
    countIn->setOverrideRepeatsEnabledValue(true);
    return countIn;
}

}  // namespace tickora
