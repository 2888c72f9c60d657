/*
 * Answers seconds from an installed source when one is set, else from the steady clock, with the
 * source swapped under a mutex.
 */
#include "platform/MonotonicClock.h"

#include <chrono>
#include <mutex>

namespace tickora {

namespace {
std::mutex gClockMutex;
std::function<double()> gSource;
}  // namespace

double MonotonicClock::now() {
    std::function<double()> source;
    {
        std::lock_guard lock(gClockMutex);
        // The source is copied under the lock and called outside it, so a source that calls
        // setSource cannot deadlock.
        source = gSource;
    }
    if (source) return source();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MonotonicClock::setSource(std::function<double()> source) {
    std::lock_guard lock(gClockMutex);
    gSource = std::move(source);
}

}  // namespace tickora
