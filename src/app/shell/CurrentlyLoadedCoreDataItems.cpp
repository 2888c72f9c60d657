#include "app/shell/CurrentlyLoadedCoreDataItems.h"

#include "platform/DevLog.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

namespace {

// A group of the stored list: a number of equally spaced notes, or an array
// with one value per grid position.
std::vector<engine::RateListEntry> rateListEntries(const Value& rateList) {
    // A value that is not an array gives an empty list. Each array element becomes a grid of its
    // integer values, and any other element becomes a note count. For example, [4, [1,0,1]] gives
    // notes(4), then grid{1,0,1}.
    std::vector<engine::RateListEntry> entries;
    const Array* groups = rateList.asArray();
    if (!groups) return entries;
    entries.reserve(groups->size());
    for (const Value& group : *groups) {
        if (const Array* grid = group.asArray()) {
            std::vector<std::int64_t> values;
            values.reserve(grid->size());
            for (const Value& v : *grid) values.push_back(v.toInt());
            entries.push_back(engine::RateListEntry::grid(std::move(values)));
        } else {
            entries.push_back(engine::RateListEntry::notes(group.toInt()));
        }
    }
    return entries;
}

// A value that is not an array gives an empty vector. Each element is converted with toInt.
std::vector<std::int64_t> integers(const Value& list) {
    std::vector<std::int64_t> out;
    if (const Array* items = list.asArray())
        for (const Value& v : *items) out.push_back(v.toInt());
    return out;
}

}  // namespace

CurrentlyLoadedCoreDataItems& CurrentlyLoadedCoreDataItems::shared() {
    static auto* instance = new CurrentlyLoadedCoreDataItems;  // read until the very end of the process
    return *instance;
}

void CurrentlyLoadedCoreDataItems::setCurrentlyLoadedPreset(const std::shared_ptr<Preset>& preset) {
    if (!preset) {
        setCurrentlyLoadedPresetObjectID(std::nullopt);
        return;
    }
    // The ID changes before the snapshots. If the preset lacks a line, the new ID stands while the
    // previous preset's snapshots are kept.
    setCurrentlyLoadedPresetObjectID(preset->objectID());
    setStaticMetronomesFromPreset(preset);
}

void CurrentlyLoadedCoreDataItems::setCurrentlyLoadedSetlist(const std::shared_ptr<Setlist>& setlist) {
    setCurrentlyLoadedSetlistObjectID(setlist ? std::optional<ObjectID>(setlist->objectID()) : std::nullopt);
}

std::optional<ObjectID> CurrentlyLoadedCoreDataItems::currentlyLoadedPresetObjectID() const {
    std::lock_guard lock(idMutex_);
    return presetID_;
}

void CurrentlyLoadedCoreDataItems::setCurrentlyLoadedPresetObjectID(std::optional<ObjectID> id) {
    std::lock_guard lock(idMutex_);
    presetID_ = id;
}

std::optional<ObjectID> CurrentlyLoadedCoreDataItems::currentlyLoadedSetlistObjectID() const {
    std::lock_guard lock(idMutex_);
    return setlistID_;
}

void CurrentlyLoadedCoreDataItems::setCurrentlyLoadedSetlistObjectID(std::optional<ObjectID> id) {
    std::lock_guard lock(idMutex_);
    setlistID_ = id;
}

std::shared_ptr<const StaticLoadedMetronomes> CurrentlyLoadedCoreDataItems::currentlyLoadedMetronomes()
    const {
    // The caller's copy of the pointer keeps that list alive even after a later store replaces it.
    return metronomes_.load();
}

void CurrentlyLoadedCoreDataItems::setCurrentlyLoadedMetronomes(StaticLoadedMetronomes metronomes) {
    // Each call publishes a new list object. Readers that loaded the old one keep it unchanged.
    metronomes_.store(std::make_shared<const StaticLoadedMetronomes>(std::move(metronomes)));
}

void CurrentlyLoadedCoreDataItems::setStaticMetronomesFromPreset(const std::shared_ptr<Preset>& preset) {
    // A null preset also ends up on the logging path below, leaving the snapshots as they are.
    const auto line0 = preset ? preset->met0() : nullptr;
    const auto line1 = preset ? preset->met1() : nullptr;
    if (!line0 || !line1) {
        // A preset always has both lines; the store flags one without them for repair.
        DevLog::write("CurrentlyLoadedCoreDataItems: the preset lacks a rhythm line; snapshots kept");
        return;
    }
    setCurrentlyLoadedMetronomes(
        {staticLoadedMetronomeWithMetronome(*line0), staticLoadedMetronomeWithMetronome(*line1)});
}

std::shared_ptr<const StaticLoadedMetronome> CurrentlyLoadedCoreDataItems::staticMetronome(
    std::size_t index) const {
    auto list = metronomes_.load();
    // Any index past the end gives null, and so does every index while the list is empty.
    if (index >= list->size()) return nullptr;
    // The aliasing constructor shares ownership of the whole list but points at one element. The
    // element therefore stays valid for as long as the returned pointer lives, even after a new
    // list is stored.
    return std::shared_ptr<const StaticLoadedMetronome>(list, &(*list)[index]);
}

StaticLoadedMetronome CurrentlyLoadedCoreDataItems::staticLoadedMetronomeWithMetronome(Metronome& line) {
    // This modifies the line itself. It comes first because the copies below read the derived
    // values.
    line.updateCalculatedPatternValuesIfZero();
    StaticLoadedMetronome snapshot;
    snapshot.numberOfNoteGroups = static_cast<std::int64_t>(line.numberOfNoteGroups());
    snapshot.rateList = rateListEntries(line.rateList());
    snapshot.rateListNoteRates = integers(line.rateListNoteRates());
    snapshot.numberOf16thsInPatternValue = line.numberOf16thsInPatternValue();
    snapshot.containsAccents = line.containsAccents();
    snapshot.containsAccentsDiddlesTiesEtcValue = line.containsAccentsDiddlesTiesEtcValue();
    snapshot.longestLatencyRequired = line.longestLatencyRequired();
    return snapshot;
}

void CurrentlyLoadedCoreDataItems::resetForTesting() {
    setCurrentlyLoadedPresetObjectID(std::nullopt);
    setCurrentlyLoadedSetlistObjectID(std::nullopt);
    // An empty list, so staticMetronome returns null for every index afterwards.
    setCurrentlyLoadedMetronomes({});
}

}  // namespace tickora
