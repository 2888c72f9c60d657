// The practice log's CSV text and file.
#include "practice/goals/archive/PracticeEventHelpers.h"

#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {
namespace {

// These are the columns csvCell treats as numbers, so they skip the leading-apostrophe guard.
bool isNumberColumn(PracticeEventColumns column) {
    return column == PracticeEventColumns::bpm || column == PracticeEventColumns::seconds;
}

// A missing value becomes an empty cell rather than 0, so an event with no tempo is not read as
// tempo 0.
std::string integerCell(const Value& value) {
    if (value.isNull()) return {};
    return std::to_string(value.toInt());
}

// A missing time gives an empty cell; a present one is written in the shared ISO date format.
std::string formattedTime(const std::optional<Date>& date) {
    return date ? DateFormatter::dateFormatterISO().stringFromDate(*date) : std::string();
}

}  // namespace

// Built once, on the first call. Its order is the column order of both the header and every row;
// dateCreated and endTime have titles and values but are not exported.
const std::vector<PracticeEventColumns>& PracticeEventHelpers::exportColumns() {
    static const std::vector<PracticeEventColumns> columns = {
        PracticeEventColumns::startTime, PracticeEventColumns::preset,  PracticeEventColumns::playlist,
        PracticeEventColumns::bpm,       PracticeEventColumns::seconds, PracticeEventColumns::note};
    return columns;
}

// Each enumerator has a case; the final return gives an empty title only for a value outside the
// enumeration.
std::string PracticeEventHelpers::titleForColumn(PracticeEventColumns column) {
    switch (column) {
        case PracticeEventColumns::bpm:
            return "BPM";
        case PracticeEventColumns::dateCreated:
            return "Date Created";
        case PracticeEventColumns::note:
            return "Note";
        case PracticeEventColumns::preset:
            return "Preset";
        case PracticeEventColumns::seconds:
            return "Seconds";
        case PracticeEventColumns::playlist:
            return "Playlist";
        case PracticeEventColumns::startTime:
            return "Start Time";
        case PracticeEventColumns::endTime:
            return "End Time";
    }
    return {};
}

std::string PracticeEventHelpers::valueForColumn(PracticeEventColumns column, const PracticeEvent& event) {
    switch (column) {
        case PracticeEventColumns::bpm:
            return integerCell(event.bpm());
        case PracticeEventColumns::dateCreated:
            return "Date Created Placeholder";
        case PracticeEventColumns::note:
            return event.note();
        case PracticeEventColumns::preset:
            return event.presetName();
        case PracticeEventColumns::seconds:
            return integerCell(event.seconds());
        case PracticeEventColumns::playlist:
            return event.setlistName();
        case PracticeEventColumns::startTime:
            return formattedTime(event.timeStamp());
        case PracticeEventColumns::endTime:
            return formattedTime(event.timeStampEnd());
    }
    return {};
}

// The apostrophe goes in before the quoting check, so "=a,b" becomes "'=a,b" wrapped in double
// quotes. A quote is doubled, so a"b becomes "a""b" in quotes. With isNumber set, -5 stays -5.
std::string PracticeEventHelpers::csvCell(const std::string& text, bool isNumber) {
    std::string cell = text;
    if (!isNumber && !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@'))
        cell.insert(cell.begin(), '\'');
    if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The header line is always written first. Every object is checked before any row is written, so a
// list with one non-event gives the header alone, never a partial table.
std::string PracticeEventHelpers::createCSVFrom(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    const auto& columns = exportColumns();
    std::string csv;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) csv += ',';
        csv += titleForColumn(columns[i]);
    }
    csv += '\n';
    std::vector<const PracticeEvent*> events;
    events.reserve(objects.size());
    for (const auto& object : objects) {
        const auto* event = dynamic_cast<const PracticeEvent*>(object.get());
        if (!event) return csv;  // not all practice events: the header alone
        events.push_back(event);
    }
    // Each row follows exportColumns, so its cells line up under the header titles.
    for (const PracticeEvent* event : events) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) csv += ',';
            csv += csvCell(valueForColumn(columns[i], *event), isNumberColumn(columns[i]));
        }
        csv += '\n';
    }
    return csv;
}

// Uses the controller's fetched objects in their current order, so the file lists events as the
// controller sorts them.
std::string PracticeEventHelpers::createCSVFrom(const FetchedResultsController& controller) {
    return createCSVFrom(controller.fetchedObjects());
}

// An empty Documents path and a failed write each return nullopt after a log line; otherwise the
// text is written as its bytes with mode 0644 and the full path is returned.
std::optional<std::filesystem::path> PracticeEventHelpers::saveCSV(const std::string& csv,
                                                                   const std::string& fileName) {
    const std::filesystem::path folder = Paths::documents();
    if (folder.empty()) {
        devlog("Failed to get the path");
        return std::nullopt;
    }
    const std::filesystem::path file = folder / fileName;
    const Status written = AtomicFile::write(file, Data(csv.begin(), csv.end()), 0644);
    if (!written) {
        devlog("Failed to save CSV file: %s", written.error().localizedDescription.c_str());
        return std::nullopt;
    }
    devlog("CSV File Saved: %s", file.c_str());
    return file;
}

// The file name is fixed, so each export replaces the previous file.
std::optional<std::filesystem::path> PracticeEventHelpers::exportCSV(
    const FetchedResultsController& controller) {
    auto file = saveCSV(createCSVFrom(controller), kPracticeLogCSVFileName);
    if (!file) devlog("Failed to generate or save the CSV file.");
    return file;
}

}  // namespace tickora
