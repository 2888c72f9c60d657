/*
 * Records the monkey's actions in a ring of fixed character buffers and prints them with raw write
 * calls when the process dies. installCrashReport keeps a pointer to the log in a file-level
 * global, so the log must stay alive for the rest of the run. It hooks std::terminate, and either
 * the sanitizer's death callback or the fatal signals. Each of these paths goes through report,
 * which dumps the log at most once.
 */
#include "app/monkey/ActionLog.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TICKORA_MONKEY_SANITIZER_CALLBACK 1
#endif
#endif

namespace tickora::monkey {
namespace {

// Null until installCrashReport runs; report does nothing while it is null.
const ActionLog* gLog = nullptr;

void put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        // A failed or empty write ends the output rather than looping on it.
        if (written <= 0) return;
        text += written;
        left -= std::size_t(written);
    }
}

// Digits without printf: the handler may run on a broken heap.
void putNumber(int fd, std::uint64_t value) {
    // Filled from the end backwards: 407 puts '7', '0', '4' in slots 22, 21 and 20, then prints
    // from slot 20. Twenty-four places hold the twenty digits of the largest 64-bit value.
    char digits[24];
    int at = 23;
    digits[at] = '\0';
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    put(fd, digits + at);
}

void report() {
    // Guards against a second dump: onTerminate calls report and then abort, whose SIGABRT reaches
    // report again through onSignal.
    static volatile std::sig_atomic_t reported = 0;
    if (reported || !gLog) return;
    reported = 1;
    gLog->dump(STDERR_FILENO);
}

void onSignal(int signal) {
    report();
    // The default action is restored and the signal raised again, so the process ends with the
    // same signal it would have ended with.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate() {
    put(STDERR_FILENO, "monkey: uncaught exception\n");
    report();
    std::abort();
}

}  // namespace

void ActionLog::record(const std::string& action) {
    // Ring slot: the 53rd action (count_ 52) overwrites slot 2.
    auto& line = lines_[count_ % kKept];
    // Cut to 199 characters, leaving room for the terminator.
    const std::size_t n = std::min(action.size(), kLineLength - 1);
    std::memcpy(line.data(), action.data(), n);
    line[n] = '\0';
    ++count_;
}

void ActionLog::dump(int fd, const char* what) const {
    put(fd, "\nmonkey: ");
    put(fd, what);
    put(fd, "; seed ");
    putNumber(fd, seed_);
    put(fd, " after ");
    putNumber(fd, count_);
    put(fd, " actions; the last ones, oldest first:\n");
    // With count_ 120, the loop prints #71 to #120 from slots 20 to 19 round the ring.
    const std::uint64_t first = count_ > kKept ? count_ - kKept : 0;
    for (std::uint64_t i = first; i < count_; ++i) {
        put(fd, "  #");
        putNumber(fd, i + 1);
        put(fd, " ");
        put(fd, lines_[i % kKept].data());
        put(fd, "\n");
    }
    put(fd, "monkey: run again with --seed ");
    putNumber(fd, seed_);
    put(fd, "\n");
}

void installCrashReport(const ActionLog& log) {
    gLog = &log;
    std::set_terminate(onTerminate);
#if defined(__SANITIZE_ADDRESS__) && defined(TICKORA_MONKEY_SANITIZER_CALLBACK)
    // The sanitizer reports the fault with its stack and then calls back; a
    // handler of ours would take the signal from it and lose that report.
    __sanitizer_set_death_callback(report);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onSignal);
#endif
}

}  // namespace tickora::monkey
