/*
 * Implements the adder's kind table, the way each pending entry is written out, and the edits to
 * the pending list and recent signatures. One table pairs each kind with its text, and the kind
 * list and both text lookups scan that table, so their order and spelling cannot drift apart. The
 * edits rebuild their vectors instead of erasing in place, so every index is read against the list
 * as it stood before the edit.
 */
#include "playlists/PlaylistItemAdderState.h"

#include <algorithm>
#include <set>

namespace tickora {

namespace {
using EntryType = PlaylistItemAdderState::EntryType;
// The order here is the order `allEntryTypes` returns, and the text must match exactly what
// `entryTypeFromRawValue` is given.
constexpr std::pair<EntryType, const char*> kRawValues[] = {
    {EntryType::section, "Section Header"},   {EntryType::bar, "Bar"},
    {EntryType::repeatStart, "Repeat Start"}, {EntryType::repeatEnd, "Repeat End"},
    {EntryType::altEnding, "Alternate Ending"}, {EntryType::nested, "Nested Tuplet"},
    {EntryType::length, "Duration Calculation"},
};
}  // namespace

const std::vector<EntryType>& PlaylistItemAdderState::allEntryTypes() {
    // Built from the table once, on the first call, and then shared by every caller.
    static const std::vector<EntryType> all = [] {
        std::vector<EntryType> types;
        for (const auto& [type, raw] : kRawValues) types.push_back(type);
        return types;
    }();
    return all;
}

std::string PlaylistItemAdderState::rawValue(EntryType type) {
    for (const auto& [t, raw] : kRawValues)
        if (t == type) return raw;
    // Reached only by a value outside the table, which gets the empty string.
    return {};
}

std::optional<EntryType> PlaylistItemAdderState::entryTypeFromRawValue(const std::string& raw) {
    for (const auto& [type, text] : kRawValues)
        if (raw == text) return type;
    return std::nullopt;
}

PlaylistItemAdderState::PendingRowTexts PlaylistItemAdderState::pendingRowTexts(const EnteredItem& item) {
    const std::string top = std::to_string(item.sig.top);
    const std::string bottom = std::to_string(item.sig.bottom);
    // Example: a bar with reps 3 and signature 6/8 gives the leading name and the trailing "(3 x 6
    // / 8)". A repeat end with reps 2 gives ":|| X2", centred, in the title font.
    switch (item.entryType) {
        case EntryType::section: return {true, item.name, "", true};
        case EntryType::bar:
            return {false, item.name, "(" + std::to_string(item.reps) + " x " + top + " / " + bottom + ")", false};
        case EntryType::repeatStart: return {true, "||:", "", false};
        case EntryType::repeatEnd: return {true, ":|| X" + std::to_string(item.reps), "", true};
        case EntryType::altEnding: return {true, item.name, "", false};
        case EntryType::nested: return {false, item.name, "(" + top + " : " + bottom + " tuplet)", false};
        case EntryType::length: return {true, "Duration Calculation", "", true};
    }
    return {};
}

void PlaylistItemAdderState::addRecentSig(std::int64_t top, std::int64_t bottom) {
    // The check happens before the `unchecked` construction. Example: adding 4/4 changes nothing,
    // since it is already listed. Adding 7/4 puts it first, and the list only grows.
    if (top < 1 || bottom < 1) return;
    const auto sig = notation::TimeSignature::unchecked(int(top), int(bottom));
    if (std::find(recentSigs.begin(), recentSigs.end(), sig) != recentSigs.end()) return;
    recentSigs.insert(recentSigs.begin(), sig);
}

void PlaylistItemAdderState::removeEntries(const std::vector<std::size_t>& offsets) {
    // The set drops duplicate offsets. An offset at or past the count matches no index, so it
    // removes nothing.
    const std::set<std::size_t> gone(offsets.begin(), offsets.end());
    std::vector<EnteredItem> kept;
    for (std::size_t i = 0; i < enteredItems.size(); ++i)
        if (!gone.count(i)) kept.push_back(std::move(enteredItems[i]));
    enteredItems = std::move(kept);
}

void PlaylistItemAdderState::moveEntries(const std::vector<std::size_t>& offsets, std::size_t destination) {
    const std::set<std::size_t> moving(offsets.begin(), offsets.end());
    std::vector<EnteredItem> moved, before, after;
    // Destination is compared with original indices. Example: [A,B,C,D], offsets {0}, destination
    // 3 gives before B,C and after D, so the result is B,C,A,D. A destination at or past the count
    // sends the moved entries to the end.
    for (std::size_t i = 0; i < enteredItems.size(); ++i) {
        if (moving.count(i))
            moved.push_back(std::move(enteredItems[i]));
        else
            (i < destination ? before : after).push_back(std::move(enteredItems[i]));
    }
    enteredItems = std::move(before);
    for (auto& item : moved) enteredItems.push_back(std::move(item));
    for (auto& item : after) enteredItems.push_back(std::move(item));
}

}  // namespace tickora
