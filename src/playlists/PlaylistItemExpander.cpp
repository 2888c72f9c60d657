/*
 * Unrolls playlist items into play order. walk finds repeat sections and the alternate ending
 * chosen for each pass, and hands each row and its repeat count to a callback, which can stop it.
 * sizeOf uses walk to add up copies and notes without copying anything. expandItems checks sizeOf
 * first and then walks again to make the copies, which it keeps in copiedSetlistSongs_ for the
 * caller. A null item anywhere gives an empty result.
 */
#include "playlists/PlaylistItemExpander.h"

#include <string>

#include "platform/DevLog.h"
#include "playlists/AlternateRepeatEndings.h"
#include "store/ArchiveRecordCheck.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {
constexpr std::uint64_t kLimit = ArchiveRecordLimits::kMaximumNoteListEntries;

// A stored 0 is played once, not looped.
std::uint64_t timesPlayed(const SetlistSong& item) {
    const std::uint16_t repeats = item.overrideRepeatsValue();
    return repeats == 0 ? 1 : repeats;
}

std::uint64_t notesOf(const std::shared_ptr<Metronome>& line) {
    if (!line) return 0;
    const std::int64_t notes = Metronome::getNumberOfNotesInRatesList(line->rateList());
    // A negative or failed count adds no notes.
    return notes > 0 ? static_cast<std::uint64_t>(notes) : 0;
}

// Adds a × b to total, stopping just past the limit so nothing overflows.
void addTimes(std::uint64_t& total, std::uint64_t a, std::uint64_t b) {
    // Once past the limit the total is saturated at kLimit + 1 and stays there.
    if (total > kLimit) return;
    // This test keeps a × b at most kLimit + 1 + a, so the multiplication cannot overflow. Within
    // range, e.g. total 10 with a 3 and b 4 becomes 22.
    if (a != 0 && b > (kLimit + 1) / a + 1) {
        total = kLimit + 1;
        return;
    }
    total += a * b;
    if (total > kLimit) total = kLimit + 1;
}
}  // namespace

bool PlaylistItemExpander::Size::fits() const {
    // Each count is checked on its own against the same limit.
    return copies <= kLimit && line1Notes <= kLimit && line2Notes <= kLimit;
}

void PlaylistItemExpander::walk(const Items& items, bool log,
                                const std::function<bool(const SetlistSong&, std::uint64_t)>& emit) {
    const std::size_t count = items.size();
    std::size_t i = 0;
    while (i < count) {
        const SetlistSong& row = *items[i];
        if (row.isRepeatStartMarker()) {
            std::size_t end = i + 1;
            while (end < count && !items[end]->isRepeatEndMarker()) ++end;
            // A start with no end after it is skipped alone, and its rows then play as ordinary
            // rows.
            if (end >= count) {
                if (log)
                    DevLog::write("Error: No matching repeat end found for repeat start at index " +
                                  std::to_string(i) + ".");
                ++i;
                continue;
            }
            const std::uint64_t passes = timesPlayed(*items[end]);
            const std::size_t first = i + 1;  // the section is items[first, end)
            for (std::uint64_t pass = 1; pass <= passes; ++pass) {
                std::size_t j = first;
                while (j < end) {
                    const SetlistSong& member = *items[j];
                    if (member.isAlternateEnding()) {
                        std::size_t next = j + 1;
                        while (next < end && !items[next]->isAlternateEnding()) ++next;
                        const auto endings =
                            AlternateRepeatEndings::fromStoredRepeats(member.overrideRepeatsValue());
                        // Passes above 16 play no ending.
                        if (pass <= 16 && endings.playsOnPass(static_cast<unsigned>(pass)))
                            for (std::size_t k = j + 1; k < next; ++k)
                                if (!emit(*items[k], timesPlayed(*items[k]))) return;
                        j = next;
                        continue;
                    }
                    if (member.isRepeatStartMarker()) {
                        // Said once, not on every pass of the outer section.
                        if (log && pass == 1)
                            DevLog::write("Warning: Nested repeat start found at index " +
                                          std::to_string(j - first) + ". Skipping.");
                        ++j;
                        continue;
                    }
                    if (!emit(member, timesPlayed(member))) return;
                    ++j;
                }
            }
            // Resumes after the end marker, so an end marker is never emitted itself.
            i = end + 1;
            continue;
        }
        if (row.isAlternateEnding()) {
            if (log)
                DevLog::write("Warning: Alternate ending marker found outside of a repeat section at index " +
                              std::to_string(i) + ". Skipping.");
            ++i;
            continue;
        }
        // A false return from emit ends the whole walk, including any section in progress.
        if (!emit(row, timesPlayed(row))) return;
        ++i;
    }
}

PlaylistItemExpander::Size PlaylistItemExpander::sizeOf(const Items& items) {
    Size size;
    for (const auto& item : items)
        if (!item) return size;
    // log is false here, so the developer lines are written only once, by the copying walk.
    walk(items, false, [&](const SetlistSong& item, std::uint64_t times) {
        addTimes(size.copies, times, 1);
        if (const auto preset = item.preset()) {
            addTimes(size.line1Notes, times, notesOf(preset->met0()));
            addTimes(size.line2Notes, times, notesOf(preset->met1()));
        }
        // Stops the walk as soon as any count passes the limit.
        return size.fits();
    });
    return size;
}

PlaylistItemExpander::Items PlaylistItemExpander::expandItems(const Items& items) {
    Items flat;
    for (const auto& item : items)
        if (!item) return flat;
    if (!sizeOf(items).fits()) {
        DevLog::write(kTooLong);
        return flat;
    }
    walk(items, true, [&](const SetlistSong& item, std::uint64_t times) {
        for (std::uint64_t n = 0; n < times; ++n) {
            // The copy belongs to no playlist. A failed copy ends this row's repeats, but the walk
            // goes on.
            auto copy = SetlistSong::createCopyOfSetlistSong(item, nullptr);
            if (!copy) break;
            copiedSetlistSongs_.push_back(copy);
            flat.push_back(std::move(copy));
        }
        return true;
    });
    return flat;
}

}  // namespace tickora
