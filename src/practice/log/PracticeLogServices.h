// What the practice log adds to the application's launch, and what it calls on
// subsystems above it: the report's HTML writer and the HTML-to-PDF renderer are
// installed by the exchange and backup subsystems; until both are, the log offers
// no report. Tests install fakes.
#pragma once

#include <cstdint>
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
    // The PDF of an HTML text; it loads no resource (no file, no network). Any thread.
    std::function<Result<Data>(const std::string& html)> pdfFromHtml;

    bool canMakeReport() const { return htmlForEvents && pdfFromHtml; }

    // A copy: a report takes the services it started with to its worker.
    static PracticeLogServices installed();
    static void install(PracticeLogServices services);
    static void resetForTesting();
};

}  // namespace tickora
