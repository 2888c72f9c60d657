// The developer log: lines for whoever runs the program from a terminal, on
// stderr with a time stamp. Never called from the audio thread. Tests capture the
// lines through a sink to check the exact texts that diagnostics rely on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tickora {

class DevLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& message);
    // Replaces the stderr writer (null restores it). Returns the previous sink.
    static Sink setSink(Sink sink);
};

// printf-style shorthand.
void devlog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Captures developer-log lines for as long as it lives.
class DevLogCapture {
public:
    DevLogCapture();
    ~DevLogCapture();
    std::vector<std::string> lines() const;
    bool contains(const std::string& line) const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    DevLog::Sink previous_;
};

}  // namespace tickora
