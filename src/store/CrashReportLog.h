// Lines for the crash-report client's log. The application shell owns that client
// and plugs its writer in at start-up; until then (and in tests that do not
// capture it) the lines go nowhere.
#pragma once

#include <functional>
#include <string>

namespace tickora {

class CrashReportLog {
  public:
    using Writer = std::function<void(const std::string& line)>;
    // Returns the previous writer.
    static Writer setWriter(Writer writer);
    static void write(const std::string& line);
};

}  // namespace tickora
