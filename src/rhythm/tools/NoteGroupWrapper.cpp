/*
 * Wraps a notation::NoteGroup built by the default data handler from a rate-list entry, and
 * converts it back to an entry on demand. The constructor passes the optional accent and sound
 * lists on as per-note optional values. When the handler refuses the entry, the constructor logs
 * the error and falls back to an empty group. The read members derive their values from the
 * current group on each call, so edits show at once.
 */
#include "rhythm/tools/NoteGroupWrapper.h"

#include <limits>

#include "platform/DevLog.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"

namespace tickora {

namespace {

OptionalIntList optionalEntries(const std::optional<IntList>& list) {
    if (!list) return std::nullopt;
    return std::vector<std::optional<std::int64_t>>(list->begin(), list->end());
}

}  // namespace

NoteGroupWrapper::NoteGroupWrapper(const Value& input, std::int64_t noteGroupLengthIn16ths,
                                   const std::optional<IntList>& accents,
                                   const std::optional<IntList>& line1Sounds,
                                   const std::optional<IntList>& line2Sounds) {
    auto group = DefaultNoteGroupDataHandler().makeNoteGroup(
        input, noteGroupLengthIn16ths, optionalEntries(accents), optionalEntries(line1Sounds),
        optionalEntries(line2Sounds));
    if (group) {
        noteGroup_ = std::move(group).value();
        return;
    }
    devlog("Note group not made: %s", group.error().localizedDescription.c_str());
    // The fallback length is cast to int only when it lies in 1 to INT_MAX; anything else, such as
    // 0, a negative length or a length too large for int, gives an empty group of length 0.
    const bool fits = noteGroupLengthIn16ths > 0 && noteGroupLengthIn16ths <= std::numeric_limits<int>::max();
    noteGroup_ = notation::NoteGroup({}, fits ? static_cast<int>(noteGroupLengthIn16ths) : 0);
}

Value NoteGroupWrapper::noteRestInfo() const {
    return DefaultNoteGroupDataHandler().makeNoteGroupInput(noteGroup_).input;
}

std::string NoteGroupWrapper::tupletLabel() const {
    const auto& tuplet = noteGroup_.tuplet();
    return tuplet && tuplet->label() ? *tuplet->label() : std::string();
}

std::vector<int> NoteGroupWrapper::rawArray() const {
    std::vector<int> raw;
    raw.reserve(noteGroup_.subdivisions().size());
    for (const auto& subdivision : noteGroup_.subdivisions()) raw.push_back(subdivision.noteLength());
    return raw;
}

bool NoteGroupWrapper::canSplitNotes() const {
    return notation::rawValue(noteGroup_.subdivisionNoteType()) > 1;
}

}  // namespace tickora
