// New playlists made from existing ones: a copy with or without its items, a
// merge of several with a section per source, the contents of playlists put
// into another, and the attribute copying they rest on.
//
// Copied items each get their own copy of their preset (the item factories save
// the context as they add items); nothing else is saved here.
#include <algorithm>

#include "store/Preset.h"
#include "store/ReachedAction.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

using reached_action::kStopWhenReached;

// Sets the stand-alone flag on the preset of each item given. Null items and items without a
// preset are passed over, so the list may hold gaps.
void setStandAlone(const std::vector<std::shared_ptr<SetlistSong>>& items, bool standAlone) {
    for (const auto& item : items)
        if (const auto preset = item ? item->preset() : nullptr)
            preset->setIsStandAlonePresetValue(standAlone);
}

// An item announced by nobody: a blank cue and no cue sound.
void silenceCue(const SetlistSong& item) {
    if (const auto preset = item.preset()) {
        preset->updateCueTextTo(std::string(" "));
        preset->updateCueSoundIndexTo(0);
    }
}

// Makes playback halt when it reaches this item instead of going on to the next one. Items without
// a preset are left alone.
void stopWhenReached(const SetlistSong& item) {
    if (const auto preset = item.preset()) preset->updateAutoAdvanceActionWhenReached(kStopWhenReached);
}

}  // namespace

// Attributes a copy must not take from its source. The copy is created on the current date, and
// copying the source's dates would overwrite it. The name is set separately, and online ownership
// stays with the original.
const std::vector<std::string>& Setlist::copyExclusions() {
    static const std::vector<std::string> list{"dateCreated",   "dateCreatedSectionTitle",
                                               "dateModified",  "dateModifiedSectionTitle",
                                               "name",          "firstLetter",
                                               "onlineIsOwner", "onlineImported",
                                               "onlineUserName"};
    return list;
}

// Stored values, as they are; relationships are not touched.
void Setlist::copySetlistAttributesFromSetlist(const Setlist& from, Setlist& to,
                                               const std::vector<std::string>& excludingKeys) {
    copyAttributeValues(from, to, excludingKeys);
}

// Clears every attribute to an empty Value, then stamps the modification date. That date is the
// one attribute left set afterwards.
void Setlist::nilAllSetlistValues(Setlist& setlist) {
    for (const AttributeDescription& attribute : setlist.entity().attributes())
        setlist.setValueForKey(attribute.name, Value());
    setlist.setDateModified(Date::now());
}

// Makes a new playlist with the same settings and labels. With includeContents it also copies each
// item, and every copied item gets its own copy of its preset. The result is named after this
// playlist with " copy" added.
Setlist::Ptr Setlist::makeCopyOfWithStandAlone(bool standAlone, bool includeContents) {
    ManagedObjectContext& context = *managedObjectContext();
    // Creating on the current date gives the copy an identity of its own, apart from its source.
    Ptr copy = getOrCreateSetlistCreatedOnDate(Date::now(), context);
    copySetlistAttributesFromSetlist(*this, *copy, copyExclusions());
    // The copy shares the same tag objects as the source; the labels themselves are not
    // duplicated.
    std::vector<ManagedObjectPtr> labels;
    for (const auto& label : playlistHasTags()) labels.push_back(label);
    copy->setObjectsForKey("playlistHasTags", labels);
    if (includeContents) {
        std::vector<std::shared_ptr<SetlistSong>> copied;
        for (const auto& item : setlistSongs())
            if (auto made = item ? SetlistSong::createCopyOfSetlistSong(*item, copy) : nullptr)
                copied.push_back(made);
        // Linked copies follow their library presets, on both playlists alike.
        if (!standAlone) setStandAlone(setlistSongs(), false);
        // When standAlone is false, the step above has also cleared the flag on the source's own
        // item presets.
        setStandAlone(copied, standAlone);
    }
    setNameForSetlist(name() + " copy", *copy);
    copy->getLength();
    copy->wipeGoal();
    return copy;
}

Setlist::Ptr Setlist::duplicateSetlist(Setlist& setlist, bool makeStandAlone) {
    return setlist.makeCopyOfWithStandAlone(makeStandAlone);
}

// Duplicates the first playlist with linked items and adds a title item named after it. It then
// appends each remaining playlist as its own section. Returns null if the list is empty or its
// first entry is null.
Setlist::Ptr Setlist::mergeSetlists(const List& setlists, const std::string& name) {
    if (setlists.empty() || !setlists.front()) return nullptr;
    const Ptr& first = setlists.front();
    Ptr merged = duplicateSetlist(*first, false);
    auto header = Preset::createEmptyTitlePresetWithName(first->name(), *merged->managedObjectContext());
    SetlistSong::createNewSetlistSongFor(merged, header, -2);
    merged->setName(name);
    // Appending starts at the current item count, so later sections go after everything already
    // there. For example, 5 copied items plus the title item give a count of 6, so the next
    // section's title goes at index 6.
    addContentsOfSetlists(List(setlists.begin() + 1, setlists.end()), *merged,
                          static_cast<std::int64_t>(merged->setlistSongsCount()));
    return merged;
}

// Auto-advance and the one-bar-ahead cue on the base are replaced by whether any source has them
// set. Continue-playing and the voice cue are only ever turned on, never off. Each source then
// adds a title item followed by copies of its items, placed at consecutive indices from index.
Setlist& Setlist::addContentsOfSetlists(const List& setlists, Setlist& base, std::int64_t index) {
    auto any = [&](bool (Setlist::*flag)() const) {
        return std::any_of(setlists.begin(), setlists.end(),
                           [&](const Ptr& s) { return s && ((*s).*flag)(); });
    };
    const bool autoAdvance = any(&Setlist::autoAdvanceValue);
    const bool continuePlaying = any(&Setlist::autoAdvanceContinuePlayingValue);
    const bool voiceCue = any(&Setlist::shouldPlayAutoVoiceCueWhenAdvancing);
    const bool oneBarAhead = any(&Setlist::shouldCue1BarAhead);

    base.setAutoAdvanceValue(autoAdvance);
    // If continue-playing is newly turned on, the base's existing items are set to stop when
    // reached. That way the base's own items still behave as they did before the merge.
    if (continuePlaying) {
        // The base's own items kept stopping where they were; they still do.
        if (!base.autoAdvanceContinuePlayingValue())
            for (const auto& item : base.setlistSongs()) stopWhenReached(*item);
        base.setAutoAdvanceContinuePlayingValue(true);
    }
    if (voiceCue) {
        if (!base.shouldPlayAutoVoiceCueWhenAdvancing())
            for (const auto& item : base.setlistSongs()) silenceCue(*item);
        base.shouldPlayAutoVoiceCueWhenAdvancing(true);
    }
    base.shouldCue1BarAhead(oneBarAhead);

    ManagedObjectContext& context = *base.managedObjectContext();
    // The item factories need an owning pointer to the base, so base must already be held by a
    // shared_ptr.
    const Ptr basePtr = std::static_pointer_cast<Setlist>(base.shared_from_this());
    for (const Ptr& source : setlists) {
        if (!source) continue;
        auto header = Preset::createEmptyTitlePresetWithName(source->name(), context);
        // index advances only for items actually created, so the positions stay consecutive even
        // when a source item is null or fails to copy.
        SetlistSong::createNewSetlistSongFor(basePtr, header, index);
        ++index;
        std::vector<std::shared_ptr<SetlistSong>> copied;
        for (const auto& item : source->setlistSongs()) {
            if (auto made = item ? SetlistSong::createCopyOfSetlistSong(*item, basePtr, index) : nullptr) {
                copied.push_back(made);
                ++index;
            }
        }
        // A source "plays on" only when it has both auto-advance and continue-playing set.
        const bool sourcePlaysOn = source->autoAdvanceValue() && source->autoAdvanceContinuePlayingValue();
        // The first copy of each source always stops when reached, which pauses playback at the
        // start of each section. Sources that did not play on stop at every item once
        // continue-playing is on. For example, with sources A (plays on) and B (does not), every
        // item from B stops, but only A's first item does.
        for (std::size_t i = 0; i < copied.size(); ++i)
            if (i == 0 || (continuePlaying && !sourcePlaysOn)) stopWhenReached(*copied[i]);
        // Sources that had no voice cue get blank, silent cues, so turning the cue on for the
        // merge adds no announcements to their items.
        if (voiceCue && !source->shouldPlayAutoVoiceCueWhenAdvancing())
            for (const auto& item : copied) silenceCue(*item);
    }
    return base;
}

}  // namespace tickora
