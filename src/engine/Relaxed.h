// Fields shared between the main thread and the real-time audio thread. Each is
// read and written whole, so neither thread sees a torn value; relaxed order is
// enough because no field publishes another (samples and holders have their own
// hand-offs). Writes of one field come from one thread at a time, so `+=` is a
// load and a store, not a locked read-modify-write.
#pragma once

#include <atomic>

namespace tickora::engine {

template <typename T>
class Relaxed {
  public:
    Relaxed(T value = T{}) : value_(value) {}
    Relaxed(const Relaxed& other) : value_(other.load()) {}
    Relaxed& operator=(const Relaxed& other) {
        store(other.load());
        return *this;
    }
    Relaxed& operator=(T value) {
        store(value);
        return *this;
    }

    T load() const { return value_.load(std::memory_order_relaxed); }
    void store(T value) { value_.store(value, std::memory_order_relaxed); }
    operator T() const { return load(); }

    // The one read-modify-write: a flag one thread raises and the other lowers
    // is taken and lowered in one step, so a raise in between is never lost.
    T exchange(T value) { return value_.exchange(value, std::memory_order_relaxed); }

    Relaxed& operator+=(T delta) {
        store(load() + delta);
        return *this;
    }
    Relaxed& operator-=(T delta) {
        store(load() - delta);
        return *this;
    }
    Relaxed& operator++() { return *this += T(1); }
    Relaxed& operator--() { return *this -= T(1); }

  private:
    static_assert(std::atomic<T>::is_always_lock_free, "engine fields must be lock-free");
    std::atomic<T> value_;
};

// A pointer handed from the main thread to the audio thread: what it points to is
// complete before the pointer is seen.
template <typename T>
class Published {
  public:
    Published(const T* value = nullptr) : value_(value) {}
    const T* get() const { return value_.load(std::memory_order_acquire); }
    void publish(const T* value) { value_.store(value, std::memory_order_release); }

  private:
    std::atomic<const T*> value_;
};

}  // namespace tickora::engine
