/*
 * Routes developer-log text either to a replaceable sink or to stderr with a local time stamp, and
 * formats printf-style calls into a string first. DevLogCapture installs a sink that collects
 * lines for tests. The sink is a global guarded by a mutex; write copies it under the lock and
 * calls it after the lock is released, so a sink can log or swap sinks without deadlocking.
 */
#include "platform/DevLog.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace tickora {

namespace {

std::mutex gMutex;
DevLog::Sink gSink;

void writeToStderr(const std::string& message) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // time_t keeps whole seconds only, so the milliseconds come from the remainder of the epoch
    // count.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(stderr, "%s.%03d tickora: %s\n", stamp, ms, message.c_str());
}

}  // namespace

void DevLog::write(const std::string& message) {
    Sink sink;
    {
        std::lock_guard lock(gMutex);
        sink = gSink;
    }
    if (sink) sink(message);
    else writeToStderr(message);
}

DevLog::Sink DevLog::setSink(Sink sink) {
    std::lock_guard lock(gMutex);
    std::swap(sink, gSink);
    return sink;
}

void devlog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures the length, using a copy because a consumed va_list can't be
    // reused; the second pass writes n characters plus the terminator into the string's buffer.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    DevLog::write(text);
}

struct DevLogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

DevLogCapture::DevLogCapture() : state_(std::make_shared<State>()) {
    auto state = state_;
    // The lambda holds its own shared_ptr to the state, so the state stays valid for any write
    // still running a copy of this sink.
    previous_ = DevLog::setSink([state](const std::string& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

// Restores the sink that was installed before, so nested captures unwind in reverse order.
DevLogCapture::~DevLogCapture() { DevLog::setSink(previous_); }

std::vector<std::string> DevLogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool DevLogCapture::contains(const std::string& line) const {
    std::lock_guard lock(state_->mutex);
    return std::find(state_->lines.begin(), state_->lines.end(), line) != state_->lines.end();
}

void DevLogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace tickora
