// The practice log's report HTML: user texts arrive escaped (line breaks after
// escaping), notes-only leaves out days without notes, the journal filter writes
// no summaries and no row for a day's first event, summaries are ordered by
// time with their tempi, and missing filter values read "???" or "?".
#include <gtest/gtest.h>

#include "exchange/pdf/PDFCreator.h"
#include "store/PracticeEvent.h"

namespace tickora {
namespace {

// One day in seconds, so offsets of kDay and 2 * kDay put events on the following days.
constexpr double kDay = 86400;
const Date kMonday(800000000);  // a fixed day; the rows only compare day keys

// The event lies `offset` seconds after kMonday at a fixed 120 bpm. The note defaults to empty,
// which the tests use for a day without notes.
PracticeLogReportEvent event(const std::string& day, double offset, std::string preset, std::int64_t seconds,
                             std::string note = {}) {
    PracticeLogReportEvent e;
    e.dayKey = day;
    e.timeStamp = Date(kMonday.timeIntervalSinceReferenceDate + offset);
    e.presetName = std::move(preset);
    e.seconds = seconds;
    e.bpm = 120;
    e.note = std::move(note);
    return e;
}

// The search resumes one character after each hit, so overlapping matches are counted: "aaa" holds
// "aa" twice.
std::size_t count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(PracticeLogHtmlTest, UserTextsArriveEscapedAndLineBreaksComeAfterEscaping) {
    auto e = event("1", 0, "<i>Etude</i>", 60, "<script>alert(1)</script>");
    // The note mixes a CRLF pair with markup, so the expected text shows that "<two>" is escaped
    // before the breaks become tags.
    auto journal = event("2", kDay, kDailyLogEventName, 0, "line one\r\nline <two>");
    // The expected output shows the filter's tags gone and its "&amp;" left as it is, not escaped
    // a second time.
    const Dictionary attributes{{"presetFilter", Value("<b>Tom &amp; Jerry</b>")}};
    const std::string html =
        PDFCreator::htmlStringOfPracticeEvents({e, journal}, &attributes, true, false, false, false);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("&lt;i&gt;Etude&lt;/i&gt;"), std::string::npos);
    EXPECT_NE(html.find("line one<br /><br />line &lt;two&gt;"), std::string::npos);
    EXPECT_NE(html.find("<hr/>Tom &amp; Jerry<h3>Date range: ?\?\? - ?\?\?</h3>"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>Journal</b>"), std::string::npos);
}

TEST(PracticeLogHtmlTest, LineBreaksOneForOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\nb", "a<br /><br />b"},
        {"a\nb\rc", "a<br />b<br />c"},
        {"\v\f", "<br /><br />"},
        {"x\u2028y\u2029z\u0085", "x<br />y<br />z<br />"},
        {"caf\u00e9 \u2026", "caf\u00e9 \u2026"},
    };
    // Every break character counts once: "\r\n" gives two tags, and \v, \f, U+2028, U+2029 and
    // U+0085 give one each. Other non-ASCII text passes unchanged.
    for (auto [in, out] : cases) EXPECT_EQ(PDFCreator::lineBreakToHtml(in), out) << in;
    // The tempi are deduplicated and sorted upward: {100, 90, 100} becomes "90,100 BPM".
    EXPECT_EQ(PDFCreator::stringOfSetOfTempos({100, 90, 100}), "90,100 BPM");
}

TEST(PracticeLogHtmlTest, NotesOnlyLeavesOutDaysWithoutNotes) {
    const std::vector<PracticeLogReportEvent> events = {event("1", 0, "Scales", 60),
                                                        event("2", kDay, "Etude", 60, "slow down"),
                                                        event("3", 2 * kDay, "Scales", 60)};
    // With the second and third flags on, only day 2, the one with a note, gets a day heading.
    const std::string html = PDFCreator::htmlStringOfPracticeEvents(events, nullptr, true, true, true, false);
    EXPECT_EQ(count(html, "<h2>"), 1u);
    EXPECT_NE(html.find("<b>Cumulative Practice Time:"), std::string::npos);
    EXPECT_NE(html.find("slow down"), std::string::npos);
    EXPECT_EQ(html.find("Summary"), std::string::npos);
    // The kept day's block closes when the next day starts; the last is closed at the end.
    EXPECT_EQ(count(html, "</table>"), 2u);
    const std::string none =
        PDFCreator::htmlStringOfPracticeEvents({events[0]}, nullptr, true, true, true, false);
    EXPECT_EQ(count(none, "<h2>"), 0u);
    // Even when no day is kept, the output still closes its table and the document.
    EXPECT_EQ(none.substr(none.size() - 22), "</table></body></html>");
    // With no attributes given, both the date range and the tempo range read "?".
    EXPECT_NE(html.find("<h3>Date range: ? - ?</h3><h3>Tempo range: ?bpm - ?bpm"), std::string::npos);
}

TEST(PracticeLogHtmlTest, TheJournalFilterWritesNoSummariesAndNoFirstRow) {
    const std::vector<PracticeLogReportEvent> events = {event("1", 0, kDailyLogEventName, 0, "felt good"),
                                                        event("1", 60, "Later", 30),
                                                        event("2", kDay, kDailyLogEventName, 0)};
    const std::string html =
        PDFCreator::htmlStringOfPracticeEvents(events, nullptr, true, false, false, true);
    EXPECT_EQ(html.find("Summary"), std::string::npos);
    EXPECT_EQ(html.find("<b>Journal</b>"), std::string::npos);
    EXPECT_EQ(html.find("Tempo range"), std::string::npos);
    EXPECT_NE(html.find("felt good"), std::string::npos);
    EXPECT_EQ(count(html, "bpm</td>"), 1u);  // only "Later", not the days' first events
}

TEST(PracticeLogHtmlTest, SummariesAreOrderedByTimeWithTheirTempi) {
    // The three summaries are one without tempi, one worth 600 s with the tempi 100 and 90, and
    // one without totalTime, which is expected to be left out.
    auto summary = std::make_shared<std::vector<Dictionary>>(std::vector<Dictionary>{
        {{"name", Value("Short")}, {"totalTime", Value(60)}},
        {{"name", Value("\U0001F4C2Gig")}, {"totalTime", Value(600)}, {"setOfTempos", Value(Array{100, 90})}},
        {{"name", Value("No time")}},
    });
    auto first = event("1", 0, "Short", 60);
    first.daySummary = summary;
    // A trashed preset from the setlist "Gig". The detailed report writes its row as the
    // wastebasket sign, " - " and the setlist name.
    auto trash = event("1", 10, "Gone", 600);
    trash.isTrashPreset = true;
    trash.setlistName = "Gig";
    trash.daySummary = summary;
    const std::string html =
        PDFCreator::htmlStringOfPracticeEvents({first, trash}, nullptr, false, false, false, false);
    const auto gig = html.find("\U0001F4C2Gig <br/>(90,100 BPM)");
    ASSERT_NE(gig, std::string::npos) << html;
    // The summaries are ordered by time, so Gig (600 s) comes before Short (60 s).
    EXPECT_LT(gig, html.find("Short"));
    EXPECT_EQ(html.find("No time"), std::string::npos);
    EXPECT_EQ(html.find("bpm</td>"), std::string::npos);  // details off: no event rows
    // The day total is 60 + 600 = 660 s, which is written as "11m0s".
    EXPECT_NE(html.find("<b>Total Time for Day</b></div></td><td><b>11m0s</b>"), std::string::npos) << html;

    const std::string detailed =
        PDFCreator::htmlStringOfPracticeEvents({first, trash}, nullptr, true, false, false, false);
    EXPECT_NE(detailed.find("\U0001F5D1 - Gig"), std::string::npos);
}

}  // namespace
}  // namespace tickora
