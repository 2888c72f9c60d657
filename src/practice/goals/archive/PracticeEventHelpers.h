// The practice log's CSV export: the columns a practice event can be written as,
// the text of a list of events, and the file "practiceLog.csv" in Documents.
//
// The export is read by spreadsheets, so two things keep a cell a cell: a value
// holding a comma, a double quote or a line break is quoted as RFC 4180 does
// (archive events' notes always hold line feeds), and a text value that starts
// with "=", "+", "-" or "@" gets a leading "'" so that a spreadsheet shows it
// instead of running it as a formula. Numbers are written as they are: the
// archive event's tempo of -1 stays -1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preferences/MoreOptionEnumerations.h"
#include "store/PracticeEvent.h"

namespace tickora {

class FetchedResultsController;

inline constexpr const char* kPracticeLogCSVFileName = "practiceLog.csv";

class PracticeEventHelpers {
  public:
    static const std::vector<PracticeEventColumns>& exportColumns();
    static std::string titleForColumn(PracticeEventColumns column);
    // The cell as text, before quoting.
    static std::string valueForColumn(PracticeEventColumns column, const PracticeEvent& event);
    // One cell made safe for a CSV line (see the file comment).
    static std::string csvCell(const std::string& text, bool isNumber);

    // The CSV of the events in their order: the header line, then one line per
    // event, each ending in a line feed.
    static std::string createCSVFrom(const std::vector<std::shared_ptr<ManagedObject>>& objects);
    static std::string createCSVFrom(const FetchedResultsController& controller);
    // Writes the text to the file of that name in Documents, replacing it in one
    // step; the file's path, or none on failure (written to the developer log).
    static std::optional<std::filesystem::path> saveCSV(const std::string& csv, const std::string& fileName);
    // Builds and saves "practiceLog.csv"; none when it could not be written.
    static std::optional<std::filesystem::path> exportCSV(const FetchedResultsController& controller);
};

}  // namespace tickora
