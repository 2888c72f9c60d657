/*
 * Keeps one process-wide registry of readers, each listing the unset slots of one struct. declare
 * adds a permanent entry per struct name. watchReader adds an entry tied to a key owned by the
 * returned Watch; the next read drops that entry once the Watch is gone. unsetSlots and
 * structNames work on a name-sorted copy of the live entries, and writeToDevLog reports
 * unsetSlots.
 */
#include "platform/ServiceCensus.h"

#include <algorithm>
#include <mutex>

#include "platform/DevLog.h"

namespace tickora {

namespace {

struct Entry {
    std::string structName;
    ServiceCensus::Reader reader;
    // Only observes the Watch's key, so destroying the Watch is what expires the entry.
    std::weak_ptr<int> watchKey;  // empty for declared structs
    bool watched = false;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Declarations run during static initialisation, in any order.
Registry& registry() {
    // Never deleted, so the registry stays usable even during static destruction.
    static Registry* shared = new Registry;
    return *shared;
}

std::vector<Entry> liveEntries() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Only watched entries are ever removed; declared ones stay for the life of the program.
    std::erase_if(r.entries, [](const Entry& e) { return e.watched && e.watchKey.expired(); });
    // Readers run on this copy after the lock is released, so a reader that itself declares or
    // watches does not block on the non-recursive mutex.
    std::vector<Entry> live = r.entries;
    // stable_sort keeps entries with the same name, such as two watches of one struct, in the
    // order they were added.
    std::stable_sort(live.begin(), live.end(),
                     [](const Entry& a, const Entry& b) { return a.structName < b.structName; });
    return live;
}

}  // namespace

bool ServiceCensus::declare(const std::string& structName, Reader reader) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A header seen by several libraries declares once.
    for (const Entry& e : r.entries)
        if (!e.watched && e.structName == structName) return true;
    // Watched entries of the same name do not block a declaration; a repeated declaration keeps
    // the first reader.
    r.entries.push_back({structName, std::move(reader), {}, false});
    return true;
}

ServiceCensus::Watch::~Watch() = default;

ServiceCensus::Watch ServiceCensus::watchReader(const std::string& structName, Reader reader) {
    Watch watch;
    // The int's value is never read; only the key's lifetime matters.
    watch.key_ = std::make_shared<int>(0);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.push_back({structName, std::move(reader), watch.key_, true});
    return watch;
}

std::vector<std::string> ServiceCensus::unsetSlots() {
    std::vector<std::string> unset;
    // Each unset slot comes out as "Name::slot", grouped by struct in sorted order.
    for (const Entry& e : liveEntries())
        for (const std::string& slot : e.reader()) unset.push_back(e.structName + "::" + slot);
    return unset;
}

std::vector<std::string> ServiceCensus::structNames() {
    std::vector<std::string> names;
    for (const Entry& e : liveEntries()) names.push_back(e.structName);
    return names;
}

void ServiceCensus::writeToDevLog() {
    const auto unset = unsetSlots();
    for (const std::string& slot : unset) devlog("Unset service slot: %s", slot.c_str());
    if (unset.empty())
        DevLog::write("Service slots: none unset");
    else
        devlog("Service slots: %zu unset", unset.size());
}

}  // namespace tickora
