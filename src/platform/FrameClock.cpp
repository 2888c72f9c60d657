#include "platform/FrameClock.h"

#include <algorithm>

#include "platform/DispatchQueue.h"
#include "platform/DispatchTimer.h"

namespace tickora {

struct FrameClock::Client::Entry {
    Stage stage;
    Callback callback;
    bool wants = false;
    bool removed = false;
};

FrameClock::Client::Client(Stage stage, Callback callback)
    : entry_(std::make_shared<Entry>(Entry{stage, std::move(callback)})) {
    FrameClock::main().add(entry_);
}

FrameClock::Client::~Client() {
    if (entry_) FrameClock::main().remove(entry_.get());
}

FrameClock::Client& FrameClock::Client::operator=(Client&& other) noexcept {
    if (this != &other) {
        if (entry_) FrameClock::main().remove(entry_.get());
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void FrameClock::Client::setWantsFrames(bool wants) {
    if (!entry_ || entry_->wants == wants) return;
    entry_->wants = wants;
    FrameClock::main().wantsChanged();
}

bool FrameClock::Client::wantsFrames() const {
    return entry_ && entry_->wants;
}

FrameClock& FrameClock::main() {
    // Never destroyed: clients that outlive static destruction still find it.
    static FrameClock* clock = new FrameClock;
    return *clock;
}

void FrameClock::add(const std::shared_ptr<Client::Entry>& entry) {
    const auto at = std::upper_bound(clients_.begin(), clients_.end(), entry->stage,
                                     [](Stage stage, const auto& other) { return stage < other->stage; });
    clients_.insert(at, entry);
}

void FrameClock::remove(const Client::Entry* entry) {
    const auto it = std::find_if(clients_.begin(), clients_.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == clients_.end()) return;
    // A frame under way holds its own list and skips what went meanwhile.
    (*it)->removed = true;
    clients_.erase(it);
    wantsChanged();
}

bool FrameClock::anyWanted() const {
    return std::any_of(clients_.begin(), clients_.end(), [](const auto& e) { return e->wants; });
}

void FrameClock::mainQueueReplaced() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
    wantsChanged();
}

void FrameClock::wantsChanged() {
    if (anyWanted() == isRunning()) return;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
        return;
    }
    timer_ = DispatchTimer::repeating(DispatchQueue::main(), kFrameSeconds, [this] { tick(); });
}

void FrameClock::tick() {
    ++frames_;
    // Clients may come, go or stop wanting frames from inside a callback (the
    // engine's last event stops the play); the frame runs over the list as it
    // began and asks each entry again before calling it.
    const auto frame = clients_;
    for (const auto& entry : frame)
        if (!entry->removed && entry->wants) entry->callback();
}

}  // namespace tickora
