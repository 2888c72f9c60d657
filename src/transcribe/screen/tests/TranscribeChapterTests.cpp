// Chapter lists: reading time-stamp lines, writing the table of contents, and
// importing a video's chapters through a stand-in for the video site.
#include "songs/lookup/YouTubeSearch.h"
#include "transcribe/screen/TranscribeTimestamps.h"
#include "TranscribeFixture.h"

namespace tickora::testing {
namespace {

using TranscribeChapterTest = TranscribeFixture;

std::vector<std::pair<double, std::string>> barsWithLabels(const std::vector<Marker>& bars) {
    std::vector<std::pair<double, std::string>> out;
    for (const auto& b : bars) out.emplace_back(b.location, b.label.value_or("<none>"));
    return out;
}

// A chapter line is a time stamp at the start of the line, a hyphen with optional spaces around
// it, and then the label. Repeated hyphens are dropped and an empty label is allowed. A line with
// no hyphen, a leading space or three-digit minutes is rejected. For example, 1:02:03 reads as
// 3600 + 120 + 3 = 3723 s.
TEST(TimestampLines, WhichLinesAreChapters) {
    struct Case {
        const char* line;
        std::optional<double> seconds;
        const char* label;
    } cases[] = {
        {"04:14 - Basics", 254, "Basics"},
        {"1:02:03 - X", 3723, "X"},
        {"4:14-Basics", 254, "Basics"},
        {"4:14 -Basics", 254, "Basics"},
        {"0:30 - - Chorus", 30, "Chorus"},
        {"0:30 -", 30, ""},
        {"4:14 Basics", std::nullopt, ""},
        {" 4:14 - Basics", std::nullopt, ""},
        {"123:45 - X", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto lines = parseTimestampText(c.line);
        // A case with no seconds expects the line to yield no chapter at all.
        if (!c.seconds) {
            EXPECT_TRUE(lines.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].seconds, *c.seconds) << c.line;
        EXPECT_EQ(lines[0].label, c.label) << c.line;
    }
}

TEST_F(TranscribeChapterTest, TimeStampTextBecomesBarsAndTheFirstStartsASection) {
    // A long duration is set so that the last chapter, 1:03:12 = 3792 s, lies inside the song.
    player->durationValue = 4000;
    open();
    // "4:14 Basics" has no hyphen, so only the hyphenated line at 254 s adds a bar.
    model->addMarkersFromTimestampText("00:00 - Intro\n04:14 - Basics\n4:14 Basics\n01:03:12 - Something else\n");
    EXPECT_TRUE(model->bars.get().empty()) << "posted, not added inside the call";
    // The markers are posted to the main queue, and running the pending work is what applies them.
    queue->runPending();
    EXPECT_EQ(barsWithLabels(model->bars.get()),
              (std::vector<std::pair<double, std::string>>{{0, "Intro"}, {254, "Basics"}, {3792, "Something else"}}));
    EXPECT_TRUE(model->bars.get()[0].isSection);
    EXPECT_FALSE(model->errorMessage.get());
}

TEST_F(TranscribeChapterTest, TheTableOfContentsReadsBackAsTheSameBars) {
    player->durationValue = 4000;
    TranscribedSong song;
    song.bars = {bar(5), bar(3605)};
    song.bars[0].label = "Intro";
    open(song);
    // The table of contents has a header, a blank line, and one line per bar. A time under an hour
    // is written as mm:ss and a time from an hour on as h:mm:ss, and an unlabelled bar is written
    // as Untitled. Parsing the text back restores both the locations and the labels.
    const std::string text = model->tableOfContentsText();
    EXPECT_EQ(text, "Table of Contents:\n\n00:05 - Intro\n1:00:05 - Untitled\n");
    model->deleteAllMarkers();
    model->addMarkersFromTimestampText(text);
    queue->runPending();
    EXPECT_EQ(barsWithLabels(model->bars.get()),
              (std::vector<std::pair<double, std::string>>{{5, "Intro"}, {3605, "Untitled"}}));
}

TEST_F(TranscribeChapterTest, OfTwoChaptersTooCloseTheFirstInTheTextWins) {
    open();
    // "0:10 - B" falls on the same time as "A" and is rejected, so the first of the two in the
    // text is kept. The bars come out sorted by location whatever the order of the text.
    model->addMarkersFromTimestampText("0:20 - Late\n0:10 - A\n0:10 - B\n");
    queue->runPending();
    EXPECT_EQ(barsWithLabels(model->bars.get()),
              (std::vector<std::pair<double, std::string>>{{10, "A"}, {20, "Late"}}));
    // The rejected chapter shows up as exactly one error notification on the haptic device.
    EXPECT_EQ(haptics->errors, 1);
    EXPECT_TRUE(model->bars.get()[1].isSection) << "the first line added opened a section";
    EXPECT_TRUE(model->bars.get()[0].isSection) << "and the first bar always starts one";
    EXPECT_EQ(model->selectedBarMarker.get().label, "A");
}

// Text with only a header and blank lines yields no chapter line, so an error message is published
// once the queue runs.
TEST_F(TranscribeChapterTest, TextWithoutChaptersSaysSo) {
    open();
    model->addMarkersFromTimestampText("Table of Contents:\n\n\n");
    queue->runPending();
    EXPECT_EQ(model->errorMessage.get(), "Can't Find Any Chapter Markers");
}

// The fetcher reads `answer` when it is called and copies it into the posted reply, so changing
// `answer` later affects only later requests.
TEST_F(TranscribeChapterTest, ChaptersComeFromTheVideoOfALinkOrAnId) {
    std::vector<std::string> asked;
    Result<std::string> answer = std::string("0:05 - Intro\n1:00 - Verse");
    auto openVideo = [&](std::optional<std::string> fileName) {
        TranscribedSong song;
        song.sourceType = SongSourceType::youTubeUrl;
        song.fileName = std::move(fileName);
        open(song);
        model->descriptionFetcher = [&](const std::string& id, std::function<void(Result<std::string>)> done) {
            asked.push_back(id);
            DispatchQueue::main().async([done, answer] { done(answer); });
        };
    };
    // A full watch link and a bare id both lead to the same id being requested, as `asked`
    // confirms.
    openVideo("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    model->addMarkersFromVideoChapters();
    queue->runPending();
    EXPECT_EQ(model->bars.get().size(), 2u);
    openVideo("dQw4w9WgXcQ");
    model->addMarkersFromVideoChapters();
    queue->runPending();
    EXPECT_EQ(model->bars.get().size(), 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{"dQw4w9WgXcQ", "dQw4w9WgXcQ"}));

    // An error from the fetcher, given to the model opened last, produces the chapter error
    // message.
    answer = makeError(YouTubeSearchError::invalidResponse);
    model->addMarkersFromVideoChapters();
    queue->runPending();
    EXPECT_EQ(model->errorMessage.get(), "Can't Find Chapter Markers") << "a refused request";

    // A file name that is not a valid id fails at once: the message is set without running the
    // queue, and no request is recorded.
    openVideo("not a video/../id");
    model->addMarkersFromVideoChapters();
    EXPECT_EQ(model->errorMessage.get(), "Can't Find Chapter Markers");
    EXPECT_EQ(asked.size(), 3u) << "no request for something that is no video id";
    // A song with no file name gives its own message instead of the chapter error.
    openVideo(std::nullopt);
    model->addMarkersFromVideoChapters();
    EXPECT_EQ(model->errorMessage.get(), "No Filename");
}

}  // namespace
}  // namespace tickora::testing
