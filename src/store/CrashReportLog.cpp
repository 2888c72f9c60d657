/*
 * Keeps one process-wide writer under a mutex; write copies it under the lock and calls it
 * outside, so a writer may call setWriter without deadlocking.
 */
#include "store/CrashReportLog.h"

#include <mutex>

namespace tickora {

namespace {
std::mutex gMutex;
CrashReportLog::Writer gWriter;
}  // namespace

CrashReportLog::Writer CrashReportLog::setWriter(Writer writer) {
    std::lock_guard lock(gMutex);
    std::swap(gWriter, writer);
    return writer;
}

void CrashReportLog::write(const std::string& line) {
    Writer writer;
    {
        std::lock_guard lock(gMutex);
        writer = gWriter;
    }
    if (writer) writer(line);
}

}  // namespace tickora
