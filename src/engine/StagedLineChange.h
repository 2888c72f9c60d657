// A rhythm line changed while it plays (shuffled, displaced): its new lists are
// handed to the callback, which swaps them in on the first frame of that line's
// next cycle and starts the line's pattern afresh there. The other line, the
// frame counter and the grid go on untouched, so the change is heard exactly
// from the cycle start and nothing else moves.
//
// One record per line of a holder. The main thread fills a record (its lists
// are allocated there), the callback swaps the lists into the playing slot
// (vectors change hands, nothing is allocated) and leaves the old lists in the
// record, which the main thread frees the next time it stages or cancels. A
// record names its slot: after a holder switch it no longer matches a playing
// slot and waits, unused, until a load of that holder cancels it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/EngineConstants.h"
#include "engine/TempoTiming.h"

namespace tickora::engine {

class EngineState;

// What a change of a line's notes, stickings or accents rewrites.
struct LineLists {
    LineTiming timing;
    // The grid the timing was computed for: a tempo installed since then waits
    // for the lists of its own grid (the main thread stages them again).
    std::int64_t sixteenthLength = 0;
    std::vector<std::int64_t> rudimentA;
    std::vector<std::int64_t> rudimentB;
    std::vector<std::int64_t> accents;
};

class StagedLineChanges {
  public:
    // Main thread. Replaces anything staged for the slot's line.
    void stage(std::size_t slot, LineLists lists);
    // Main thread: the holder's lines are being rewritten; what waits for them is stale.
    void cancelForHolder(std::size_t holder);
    // Main thread: a change for the slot waits for its cycle start.
    bool pending(std::size_t slot) const;

    // Callback, on the first frame of a cycle of `slot`: swaps a change waiting
    // for it in. Returns true when it did.
    bool installAtCycleStart(EngineState& state, std::size_t slot);

  private:
    static constexpr int kEmpty = 0;
    static constexpr int kWriting = 1;
    static constexpr int kReady = 2;
    static constexpr int kInstalling = 3;

    struct Record {
        std::atomic<int> state{kEmpty};
        std::size_t slot = 0;
        LineLists lists;
    };
    Record& recordOf(std::size_t slot) { return records_[slot % kLinesPerHolder]; }
    const Record& recordOf(std::size_t slot) const { return records_[slot % kLinesPerHolder]; }
    // Takes the record away from the callback (waiting out an install in progress).
    static void acquire(Record& record);

    std::array<Record, kLinesPerHolder> records_;
};

}  // namespace tickora::engine
