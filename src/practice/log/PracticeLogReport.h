// The practice log's PDF report: the events of the current filter (with the
// journal entries of its dates) copied out of the store on the main thread, then
// written as HTML, rendered to PDF and stored as "practiceLog.pdf" in the private
// temporary folder (mode 0600, replaced atomically) on a worker; the completion
// hears the file or the error on the main queue.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "practice/log/PracticeLogServices.h"

namespace tickora {

class DatabaseManager;
class ManagedObjectContext;
class PracticeEvent;

class PracticeLogReport {
  public:
    // The report's file in the temporary folder, "practiceLog.pdf".
    static constexpr const char* kFileName = "practiceLog";
    static constexpr const char* kGenerating = "Generating...";
    static constexpr const char* kErrorDomain = "PracticeLogReport";

    using Completion =
        std::function<void(std::optional<std::filesystem::path> path, std::optional<Error> error)>;

    // The header of the report: the filter's dates, tempi, length text and description.
    static Dictionary filterAttributes(DatabaseManager& db, const std::string& lengthText);
    // One preset's report: the loaded preset or playlist, the opener's playlist,
    // or exactly one selected preset.
    static bool forSinglePreset(DatabaseManager& db, ManagedObjectContext& context);
    static std::vector<PracticeLogReportEvent> reportEvents(
        const std::vector<std::shared_ptr<PracticeEvent>>& events);

    // Main thread. Returns false (and calls nothing) when no report can be made.
    static bool make(DatabaseManager& db, const std::string& lengthText, bool showDetails, bool showNotesOnly,
                     Completion completion);
};

}  // namespace tickora
