// The event bus: named notifications posted synchronously on the posting thread.
// Observers may be added and removed from any thread, including from inside an
// observer; once removeObserver returns, that observer is never called again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

struct Notification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;
    using ObserverToken = std::uint64_t;

    static NotificationCenter& defaultCenter();

    // Observe `name` (empty: every name) from `object` (null: any sender).
    ObserverToken addObserver(std::string name, const void* object, Block block);
    ObserverToken addObserver(std::string name, Block block) { return addObserver(std::move(name), nullptr, std::move(block)); }
    void removeObserver(ObserverToken token);

    void post(const std::string& name, const void* object = nullptr, Value userInfo = {});
    void post(const Notification& notification) { post(notification.name, notification.object, notification.userInfo); }

    std::size_t observerCount() const;

private:
    struct Entry {
        ObserverToken token;
        std::string name;
        const void* object;
        Block block;
        std::atomic<bool> alive{true};
        // Held while the block runs so that removal from another thread waits for it.
        std::recursive_mutex running;
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    ObserverToken nextToken_ = 1;
};

// Removes its observer when destroyed, so an object's observations end with it.
class ScopedObserver {
public:
    ScopedObserver() = default;
    ScopedObserver(NotificationCenter& center, NotificationCenter::ObserverToken token)
        : center_(&center), token_(token) {}
    ScopedObserver(ScopedObserver&& other) noexcept { *this = std::move(other); }
    ScopedObserver& operator=(ScopedObserver&& other) noexcept {
        if (this != &other) {
            reset();
            center_ = other.center_;
            token_ = other.token_;
            other.center_ = nullptr;
        }
        return *this;
    }
    ScopedObserver(const ScopedObserver&) = delete;
    ScopedObserver& operator=(const ScopedObserver&) = delete;
    ~ScopedObserver() { reset(); }

    void reset() {
        if (center_) center_->removeObserver(token_);
        center_ = nullptr;
    }

private:
    NotificationCenter* center_ = nullptr;
    NotificationCenter::ObserverToken token_ = 0;
};

// Shorthand: observe on the default centre for as long as the returned object lives.
ScopedObserver observe(std::string name, NotificationCenter::Block block, const void* object = nullptr);

}  // namespace tickora
