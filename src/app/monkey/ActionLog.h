// The monkey's last actions, kept in fixed buffers so that a crash handler can
// print them without allocating (a heap the crash may have broken is not
// touched again).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tickora::monkey {

class ActionLog {
  public:
    static constexpr std::size_t kKept = 50;
    static constexpr std::size_t kLineLength = 200;

    void record(const std::string& action);
    // Writes what happened ("crashed", "stuck"), the seed and the kept actions,
    // oldest first, to `fd` with write(2) only.
    void dump(int fd, const char* what = "crashed") const;
    std::uint64_t count() const { return count_; }
    void setSeed(std::uint64_t seed) { seed_ = seed; }
    std::uint64_t seed() const { return seed_; }

  private:
    std::array<std::array<char, kLineLength>, kKept> lines_{};
    std::uint64_t count_ = 0;
    std::uint64_t seed_ = 0;
};

// Prints the log on a crash signal, an uncaught exception or a sanitizer's
// report, then lets the process end as it would have.
void installCrashReport(const ActionLog& log);

}  // namespace tickora::monkey
