// The grouped bar list over the real model: the hint, sections in order with
// their headers, the selected bar's outline and controls, a selection change
// that reloads only two rows, swipe-to-delete, auto-scroll, and a screenshot.
#include <QLabel>

#include "platform/ui/testing/UITesting.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/screen/views/GroupedBarList.h"
#include "transcribe/screen/views/MarkerMenus.h"
#include "transcribe/screen/views/SectionViews.h"

namespace tickora::testing {
namespace {

// Every test here needs a Qt application before any widget exists, so SetUp ensures one after the
// fixture's own setup.
class GroupedBarListTest : public TranscribeFixture {
  protected:
    void SetUp() override {
        TranscribeFixture::SetUp();
        uitest::ensureApplication();
    }
    // Three sections of three bars, 2 s a bar, and a flag in the second bar.
    void openThreeSections() {
        player->durationValue = 18.0;
        TranscribedSong song;
        const char* names[] = {"Intro", "Verse", "Chorus"};
        for (int i = 0; i < 9; ++i) {
            // Bars at 0, 2 … 16 s; those at 0, 6 and 12 s start sections named Intro, Verse and
            // Chorus.
            song.bars.push_back(bar(2.0 * i, i % 3 == 0, i % 3 == 0 ? std::optional<std::string>(names[i / 3]) : std::nullopt));
        }
        song.bars[4].label = "Riff";
        song.bars[3].sectionText = std::string("Drums only");
        Marker flag;
        flag.type = Marker::MarkerType::flag;
        flag.location = 3.0;
        // The flag at 3 s falls between the bars at 2 and 4 s, so section 0 lists 0, 2, the flag
        // and 4, with the flag as row 2.
        song.flagMarkers = std::vector<Marker>{flag};
        open(song);
    }
    EllipsisMenuForItem* controlOfRow(GroupedBarList& list, IndexPath path) {
        auto* cell = list.tableView()->cellForRowAtIndexPath(path);
        // Yields null both when the row has no cell and when the cell has no trailing control.
        return cell ? cell->findChild<EllipsisMenuForItem*>() : nullptr;
    }
};

TEST_F(GroupedBarListTest, AHintTakesThePlaceOfAnEmptyList) {
    // Opening with no song leaves no bars, which is the case where the hint replaces the list.
    open();
    GroupedBarList list(model);
    list.resize(400, 500);
    list.show();
    EXPECT_TRUE(list.showsHint());
    EXPECT_NE(uitest::findControl(list.hintView(), "Transcribe"), nullptr);
    EXPECT_NE(uitest::findControl(list.hintView(), "to add Bar markers while playing"), nullptr);
    EXPECT_TRUE(uitest::saveScreenshot(&list, uitest::screenshotPath("transcribe_grouped_bar_list_hint.png")));
}

TEST_F(GroupedBarListTest, SectionsInOrderWithTheSelectedBarOutlinedAndItsMenu) {
    uitest::ApplicationLook look;
    openThreeSections();
    GroupedBarList list(model);
    std::vector<std::pair<double, bool>> opened;
    list.setOpenMarkerEditor([&](const Marker& m, bool details) { opened.emplace_back(m.location, details); });
    list.resize(420, 640);
    list.show();
    EXPECT_FALSE(list.showsHint());
    EXPECT_EQ(list.sectionNumbers(), (std::vector<std::int64_t>{1, 2, 3}));
    ASSERT_EQ(list.markersInSection(0).size(), 4u) << "three bars and the flag, by location";

    // Bar index 4 is at 8 s, the second row of the Verse section, which starts at 6 s.
    model->tapMarker(model->bars.get()[4], false, false);
    queue->runPending();
    const auto selected = *list.indexPathOfMarker(model->bars.get()[4].id);
    auto* cell = list.tableView()->cellForRowAtIndexPath(selected);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->property("outlineColor").value<QColor>(), *sectionQColor(model->bars.get()[4]));
    auto* menu = controlOfRow(list, selected);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->control(), GroupedBarListModel::TrailingControl::menu);
    ASSERT_TRUE(menu->menu());
    menu->menu()->findAction("Edit Bar")->perform();
    ASSERT_EQ(opened.size(), 1u);
    // The row's menu opens the editor on the bar itself (8 s) without details.
    EXPECT_EQ(opened[0], (std::pair{8.0, false}));

    // Row {1, 0} is the unselected bar at 6 s, whose control is none and hidden.
    auto* other = controlOfRow(list, {1, 0});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->control(), GroupedBarListModel::TrailingControl::none);
    EXPECT_TRUE(other->isHidden());
    auto* flagControl = controlOfRow(list, {0, 2});
    ASSERT_NE(flagControl, nullptr);
    EXPECT_EQ(flagControl->control(), GroupedBarListModel::TrailingControl::trashButton);

    auto* headerButton = uitest::findControl(list.tableView()->headerViewForSection(1), "sectionHeaderButton");
    ASSERT_NE(headerButton, nullptr);
    uitest::tap(headerButton);
    ASSERT_EQ(opened.size(), 2u);
    // The header of section 1 opens its first bar, at 6 s, with details.
    EXPECT_EQ(opened[1], (std::pair{6.0, true})) << "the header opens the section's details";

    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(list.rect().contains(list.tableView()->headerViewForSection(s)->geometry())) << s;
    }
    EXPECT_TRUE(uitest::saveScreenshot(&list, uitest::screenshotPath("transcribe_grouped_bar_list.png")));

    // A new selection reloads only the row that loses it and the row that gains it.
    model->tapMarker(model->bars.get()[1], false, false);
    queue->runPending();
    EXPECT_EQ(list.lastReloadedRowCount(), 2);
    EXPECT_FALSE(list.tableView()->cellForRowAtIndexPath(selected)->property("outlineColor").value<QColor>().isValid());
}

TEST_F(GroupedBarListTest, ATapMovesPlaybackAndSelectsABarButOnlyABarGivesTheImpact) {
    openThreeSections();
    GroupedBarList list(model);
    list.resize(420, 640);
    list.show();
    const int impacts = haptics->impacts;
    // Row {0, 2} is the flag at 3 s.
    auto* flagCell = list.tableView()->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(flagCell, nullptr);
    ASSERT_TRUE(uitest::tap(flagCell));
    // Read without running the queue, so the flag's seek has already reached the player.
    EXPECT_FLOAT_EQ(player->position, 3.0f);
    EXPECT_EQ(haptics->impacts, impacts) << "a flag row moves playback without the impact";

    // Row {1, 1} is the bar at 8 s, which moves playback, gives one impact and becomes the
    // selected bar.
    auto* barCell = list.tableView()->cellForRowAtIndexPath({1, 1});
    ASSERT_TRUE(uitest::tap(barCell));
    queue->runPending();
    EXPECT_FLOAT_EQ(player->position, 8.0f);
    EXPECT_EQ(haptics->impacts, impacts + 1);
    EXPECT_EQ(model->selectedBarMarker.get().location, 8.0);
}

TEST_F(GroupedBarListTest, SwipeDeletesAndTheFlagsTrashButtonRemovesIt) {
    openThreeSections();
    GroupedBarList list(model);
    list.resize(420, 640);
    list.show();
    const auto before = list.markersInSection(0);
    // Section 0 holds rows 0, 2, the flag at 3 and 4 s; rows 3 and 1 are the bars at 4 and 2 s.
    list.deleteRows(0, {3, 1});
    queue->runPending();
    std::vector<double> left;
    for (const auto& m : list.markersInSection(0)) left.push_back(m.location);
    EXPECT_EQ(left, (std::vector<double>{0, 3})) << "bar at 2 s and bar at 4 s went; the flag stayed";

    // After the deletion the flag has moved up to row 1 of section 0.
    auto* trash = controlOfRow(list, {0, 1});
    ASSERT_NE(trash, nullptr);
    trash->press();
    queue->runPending();
    EXPECT_TRUE(model->flagMarkers.get().empty());
}

TEST_F(GroupedBarListTest, AutoScrollCentresTheNamedRowButNotForTheEmptyMarker) {
    player->durationValue = 400.0;
    TranscribedSong song;
    // One hundred bars every 2 s, with a section every tenth bar, so the list is far taller than
    // its 300 px.
    for (int i = 0; i < 100; ++i) song.bars.push_back(bar(2.0 * i, i % 10 == 0));
    open(song);
    GroupedBarList list(model);
    list.resize(400, 300);
    list.show();
    const double top = list.tableView()->contentOffset().y();
    // An empty marker as the scroll target leaves the offset where it started.
    model->autoScrollMarker = Marker::emptyMarker();
    queue->runPending();
    EXPECT_EQ(list.tableView()->contentOffset().y(), top) << "the empty marker does not scroll";

    Marker far = model->bars.get()[75];
    // The copy is marked non-empty explicitly, so the list takes it as a real scroll target.
    far.isEmptyMarker = false;
    model->autoScrollMarker = far;
    queue->runPending();
    const QRect row = list.tableView()->rectForRowAtIndexPath(*list.indexPathOfMarker(far.id));
    const double middle = list.tableView()->contentOffset().y() + list.tableView()->viewport()->height() / 2.0;
    // The target row's centre must lie within one row height of the viewport's middle.
    EXPECT_NEAR(row.center().y(), middle, row.height());
}

}  // namespace
}  // namespace tickora::testing
