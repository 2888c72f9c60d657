// What the item adder collects: the kinds of entry it can add to a playlist
// (each known by its text, which the sheet also shows), one collected entry, and
// the state of one opening of the sheet (the entries waiting in multiple entry
// and the recent time signatures, which live only as long as the sheet).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "notation/TimeSignature.h"
#include "playlists/AlternateRepeatEndings.h"

namespace tickora {

struct PlaylistItemAdderState {
    enum class EntryType { section, bar, repeatStart, repeatEnd, altEnding, nested, length };

    // Every kind, in the order every list of them keeps.
    static const std::vector<EntryType>& allEntryTypes();
    static std::string rawValue(EntryType type);
    // Exactly the seven raw values make a kind; any other text none.
    static std::optional<EntryType> entryTypeFromRawValue(const std::string& raw);

    struct EnteredItem {
        EntryType entryType = EntryType::bar;
        std::string name;
        notation::TimeSignature sig;
        std::int64_t reps = 1;
        AlternateRepeatEndings selectedEndings;
        std::int64_t noteType = 4;
        // Identity for the pending list's rows, new for each entry.
        std::uint64_t id = 0;
    };

    // How the pending list writes an entry: one centred text, or a leading and a
    // trailing text; some kinds in the title font.
    struct PendingRowTexts {
        bool centred = true;
        std::string leading;
        std::string trailing;
        bool titleFont = false;
    };
    static PendingRowTexts pendingRowTexts(const EnteredItem& item);

    std::vector<EnteredItem> enteredItems;
    std::vector<notation::TimeSignature> recentSigs = {{2, 4}, {3, 4}, {4, 4}, {6, 8}, {12, 8},
                                                       {5, 4}, {5, 8}, {7, 8}, {9, 8}};

    // Puts a signature at the front unless a part is below 1 or it is there already.
    void addRecentSig(std::int64_t top, std::int64_t bottom);

    // The pending list's edits: removing the entries at `offsets`, and moving
    // them before the entry that stood at `destination` (the end when it is the
    // count), keeping their order. Offsets out of range are ignored.
    void removeEntries(const std::vector<std::size_t>& offsets);
    void moveEntries(const std::vector<std::size_t>& offsets, std::size_t destination);
};

}  // namespace tickora
