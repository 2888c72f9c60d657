/*
 * Hands a line's new lists from the main thread to the callback through one record per line,
 * guarded by an atomic state: empty, writing, ready, installing. The main thread takes a record,
 * fills it and marks it ready; the callback claims a ready record that matches its slot and grid
 * length, swaps the lists into the engine state, restarts the line's positions and marks it empty.
 * The lists swapped out stay in the record until the main thread next writes it, so nothing is
 * freed on the callback.
 */
#include "engine/StagedLineChange.h"

#include <thread>
#include <utility>

#include "engine/EngineState.h"

namespace tickora::engine {

void StagedLineChanges::acquire(Record& record) {
    for (;;) {
        int state = record.state.load(std::memory_order_acquire);
        // An install takes a few hundred nanoseconds; another writer does not exist.
        if (state == kInstalling || state == kWriting) {
            std::this_thread::yield();
            continue;
        }
        // From empty or ready the record becomes writing, which also takes a ready record from the
        // callback; the exchange fails if the callback claimed it after the load, or spuriously,
        // and the loop reloads.
        if (record.state.compare_exchange_weak(state, kWriting, std::memory_order_acq_rel)) return;
    }
}

void StagedLineChanges::stage(std::size_t slot, LineLists lists) {
    Record& record = recordOf(slot);
    acquire(record);
    record.slot = slot;
    // The lists left by the last install are freed here, on the main thread.
    record.lists = std::move(lists);
    // Release makes the slot and lists visible to the callback's acquire load before it can see
    // ready.
    record.state.store(kReady, std::memory_order_release);
}

void StagedLineChanges::cancelForHolder(std::size_t holder) {
    for (Record& record : records_) {
        // slot / kLinesPerHolder is the holder index, the same division installAtCycleStart uses
        // to find the grid length.
        if (record.state.load(std::memory_order_acquire) != kReady || record.slot / kLinesPerHolder != holder)
            continue;
        acquire(record);
        record.lists = {};
        record.state.store(kEmpty, std::memory_order_release);
    }
}

bool StagedLineChanges::pending(std::size_t slot) const {
    const Record& record = recordOf(slot);
    return record.state.load(std::memory_order_acquire) == kReady && record.slot == slot;
}

bool StagedLineChanges::installAtCycleStart(EngineState& st, std::size_t slot) {
    Record& record = recordOf(slot);
    int state = record.state.load(std::memory_order_acquire);
    // A record staged for another holder's slot with the same line index waits here unused.
    if (state != kReady || record.slot != slot) return false;
    // On a length mismatch the record stays ready for the main thread to stage again for the new
    // grid.
    if (record.lists.sixteenthLength != st.sixteenthLength[slot / kLinesPerHolder]) return false;
    // One attempt: it fails only if the main thread took the record since the load, and then
    // nothing is installed this cycle.
    if (!record.state.compare_exchange_strong(state, kInstalling, std::memory_order_acq_rel)) return false;

    LineTiming& t = record.lists.timing;
    // Swapping moves the old vectors into the record, so the callback neither allocates nor frees.
    std::swap(st.groupNoteRates[slot], t.groupNoteRates);
    std::swap(st.groupNoteOffsets[slot], t.groupNoteOffsets);
    std::swap(st.groupNoteValues[slot], t.groupNoteValues);
    std::swap(st.rudimentA[slot], record.lists.rudimentA);
    std::swap(st.rudimentB[slot], record.lists.rudimentB);
    std::swap(st.accents[slot], record.lists.accents);
    st.sixteenthsInPattern[slot] = t.sixteenthsInPattern;
    st.patternFrames[slot] = t.patternFrames;
    st.barFrames[slot] = t.barFrames;
    // An empty line keeps its previous note count and accent flag.
    if (!t.isEmpty) {
        st.notesInPattern[slot] = t.notesInPattern;
        st.lineHasNoAccents[slot] = t.hasNoAccents ? 1 : 0;
    }
    st.lineIsEmpty[slot] = t.isEmpty;

    // The line starts its new pattern as a rewind would start it, and this
    // frame's cycle counts as its first.
    st.cyclesStarted[slot] = 1;
    st.groupIndex[slot] = 0;
    st.noteOffsetIndex[slot] = 0;
    st.noteValueIndex[slot] = 0;
    st.sixteenthInGroup[slot] = 0;
    st.tickInNote[slot] = 0;
    st.rudimentIndex[slot] = 0;
    st.accentIndex[slot] = 0;
    st.accentPosition[slot] = 0;
    st.rudimentAPosition[slot] = 0;
    st.rudimentBPosition[slot] = 0;
    st.noteIndexInPattern[slot] = -1;
    st.atPatternStart[slot] = true;
    st.tiedFromPrevious[slot] = false;
    for (auto& role : st.soundRoles[slot]) role.rotation = 0;

    // Release lets the main thread's acquire see the swaps finished before it frees the old lists.
    record.state.store(kEmpty, std::memory_order_release);
    return true;
}

}  // namespace tickora::engine
