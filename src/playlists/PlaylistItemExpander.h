// Unrolls a run of playlist items into the flat order they play in: each item
// as often as it repeats, each repeat section once per pass with only the
// alternate endings chosen for that pass. The list holds new copies of the
// items (outside any playlist); the expander remembers them so the caller can
// delete them when done. Nested repeat sections are not supported: the first
// end marker after a start closes the section.
//
// Stored counts reach 65,535, so a run could unroll into billions of copies.
// The walk is sized first, without copying, and a run that would pass the
// largest pattern a line may hold is refused before anything is made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tickora {

class SetlistSong;

class PlaylistItemExpander {
  public:
    using Items = std::vector<std::shared_ptr<SetlistSong>>;

    // What the unrolled run would hold: copies, and the notes of lines 1 and 2
    // together. Counts stop growing once past the limit.
    struct Size {
        std::uint64_t copies = 0;
        std::uint64_t line1Notes = 0;
        std::uint64_t line2Notes = 0;
        bool fits() const;
    };
    static constexpr const char* kTooLong =
        "Refused to expand: the items would play more notes than a pattern holds.";

    static Size sizeOf(const Items& items);
    // The flat list of copies (also appended to copiedSetlistSongs); empty when refused.
    Items expandItems(const Items& items);

    const Items& copiedSetlistSongs() const { return copiedSetlistSongs_; }
    Items& copiedSetlistSongs() { return copiedSetlistSongs_; }

    // The unrolling itself: `emit` gets each row and how many times in a row it
    // plays, in play order, and returns false to stop; `log` writes the
    // developer lines of the rows it skips. Nothing is copied.
    static void walk(const Items& items, bool log,
                     const std::function<bool(const SetlistSong&, std::uint64_t)>& emit);

  private:
    Items copiedSetlistSongs_;
};

}  // namespace tickora
