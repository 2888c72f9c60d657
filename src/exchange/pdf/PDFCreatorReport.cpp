// The practice log's report and the HTML helpers of PDFCreator. The report is
// assembled from fixed format texts in order; every text that comes from the
// user (names, notes, the filter's preset text) is escaped first, and line
// breaks become "<br />" only after escaping, so a note cannot add markup.
#include <QTextDocumentFragment>

#include <algorithm>
#include <cstdio>

#include "exchange/pdf/PDFCreator.h"
#include "store/PracticeEvent.h"
#include "store/StoreServices.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// The fixed document head. The "rightAlign" class is used by the summary's total rows.
constexpr const char* kHead =
    "<html><head><title>Practice Log</title><style type='text/css'>h1, h2, h3, body {font-family: Arial, "
    "Helvetica, sans-serif;}table { border-collapse: collapse;}table, td, th {border: 1px solid black;} td "
    "{padding: 10px;} .rightAlign {display: -webkit-box; display: -webkit-flex; display: flex; "
    "justify-content: flex-end; -webkit-justify-content: flex-end; text-align:right;}</style></head>";

std::string esc(const std::string& text) {
    return StoreServices::escapedRichText(text);
}

std::string duration(std::int64_t seconds) {
    return timeHelperFunctions::timeFormatted(seconds);
}

// A filter value as shown: "???" when the attributes lack it, "?" without attributes.
std::string filterValue(const Dictionary* attributes, const char* key) {
    if (!attributes) return "?";
    const auto found = attributes->find(key);
    if (found == attributes->end()) return "???";
    const std::string* text = found->second.asString();
    return text ? esc(*text) : std::string("???");
}

// The preset filter is rich text; its plain text is what the report shows.
std::string presetFilterText(const Dictionary* attributes) {
    if (!attributes) return "?";
    const auto found = attributes->find("presetFilter");
    if (found == attributes->end()) return "???";
    const std::string* rich = found->second.asString();
    if (!rich) return "???";
    // The HTML is reduced to plain text and then escaped, so markup in the filter shows as text.
    return esc(QTextDocumentFragment::fromHtml(QString::fromStdString(*rich)).toPlainText().toStdString());
}

// Adds one day's summary rows from the day's first event and adds that day's total to `overall`.
void appendSummary(std::string& block, const PracticeLogReportEvent& event, std::int64_t& overall) {
    block += "<tr><td  bgcolor='#efefef' colspan ='4'><b>Summary</b></td></tr>";
    std::vector<const Dictionary*> entries;
    if (event.daySummary)
        for (const Dictionary& entry : *event.daySummary)
            if (entry.count("totalTime")) entries.push_back(&entry);
    // Largest total first; the sort is stable, so equal totals keep their input order. Entries
    // without "totalTime" were left out above.
    std::stable_sort(entries.begin(), entries.end(), [](const Dictionary* a, const Dictionary* b) {
        return a->at("totalTime").toInt() > b->at("totalTime").toInt();
    });
    std::int64_t daySum = 0;
    for (const Dictionary* entry : entries) {
        const auto name = entry->find("name");
        // A missing or non-string name shows as empty.
        const std::string* nameText = name != entry->end() ? name->second.asString() : nullptr;
        std::string tempos;
        const auto set = entry->find("setOfTempos");
        if (set != entry->end() && set->second.asArray()) {
            std::vector<std::int64_t> values;
            for (const Value& v : *set->second.asArray()) values.push_back(v.toInt());
            // For example, tempos {100, 90, 100} give "<br/>(90,100 BPM)".
            tempos = "<br/>(" + PDFCreator::stringOfSetOfTempos(std::move(values)) + ")";
        }
        const std::int64_t total = entry->at("totalTime").toInt();
        block += "<tr><td colspan ='3' width='80%'>" + esc(nameText ? *nameText : std::string()) + " " +
                 tempos + "</td><td width='20%'>" + duration(total) + "</td></tr>";
        daySum += total;
    }
    block += "<tr><td colspan ='3'><div class='rightAlign'><b>Total Time for Day</b></div></td><td><b>" +
             duration(daySum) + "</b></td></tr>";
    // `overall` is carried across days by reference, so each day's "Total Time Overall" is the sum
    // up to and including that day.
    overall += daySum;
    block +=
        "<tr><td colspan ='3' width='80%'><div class='rightAlign' style='color:grey;'><b>Total Time "
        "Overall</b></div></td><td><b><span style='color:grey;'>" +
        duration(overall) + "</span></b></td></tr>";
}

// One event row: time stamp, escaped name, tempo and duration in columns 10/40/10/20 percent wide.
std::string eventRow(const PracticeLogReportEvent& event, const std::string& name) {
    return "<tr><td width = '10%'>" +
           DateFormatter::dateFormatterWithTimeFacade().stringFromDate(event.timeStamp) +
           "</td><td width = '40%'>" + esc(name) + "</td><td width = '10%'>" + std::to_string(event.bpm) +
           "bpm</td><td width = '20%'>" + duration(event.seconds) + "</td></tr>";
}

}  // namespace

// Events are grouped into day tables by consecutive dayKey. A day that comes back after another
// day starts a new table.
std::string PDFCreator::htmlStringOfPracticeEvents(const std::vector<PracticeLogReportEvent>& events,
                                                   const Dictionary* filterAttributes, bool showDetails,
                                                   bool showNotesOnly, bool forSinglePreset,
                                                   bool showsJournal) {
    std::string html = kHead;
    html += "<body><h1 align='center'>Practice Log</h1><hr/>";
    // The preset filter's plain text follows the rule directly, without a heading.
    html += presetFilterText(filterAttributes);
    html += "<h3>Date range: " + filterValue(filterAttributes, "startDate") + " - " +
            filterValue(filterAttributes, "endDate") + "</h3>";
    if (!showsJournal)
        html += "<h3>Tempo range: " + filterValue(filterAttributes, "minBpm") + "bpm - " +
                filterValue(filterAttributes, "maxBpm") +
                "bpm &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; Event Length: " +
                filterValue(filterAttributes, "length") + "</h3>";

    const DateFormatter& dayFormat = DateFormatter::dateFormatterWithDayAndYearFacade();
    std::string block;
    bool blockOpen = false;
    bool blockHasNotes = false;
    std::int64_t overall = 0;
    std::int64_t cumulative = 0;
    // Points into `events`, which outlives the loop.
    const std::string* previousDay = nullptr;
    for (const PracticeLogReportEvent& event : events) {
        const bool isJournal = event.presetName == kDailyLogEventName;
        if (!previousDay || *previousDay != event.dayKey) {
            previousDay = &event.dayKey;
            if (blockOpen) {
                block += "</table>";
                // In notes-only mode, a day whose table holds no note is dropped.
                if (!showNotesOnly || blockHasNotes) html += block;
            }
            block.clear();
            blockOpen = true;
            blockHasNotes = false;
            block += "<br/><table width='100%' border='3'>";
            block += "<tr><td  bgcolor='#cccccc' colspan = '4'><h2>" +
                     dayFormat.stringFromDate(event.timeStamp) + "</h2></td></tr>";
            // A journal note is shown only when the journal is the day's first event; later
            // journal events are skipped below.
            if (isJournal) {
                if (!showsJournal) block += "<tr><td colspan = '4'><b>Journal</b></td></tr>";
                if (!event.note.empty()) {
                    // The note is escaped before line breaks become "<br />", so the inserted tags
                    // survive while markup typed into the note does not.
                    block += "<tr><td colspan = '4'>" + lineBreakToHtml(esc(event.note)) + "</td></tr>";
                    blockHasNotes = true;
                }
            }
            // In the journal view, a day's first event adds only the heading and the journal note.
            if (showsJournal) continue;
            if (!showNotesOnly) {
                // The summary comes from the first event of the day.
                appendSummary(block, event, overall);
                if (showDetails) block += "<tr><td bgcolor='#eee' colspan ='4'><b>Details</b></td></tr>";
            }
        }
        if (!showDetails) continue;
        // The running total counts every detailed event, journal entries and events without notes
        // included.
        cumulative += event.seconds;
        if (isJournal) continue;
        if (showNotesOnly) {
            if (event.note.empty()) continue;
            block += eventRow(event, event.presetName);
            block += "<tr><td colspan = '4'>";
            // Only a single-preset report shows the running total.
            if (forSinglePreset) block += "<b>Cumulative Practice Time:" + duration(cumulative) + "</b><br/>";
            block += esc(event.note) + "</td></tr>";
            blockHasNotes = true;
            continue;
        }
        block +=
            eventRow(event, event.isTrashPreset ? "\U0001F5D1 - " + event.setlistName : event.presetName);
        if (!event.note.empty()) {
            block += "<tr><td colspan = '4'>" + esc(event.note) + "</td></tr>";
            blockHasNotes = true;
        }
    }
    // The last day's table is flushed here, under the same notes-only rule.
    if (blockOpen && (!showNotesOnly || blockHasNotes)) html += block;
    html += "</table></body></html>";
    return html;
}

// Walks UTF-8 bytes. LF, CR, VT and FF are one byte each, U+0085 is C2 85, and U+2028/U+2029 are
// E2 80 A8/A9. CRLF gives two breaks. The length checks keep a cut-off sequence from being read
// past the end.
std::string PDFCreator::lineBreakToHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            out += "<br />";
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            out += "<br />";  // U+0085 next line
            ++i;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += "<br />";  // U+2028 line separator, U+2029 paragraph separator
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PDFCreator::stringOfSetOfTempos(std::vector<std::int64_t> tempos) {
    std::sort(tempos.begin(), tempos.end());
    // Duplicates are removed after sorting. An empty set gives " BPM".
    tempos.erase(std::unique(tempos.begin(), tempos.end()), tempos.end());
    std::string joined;
    for (std::size_t i = 0; i < tempos.size(); ++i) {
        if (i > 0) joined += ",";
        joined += std::to_string(tempos[i]);
    }
    return joined + " BPM";
}

void PDFCreator::installPracticeLogReport() {
    // Only htmlForEvents is replaced; the other installed services are copied and reinstalled
    // unchanged.
    PracticeLogServices services = PracticeLogServices::installed();
    services.htmlForEvents = [](const std::vector<PracticeLogReportEvent>& events,
                                const Dictionary& attributes, bool showDetails, bool showNotesOnly,
                                bool forSinglePreset, bool showsJournal) {
        // The attributes are always passed by address here, so this route never gets the null
        // case.
        return htmlStringOfPracticeEvents(events, &attributes, showDetails, showNotesOnly, forSinglePreset,
                                          showsJournal);
    };
    PracticeLogServices::install(std::move(services));
}

}  // namespace tickora
