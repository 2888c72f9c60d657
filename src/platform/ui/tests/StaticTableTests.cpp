// Static tables: designed rows hidden and shown again keep their cells, their
// contents and the numbering of the rows around them.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/DispatchQueue.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Designs two sections: "General" (section 0) with two rows and "Timing" (section 1) with six
// rows, Tempo to Swing at designed rows 0 to 5. Every test below hides or shows rows of this
// layout by their designed paths.
class Settings : public StaticTableViewController {
  public:
    // Entries are appended in tap order by didSelectRowAtIndexPath, so one click should leave
    // exactly one entry.
    std::vector<std::optional<IndexPath>> tapped;  // as designed

    void viewDidLoad() override {
        const int general = addSection("General");
        addRow(general, "Sound", "Woodblock");
        addRow(general, "Volume", "80 %");
        const int timing = addSection("Timing", "Rows hide while their option is off.");
        for (const char* title : {"Tempo", "Count-in", "Bars", "Subdivision", "Accent", "Swing"})
            addRow(timing, title, "");
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
        // The table reports the visible path, and designedIndexPath turns it back into the
        // layout's numbering. With designed rows 1 and 2 hidden, visible row 2 is reported as
        // designed {1, 4}.
        tapped.push_back(designedIndexPath(path));
    }
};

struct StaticTableFixture : ::testing::Test {
    // A QApplication must exist before any widget is made, so ensureApplication comes first.
    // Resizing and showing before reloadData gives the table real geometry when its rows are first
    // laid out.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        screen = std::make_shared<Settings>();
        table = screen->tableView();
        table->resize(360, 640);
        table->show();
        table->reloadData();
    }
    // Reads the titles of the visible rows in order. A row without a cell adds "?", so the
    // comparison fails instead of dereferencing null.
    std::vector<std::string> titlesOfSection(int section) {
        std::vector<std::string> titles;
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            TableViewCell* cell = table->cellForRowAtIndexPath({section, row});
            titles.push_back(cell ? cell->text() : "?");
        }
        return titles;
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<Settings> screen;
    // The fixture never deletes this pointer; it comes from screen->tableView().
    TableView* table = nullptr;
};

TEST_F(StaticTableFixture, HidingAndShowingRowThreeOfSectionOneKeepsTheOtherRowsCells) {
    // Keeps the six Timing cells by designed row, so later checks compare cell identity and not
    // just text.
    std::vector<TableViewCell*> before;
    for (int row = 0; row < 6; ++row) before.push_back(table->cellForRowAtIndexPath({1, row}));
    before[5]->setDetailText("62 %");  // something the screen wrote into a later row

    // Runs the hide-and-show cycle twice, once without animation and once with it. The second pass
    // starts from the state the first one restored.
    for (bool animated : {false, true}) {
        screen->setRowHidden({1, 3}, true);
        EXPECT_EQ(table->numberOfRowsInSection(1), 6);  // nothing changes before the reload
        screen->reloadDataAnimated(animated);
        EXPECT_EQ(titlesOfSection(1),
                  (std::vector<std::string>{"Tempo", "Count-in", "Bars", "Accent", "Swing"}));
        // With Subdivision (designed row 3) hidden, visible row 3 is Accent, and it must be the
        // very cell made for designed row 4.
        EXPECT_EQ(table->cellForRowAtIndexPath({1, 3}), before[4]);
        EXPECT_FALSE(before[3]->isVisible());
        // visibleIndexPath maps designed to visible paths: designed {1, 4} moves up to {1, 3}, and
        // the hidden designed {1, 3} has no visible path.
        EXPECT_EQ(screen->visibleIndexPath({1, 4}), (IndexPath{1, 3}));
        EXPECT_FALSE(screen->visibleIndexPath({1, 3}));

        screen->setRowHidden({1, 3}, false);
        screen->reloadDataAnimated(animated);
        // After the row is shown again, each visible row holds its original cell, and the detail
        // written before the cycles survives both passes.
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(table->cellForRowAtIndexPath({1, row}), before[std::size_t(row)]);
        EXPECT_EQ(before[5]->detailText(), "62 %");
        EXPECT_EQ(titlesOfSection(0), (std::vector<std::string>{"Sound", "Volume"}));
    }
}

// Selects Swing (designed row 5), then hides rows 1 and 2. The visible rows become Tempo,
// Subdivision, Accent and Swing, so the selection should move up to visible row 3.
TEST_F(StaticTableFixture, SelectionStaysOnItsRowAndTapsReportDesignedRows) {
    table->selectRowAtIndexPath(IndexPath{1, 5}, false);
    screen->setRowsHidden({{1, 1}, {1, 2}}, true);
    screen->reloadDataAnimated(false);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({1, 3})->isSelected());

    // Row rects are in content coordinates, so they are converted to viewport coordinates before
    // the click. Visible row 2 is Accent, which is reported as designed row 4.
    const QRect row = table->rectForRowAtIndexPath({1, 2});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewportPointFromContent(row.center()));
    ASSERT_EQ(screen->tapped.size(), 1u);
    EXPECT_EQ(screen->tapped[0], (IndexPath{1, 4}));
}

TEST_F(StaticTableFixture, AHiddenSectionLosesItsHeaderAndRows) {
    // With this option on, a section whose rows are all hidden is expected to lose its header as
    // well. A zero-height header rect and no header view both show that.
    screen->setHidesSectionsWithHiddenRows(true);
    screen->setRowsHidden({{0, 0}, {0, 1}}, true);
    screen->reloadDataAnimated(false);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    // Shows section 0's rows again and hides section 1 directly; the single reload below applies
    // both changes.
    screen->setRowsHidden({{0, 0}, {0, 1}}, false);
    screen->setSectionHidden(1, true);
    screen->reloadDataAnimated(false);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), 0);
}

}  // namespace
}  // namespace tickora
