// The loaded preset and playlist as store object IDs, so that an object in any
// context can tell whether it is the loaded one without asking the global state,
// and plain snapshots of the loaded preset's two rhythm lines for code that must
// not touch store objects (the engine's timing, the grace-note lead).
//
// The global state mirrors every change of its loaded items here, on the main
// thread. The IDs may be read from any context's queue. The snapshot list is
// published whole through an atomic pointer: a reader holds the list it loaded
// for as long as it needs it, and no snapshot changes after it is made.
//
// Store IDs are permanent from insertion, so a preset loaded before its first
// save is still recognised in every other context.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/StaticLoadedMetronome.h"
#include "platform/objectstore/ObjectID.h"

namespace tickora {

class Metronome;
class Preset;
class Setlist;

using StaticLoadedMetronome = engine::StaticLoadedMetronome;
using StaticLoadedMetronomes = std::vector<StaticLoadedMetronome>;

class CurrentlyLoadedCoreDataItems {
  public:
    static CurrentlyLoadedCoreDataItems& shared();
    static CurrentlyLoadedCoreDataItems& sharedInstance() { return shared(); }

    // Null clears the ID and keeps the snapshots, so the engine keeps valid
    // timing values. Otherwise stores the ID and rebuilds the snapshots from
    // lines 0 and 1.
    void setCurrentlyLoadedPreset(const std::shared_ptr<Preset>& preset);
    // Null clears the ID.
    void setCurrentlyLoadedSetlist(const std::shared_ptr<Setlist>& setlist);

    std::optional<ObjectID> currentlyLoadedPresetObjectID() const;
    void setCurrentlyLoadedPresetObjectID(std::optional<ObjectID> id);
    std::optional<ObjectID> currentlyLoadedSetlistObjectID() const;
    void setCurrentlyLoadedSetlistObjectID(std::optional<ObjectID> id);

    // Lines 0 and 1 of the loaded preset; empty until a preset is set.
    std::shared_ptr<const StaticLoadedMetronomes> currentlyLoadedMetronomes() const;
    void setCurrentlyLoadedMetronomes(StaticLoadedMetronomes metronomes);
    // Rebuilds the snapshots from `preset` without touching the IDs.
    void setStaticMetronomesFromPreset(const std::shared_ptr<Preset>& preset);
    // The snapshot of line 0 or 1; null when there is none.
    std::shared_ptr<const StaticLoadedMetronome> staticMetronome(std::size_t index) const;

    // A snapshot of the computed pattern of `line` (its derived values filled in
    // first when still zero). Only the pattern part of the engine's line is set.
    static StaticLoadedMetronome staticLoadedMetronomeWithMetronome(Metronome& line);

    // Forgets everything (tests only).
    void resetForTesting();

  private:
    mutable std::mutex idMutex_;
    std::optional<ObjectID> presetID_;
    std::optional<ObjectID> setlistID_;
    std::atomic<std::shared_ptr<const StaticLoadedMetronomes>> metronomes_{
        std::make_shared<const StaticLoadedMetronomes>()};
};

}  // namespace tickora
