// Checks on records that come from outside the store: library files, backups
// and other apps' files. A record is checked whole before anything is made
// from it, so a bad one is refused with an error and leaves the store as it was.
//
// What is checked: every value that names an attribute is null or of the
// attribute's kind, finite and within the attribute's range (and, for the
// tempo and its decimal portion, the time signature, the mute probability,
// swing, loop and repeat counts and tempo changes, within what the program
// plays); texts are UTF-8
// of bounded size; the rhythm line's lists have their stored shape (numbers,
// or groups of numbers), bounded counts and group lengths that are not
// negative. Values under keys that name no attribute are never written, so
// they are not looked at beyond the archive reader's own limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Utf8.h"
#include "platform/Value.h"
#include "platform/objectstore/Model.h"

namespace tickora {

inline constexpr const char* kArchiveRecordErrorDomain = "ArchiveRecord";

struct ArchiveRecordLimits {
    // Names, notes, lyrics and the extra properties' JSON are far smaller.
    static constexpr std::size_t kMaximumTextBytes = 1u << 20;
    // A transcription's stored data.
    static constexpr std::size_t kMaximumDataBytes = 64u << 20;
    // Per-note lists: a sticking, counting or accent list is a cycle long or a
    // few cycles long; a cycle holds at most a few thousand notes.
    static constexpr std::size_t kMaximumNoteListEntries = 65536;
    // The current layout has 19 slots of 3 to 5 numbers.
    static constexpr std::size_t kMaximumSoundSlots = 64;
    static constexpr std::size_t kMaximumSoundSlotEntries = 16;
    static constexpr std::size_t kMaximumLabelNames = 4096;
};

enum class ArchiveRecordError : int {
    notADictionary = 1,
    wrongType = 2,
    outOfRange = 3,
    tooLarge = 4,
    badText = 5,
};

// `where` names the record in the error ("kArchiveMet0Dict").
Status checkAttributeDictionary(const Value& dictionary, const EntityDescription& entity,
                                const std::string& where);
// A rhythm line's attribute dictionary, its lists included.
Status checkRhythmLineRecord(const Value& dictionary, const std::string& where);
// A missing list passes; otherwise a list of bounded UTF-8 texts.
Status checkNameList(const Value& list, const std::string& where);

Error archiveRecordError(ArchiveRecordError code, const std::string& where, const std::string& what);

}  // namespace tickora
