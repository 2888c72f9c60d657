// What the practice log adds to the application's launch, and what it calls on
// subsystems above it: the report's HTML writer and the HTML-to-PDF renderer are
// installed by the exchange and backup subsystems; until both are, the log offers
// no report. Tests install fakes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

// Installs the store-ready step that sets the practice-log filter to its
// defaults; a step installed before (a test's) is kept.
void installPracticeLogServices();

// One practice event of a report, copied out of the store on the main thread so
// that the report is written on a worker. Texts are as stored: the writer escapes them.
struct PracticeLogReportEvent {
    Date timeStamp;
    std::optional<Date> timeStampEnd;
    std::int64_t seconds = 0;
    std::int64_t bpm = 0;
    std::int64_t star = 0;
    std::string presetName;
    std::string setlistName;
    std::string note;
    // The day key ("yyyyMMdd" in the user's zone); events of one day share it.
    std::string dayKey;
    // Logged on the trash preset: the report names its playlist instead.
    bool isTrashPreset = false;
    // The store's practice summary of all the report's events on this event's
    // day ({"name", "totalTime"[, "setOfTempos"]} per preset or playlist),
    // shared by the day's events.
    std::shared_ptr<const std::vector<Dictionary>> daySummary;
};

struct PracticeLogServices {
    // The report as HTML: the events, the filter's attributes ("startDate",
    // "endDate", "minBpm", "maxBpm", "length" texts; "presetFilter" rich text,
    // already escaped), details, notes only, one preset, and whether the log
    // shows the daily journal. Any thread.
    std::function<std::string(const std::vector<PracticeLogReportEvent>& events,
                              const Dictionary& filterAttributes, bool showDetails, bool showNotesOnly,
                              bool forSinglePreset, bool showsJournal)>
        htmlForEvents;
    // Renders an HTML text into "<fileName>.pdf" in the temporary folder and
    // returns its path: the program's one HTML-to-PDF step, which loads no
    // resource (no file, no network). Any thread.
    std::function<Result<std::filesystem::path>(const std::string& html, const std::string& fileName)> pdfFromHtml;

    // Offers a finished export (the list's CSV) to the user: the share entry the
    // backup subsystem installs. Without it the list asks where to save a copy. Main thread.
    std::function<void(const std::filesystem::path& file)> shareFile;

    // The library file of the practice events between two dates (whole days),
    // written by the backup subsystem's exporter; the completion gets the file,
    // or none when it could not be written. Until it is installed the archive
    // row offers no backup.
    std::function<void(Date from, Date to,
                       std::function<void(std::optional<std::filesystem::path>)> completion)>
        backupPracticeEvents;

    bool canMakeReport() const { return htmlForEvents && pdfFromHtml; }

    // A copy: a report takes the services it started with to its worker.
    static PracticeLogServices installed();
    static void install(PracticeLogServices services);
    static void resetForTesting();
};

}  // namespace tickora
