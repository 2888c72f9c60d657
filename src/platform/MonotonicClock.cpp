#include "platform/MonotonicClock.h"

#include <chrono>
#include <mutex>

namespace tickora {

namespace {
std::mutex gMutex;
std::function<double()> gSource;
}  // namespace

double MonotonicClock::now() {
    std::function<double()> source;
    {
        std::lock_guard lock(gMutex);
        source = gSource;
    }
    if (source) return source();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MonotonicClock::setSource(std::function<double()> source) {
    std::lock_guard lock(gMutex);
    gSource = std::move(source);
}

}  // namespace tickora
