// The CSV export: its header and line ends, the cells a spreadsheet must not
// split or run, the file that replaces the last one; and the day-key repair.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Paths.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "practice/goals/archive/PracticeEventHelpers.h"
#include "practice/goals/archive/PracticeEventTitleUpdater.h"
#include "store/tests/EntitiesFixture.h"

namespace tickora::testing {
namespace {

// Every export starts with this line: six columns in the order each row's cells follow, ended by a
// line feed.
constexpr const char* kHeader = "Start Time,Preset,Playlist,BPM,Seconds,Note\n";

class PracticeCsvTest : public EntitiesFixture {
  protected:
    // Fetches every practice event oldest first through a results controller on the view context,
    // the input the export takes, and returns its CSV text.
    std::string csvOfAll() {
        FetchRequest request(PracticeEvent::kEntityName);
        request.sortDescriptors = {SortDescriptor::by("timeStamp", true)};
        FetchedResultsController frc(request, view);
        EXPECT_TRUE(frc.performFetch());
        return PracticeEventHelpers::createCSVFrom(frc);
    }
    // Binary mode returns line ends and any leading bytes exactly as written, which the
    // byte-order-mark check needs.
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// With no events the export is the header alone, its line feed included.
TEST_F(PracticeCsvTest, AnEmptyListIsTheHeaderAndItsLineFeedOnly) {
    EXPECT_EQ(csvOfAll(), kHeader);
}

// The rows follow the ascending timestamp sort. The archive event's tempo of -1 is written as is,
// not defused like text. An event with only a timestamp gets five empty cells.
TEST_F(PracticeCsvTest, CellsFollowTheColumnsAndArchiveTempoStaysNegative) {
    auto p = preset("Scales");
    auto event = log(p, at("2024-03-05 14:07:09"), 95, 120);
    event->setSetlistName("Gig");
    auto archive = PracticeEvent::getArchivePracticeLogEventForDate(at("2024-03-06 12:00:00"), *view);
    archive->setSecondsValue(600);
    archive->setBpmValue(-1);  // as the year's archiving leaves it
    auto bare = PracticeEvent::createPracticeEventInManagedObjectContext(*view);
    bare->setTimeStamp(at("2024-03-07 08:00:00"));
    EXPECT_EQ(csvOfAll(), std::string(kHeader) +
                              "2024-03-05T14:07:09,Scales,Gig,120,95,\n"
                              "2024-03-06T04:00:01,\U0001F4C2Daily Archive,,-1,600,\n"
                              "2024-03-07T08:00:00,,,,,\n");
}

TEST_F(PracticeCsvTest, TextCellsAreQuotedAndDefusedNumbersUntouched) {
    // Each case gives the text, whether it is a number, and the expected cell. Commas, line feeds
    // and quotes make the cell quoted, with inner quotes doubled. Text starting with =, +, - or @
    // gets an apostrophe before it is quoted, as "=a,b" shows. The number flag leaves "-1" alone,
    // and empty text stays empty.
    struct Case {
        std::string text;
        bool number;
        std::string cell;
    } cases[] = {
        {"a,b\nc", false, "\"a,b\nc\""},
        {"say \"hi\"", false, "\"say \"\"hi\"\"\""},
        {"=1+1", false, "'=1+1"},
        {"+44", false, "'+44"},
        {"-x", false, "'-x"},
        {"@sum", false, "'@sum"},
        {"=a,b", false, "\"'=a,b\""},
        {"-1", true, "-1"},
        {"plain", false, "plain"},
        {"", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PracticeEventHelpers::csvCell(c.text, c.number), c.cell) << c.text;
}

// The line feed stays inside the quoted cell, so the record still ends at the single line feed
// after it.
TEST_F(PracticeCsvTest, AMultiLineNoteStaysOneCellOfOneRecord) {
    auto event = log(preset("Etude"), at("2024-03-05 10:00:00"), 60, 80);
    event->setNote("a,b\nc");
    EXPECT_EQ(csvOfAll(), std::string(kHeader) + "2024-03-05T10:00:00,Etude,,80,60,\"a,b\nc\"\n");
}

// Both exports go to the same fixed file in documents. The second holds only the renamed preset,
// so the first file's text is replaced, not appended to.
TEST_F(PracticeCsvTest, ExportReplacesTheFileInDocuments) {
    auto event = log(preset("One"), at("2024-03-05 10:00:00"), 60, 80);
    FetchRequest request(PracticeEvent::kEntityName);
    request.sortDescriptors = {SortDescriptor::by("timeStamp", true)};
    FetchedResultsController frc(request, view);
    ASSERT_TRUE(frc.performFetch());
    auto first = PracticeEventHelpers::exportCSV(frc);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, Paths::documents() / "practiceLog.csv");
    EXPECT_NE(readFile(*first).find(",One,"), std::string::npos);
    // Renaming after the first export shows that the second export reads the objects as they are
    // now.
    event->setPresetName("Two");
    auto second = PracticeEventHelpers::exportCSV(frc);
    ASSERT_TRUE(second);
    const std::string text = readFile(*second);
    EXPECT_EQ(text.find(",One,"), std::string::npos);
    EXPECT_NE(text.find(",Two,"), std::string::npos);
    // The file must begin with the header itself, not with a UTF-8 byte-order mark.
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark
}

TEST_F(PracticeCsvTest, TheRepairRewritesEveryDayKeyAndReportsOnceOnTheMainQueue) {
    auto event = log(preset("Key"), at("2024-03-05 23:30:00"), 60, 80);
    // A wrong day key is saved so that the repair has something to rewrite. It must end as the
    // local day of 23:30 on 5 March, 20240305.
    event->setDateCreatedSectionTitle("19990101");
    ASSERT_TRUE(view->save());
    std::vector<bool> results;
    PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(
        [&](bool ok) { results.push_back(ok); });
    // The repair reports on the main queue, so the test pumps that queue until a result arrives or
    // 30 seconds pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (results.empty() && std::chrono::steady_clock::now() < deadline)
        if (mainQueue->runPending() == 0) std::this_thread::yield();
    // Further pumping gives a second report the chance to arrive, which the comparison with a
    // single `true` would then catch.
    for (int i = 0; i < 20; ++i) mainQueue->runPending();
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(event->dateCreatedSectionTitle(), "20240305");
}

}  // namespace
}  // namespace tickora::testing
