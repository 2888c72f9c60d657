// The song summary over the real model: the empty text, the title line, the
// section headers and rows in the summary form, and a screenshot.
#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/MarkerRowViews.h"
#include "transcribe/screen/views/SummaryList.h"

namespace tickora::testing {
namespace {

using SummaryListTest = TranscribeFixture;

TEST_F(SummaryListTest, SaysThereIsNothingToSeeWithoutListedMarkers) {
    uitest::ensureApplication();
    open();
    SummaryList list(model);
    ASSERT_NE(list.emptyLabel(), nullptr);
    EXPECT_EQ(list.emptyLabel()->text().toStdString(),
              "Nothing to see here.\nPlease add some Section or Bar markers to the file, then try again.");
    EXPECT_EQ(list.titleLabel(), nullptr);
}

TEST_F(SummaryListTest, ListsSectionsInTheSummaryFormAndFollowsTheModel) {
    uitest::ensureApplication();
    uitest::ApplicationLook look;
    player->durationValue = 16.0;
    TranscribedSong song;
    song.title = "Song \U0001F3A7";
    song.bars = {bar(0, true, std::string("Intro")), bar(2), bar(4), bar(6), bar(8, true, std::string("Verse")),
                 bar(10), bar(12), bar(14)};
    song.bars[2].label = "Break";
    song.bars[5].detailText = "Drums in";
    song.bars[6].timeSig = {3, 4};
    song.bars[4].sectionText = std::string("Softly, then build");
    open(song);
    SummaryList list(model);
    ASSERT_NE(list.titleLabel(), nullptr);
    EXPECT_EQ(list.titleLabel()->text().toStdString(), "Song  (120 BPM)");
    EXPECT_EQ(list.sectionHeaders().size(), 2u);
    // The bare section starts are in their headers; Break, Drums in, 3/4 (and the 4/4 after it) are rows.
    ASSERT_EQ(list.rows().size(), 4u);
    for (auto* row : list.rows()) {
        auto* barRow = dynamic_cast<BarMarkerView*>(row);
        ASSERT_NE(barRow, nullptr);
        EXPECT_TRUE(barRow->timingLine()->isHidden()) << "summary rows are one line";
    }
    list.resize(480, list.sizeHint().height());
    list.show();
    for (auto* header : list.sectionHeaders()) EXPECT_TRUE(list.rect().contains(header->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&list, uitest::screenshotPath("transcribe_summary_list.png")));

    model->addMarker(Marker::MarkerType::bar, true, 11.0, std::string("Fill"));
    queue->runPending();
    EXPECT_EQ(list.sectionHeaders().size(), 3u);
}

}  // namespace
}  // namespace tickora::testing
