#include "platform/NotificationCenter.h"

#include <algorithm>

namespace tickora {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: objects with static lifetime remove their observers from
    // their destructors at exit, in whatever order the runtime destroys them.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(std::string name, const void* object, Block block) {
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->object = object;
    entry->block = std::move(block);
    std::lock_guard lock(mutex_);
    entry->token = nextToken_++;
    entries_.push_back(entry);
    return entry->token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
    std::shared_ptr<Entry> removed;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->token == token; });
        if (it == entries_.end()) return;
        removed = *it;
        entries_.erase(it);
    }
    removed->alive = false;
    // Wait for a call in progress on another thread; a recursive mutex lets an
    // observer remove itself from inside its own block.
    std::lock_guard wait(removed->running);
}

void NotificationCenter::post(const std::string& name, const void* object, Value userInfo) {
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(mutex_);
        for (auto& e : entries_) {
            if (!e->name.empty() && e->name != name) continue;
            if (e->object && e->object != object) continue;
            targets.push_back(e);
        }
    }
    const Notification note{name, object, std::move(userInfo)};
    for (auto& e : targets) {
        std::lock_guard running(e->running);
        if (e->alive) e->block(note);
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

ScopedObserver observe(std::string name, NotificationCenter::Block block, const void* object) {
    auto& center = NotificationCenter::defaultCenter();
    return ScopedObserver(center, center.addObserver(std::move(name), object, std::move(block)));
}

}  // namespace tickora
