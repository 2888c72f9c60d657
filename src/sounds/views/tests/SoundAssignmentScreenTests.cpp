// The assignment screen as drawn: its rows, a pick from the catalogue, drops
// played from outside onto a slot, the save alert, the help card and a
// screenshot with its layout checked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "SoundViewsFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sounds/views/SoundAssignmentViewController.h"
#include "sounds/views/SoundCells.h"
#include "sounds/views/SoundPickerHelpView.h"

namespace tickora::sounds::testing {
namespace {

// Records what the screen reports to its delegate so the tests can check each pick's (sticking,
// index) pair and count finishes and cancels; soundNumber's int argument is ignored.
struct ScreenCaller : SoundAssignmentViewControllerDelegate {
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;  // (sticking, index)
    int finished = 0, cancelled = 0;
    void soundNumber(std::int64_t sticking, std::int64_t index, int) override {
        changes.push_back({sticking, index});
    }
    void soundAssignmentViewControllerDidFinishWithSoundsets(
        const std::vector<std::shared_ptr<SoundSet>>&) override {
        ++finished;
    }
    void soundAssignmentViewControllerDidCancel() override { ++cancelled; }
};

// Builds the assignment screen for the seq1 line at sticking 4, with the preset "Loaded" supplied,
// inside a navigation controller in a 1000 by 700 window.
class SoundAssignmentScreenTest : public SoundViewsFixture {
  protected:
    void SetUp() override {
        SoundViewsFixture::SetUp();
        // The flag is static, so it is reset before every test instead of carrying over whatever
        // an earlier test left.
        SoundAssignmentModel::showingHelpArrow = false;
        loaded = preset("Loaded", {1, 2, 3, 4});
        screen = std::make_shared<SoundAssignmentViewController>(catalogue);
        screen->setCalledByType(SoundSetType::seq1);
        // This 4 comes back as the first element of the delegate's pair when a sound is picked by
        // its arrow.
        screen->setCalledByStickingNumber(4);
        screen->setSuppliedPreset(loaded);
        screen->setDelegate(caller);
        EXPECT_EQ(SoundAssignmentViewController::makeForLine(loaded, 1, caller)->model().calledByType,
                  SoundSetType::seq2);
        window = std::make_unique<Window>();
        window->resize(1000, 700);
        window->setRootViewController(std::make_shared<NavigationController>(screen));
        // Posted events and the main queue are run after showing, so the layout and queued work
        // from appearing are done before any test reads geometry or visibility.
        window->makeKeyAndVisible();
        QCoreApplication::sendPostedEvents();
        mainQueue->runPending();
    }
    void TearDown() override {
        window.reset();
        screen.reset();
        SoundViewsFixture::TearDown();
    }
    // Reads the letter on each slot row; a row whose cell is missing or is not a
    // SoundButtonTableViewCell gives "-", so it fails the comparison instead of dereferencing
    // null.
    std::vector<std::string> slotLabels() {
        std::vector<std::string> out;
        TableView* table = screen->tableViewSoundButtons();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto* cell = qobject_cast<SoundButtonTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
            out.push_back(cell ? cell->buttonLabel()->text().toStdString() : "-");
        }
        return out;
    }
    // rectForRowAtIndexPath is in content coordinates, which can differ from the viewport's, and
    // drops go to the viewport, so the row's centre is converted first.
    QPoint centreOf(TableView& table, IndexPath path) {
        return table.viewportPointFromContent(table.rectForRowAtIndexPath(path).center());
    }
    // Wraps each JSON string as one drag item of the sound type, so two strings make a two-item
    // drop.
    QMimeData* soundDrop(std::vector<std::string> jsons) {
        std::vector<DragItem> items;
        for (auto& json : jsons)
            items.push_back(DragItem::withData(kSoundTypeIdentifier, QByteArray::fromStdString(json)));
        return mimeDataForDragItems(items);
    }

    Preset::Ptr loaded;
    std::shared_ptr<ScreenCaller> caller = std::make_shared<ScreenCaller>();
    std::shared_ptr<SoundAssignmentViewController> screen;
    std::unique_ptr<Window> window;
};

TEST_F(SoundAssignmentScreenTest, RowsPicksAndTheScreenshot) {
    // The eight slot rows in the order the screen lists them.
    EXPECT_EQ(slotLabels(), (std::vector<std::string>{"H", "K", "R", "\u0138", "r", "L", "\u0127", "l"}));
    // The save button's title names the line the screen was called by.
    EXPECT_EQ(screen->saveSoundSetButton()->text(), "Save Set (Rhy1)");
    EXPECT_TRUE(screen->soundSetStack()->isVisible());
    EXPECT_FALSE(screen->allSoundsStack()->isVisible());
    EXPECT_TRUE(screen->emptySoundSetsLabel()->isVisible());  // no saved sets yet

    // The catalogue side, with the slot "K" selected and a sound picked by its arrow.
    SegmentedControl* side = screen->soundSetOrSoundSelector();
    // A click on segment 1's centre switches to the catalogue side; sending posted events lets the
    // change of stack visibility take effect before the checks.
    QTest::mouseClick(side, Qt::LeftButton, {}, side->rectForSegmentAtIndex(1).center());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(screen->allSoundsStack()->isVisible());
    ASSERT_NE(screen->helpView(), nullptr);  // the card comes up on the move to the sounds
    EXPECT_EQ(screen->helpView()->gotItButton()->size(), QSize(300, 40));
    EXPECT_TRUE(screen->view()->rect().contains(screen->helpView()->geometry()));
    // The screenshot is taken while the help card is up, before it is dismissed.
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("sound-assignment-help.png")));
    ASSERT_TRUE(uitest::tap(screen->helpView()->gotItButton()));
    // The card's removal is only seen after the main queue has run, which is why helpView is
    // checked afterwards.
    mainQueue->runPending();
    EXPECT_EQ(screen->helpView(), nullptr);

    TableView* sounds = screen->tableViewAllSounds();
    ASSERT_GT(sounds->numberOfSections(), 3);
    auto* cell = qobject_cast<TKSoundTableViewCell*>(sounds->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    // The arrow, not the row, picks the sound: the delegate gets (4, systemIndex), where 4 is the
    // sticking set in SetUp, the preview plays the sound's file, and the row becomes selected.
    ASSERT_TRUE(uitest::tap(cell->arrowButton()));
    const TKSoundPtr picked = catalogue.soundAtIndexPath(0, 1);
    ASSERT_FALSE(caller->changes.empty());
    EXPECT_EQ(caller->changes.back(), (std::pair<std::int64_t, std::int64_t>{4, picked->systemIndex}));
    EXPECT_EQ(played.back(), picked->fileName);
    EXPECT_EQ(sounds->indexPathForSelectedRow(), (IndexPath{0, 1}));

    // Layout: both sides inside the window, the panel right of the divider, no overlap.
    QWidget* root = screen->view();
    const QRect panel = screen->controlPanel()->geometry();
    // The list's rect is mapped into the root's coordinates so that both rects are compared in the
    // same frame.
    const QRect list(screen->allSoundsStack()->mapTo(root, QPoint()), screen->allSoundsStack()->size());
    EXPECT_TRUE(root->rect().contains(panel));
    EXPECT_TRUE(root->rect().contains(list));
    EXPECT_FALSE(panel.intersects(list));
    EXPECT_EQ(panel.width(), 300);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("sound-assignment.png")));

    // Cancel is found by its title in the window; one tap must give exactly one cancel.
    ASSERT_TRUE(uitest::tapControl(window.get(), "Cancel"));
    EXPECT_EQ(caller->cancelled, 1);
}

// Each rhythm's tab lists its eight sounds inside the dialog, fully shown, also
// after switching away and back; every tab title fits its segment.
TEST_F(SoundAssignmentScreenTest, EachTabListsItsEightSoundsInsideTheDialog) {
    SegmentedControl* tabs = screen->soundButtonSetSelector();
    TableView* table = screen->tableViewSoundButtons();
    // Each check needs eight rows, each with a visible cell that sits at x 0, lies wholly inside
    // the window and at least partly inside the table's viewport, so a row cut off by the scrolled
    // edge still passes.
    const auto expectEightRowsInside = [&](const char* tab) {
        SCOPED_TRACE(tab);
        ASSERT_EQ(table->numberOfRowsInSection(0), 8);
        const QRect inside(table->viewport()->mapTo(window.get(), QPoint()), table->viewport()->size());
        for (int row = 0; row < 8; ++row) {
            TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
            ASSERT_NE(cell, nullptr) << row;
            EXPECT_TRUE(cell->isVisible()) << row;
            EXPECT_EQ(cell->x(), 0) << row;
            EXPECT_TRUE(window->rect().contains(QRect(cell->mapTo(window.get(), QPoint()), cell->size()))) << row;
            EXPECT_TRUE(inside.intersects(QRect(cell->mapTo(window.get(), QPoint()), cell->size()))) << row;
        }
    };
    // The order 1, 0, 2, 1 visits every tab and comes back to one, catching rows that go wrong
    // only after switching away and back.
    for (int segment : {1, 0, 2, 1}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->rectForSegmentAtIndex(segment).center());
        QCoreApplication::sendPostedEvents();
        mainQueue->runPending();
        expectEightRowsInside(tabs->titleForSegmentAtIndex(segment).c_str());
    }
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("sound-assignment-rhy1.png")));
    // On both selectors, every segment title's text width must fit within its segment's width.
    for (SegmentedControl* control : {tabs, screen->soundSetOrSoundSelector()})
        for (int i = 0; i < control->numberOfSegments(); ++i)
            EXPECT_LE(control->fontMetrics().horizontalAdvance(QString::fromStdString(control->titleForSegmentAtIndex(i))),
                      control->rectForSegmentAtIndex(i).width())
                << control->titleForSegmentAtIndex(i);
}

// Switching tabs leaves nothing of the tab before painted: the rows of a tab
// are the only rows on show, none over another, and coming back to a tab
// shows exactly the picture it had.
TEST_F(SoundAssignmentScreenTest, NothingOfTheTabBeforeIsLeftPaintedAfterASwitch) {
    SegmentedControl* tabs = screen->soundButtonSetSelector();
    TableView* table = screen->tableViewSoundButtons();
    // Three rounds of posted events, deferred deletes and main-queue work, so that cells dropped
    // by the switch are really deleted before anything is counted or grabbed.
    const auto show = [&](int segment) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->rectForSegmentAtIndex(segment).center());
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            mainQueue->runPending();
        }
    };
    const auto picture = [&] { return window->grab().toImage(); };
    std::vector<QImage> first(std::size_t(tabs->numberOfSegments()));
    for (int segment : {0, 1, 2}) {
        show(segment);
        SCOPED_TRACE(tabs->titleForSegmentAtIndex(segment));
        std::vector<QRect> shown;
        // This scans every TableViewCell child, not only those the table hands out, so a leftover
        // cell from the previous tab that still shows would push the count above eight.
        for (TableViewCell* cell : table->findChildren<TableViewCell*>())
            if (cell->isVisibleTo(table)) shown.push_back(QRect(cell->mapTo(table, QPoint()), cell->size()));
        EXPECT_EQ(shown.size(), 8u);
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].intersects(shown[b])) << a << " and " << b;
        // The first picture of each tab is kept as the reference for the revisits below.
        first[std::size_t(segment)] = picture();
    }
    // The revisits come in a new order and show tab 0 twice; each must match its reference pixel
    // for pixel.
    for (int segment : {1, 0, 2, 0, 1}) {
        show(segment);
        const QImage again = picture();
        ASSERT_EQ(again.size(), first[std::size_t(segment)].size());
        int differing = 0;
        for (int y = 0; y < again.height(); ++y)
            for (int x = 0; x < again.width(); ++x)
                differing += again.pixel(x, y) != first[std::size_t(segment)].pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << tabs->titleForSegmentAtIndex(segment);
        // A picture that differs is saved under its segment number so it can be looked at.
        if (differing) again.save(QString::fromStdString(uitest::screenshotPath("sound-assignment-switch-" + std::to_string(segment) + ".png")));
    }
}

TEST_F(SoundAssignmentScreenTest, DropsFromOutsideTakeOneSoundByItsIndexOnly) {
    screen->model().switchToSoundsTable();
    TableView* slotTable = screen->tableViewSoundButtons();
    QWidget* viewport = slotTable->viewport();
    const TKSoundPtr kick = catalogue.catalogueSoundWithSystemIndex(7);
    // A sound JSON that keeps catalogue index 7 but has its own file, name and fields; only the
    // index is expected to count.
    const std::string hostile = TKSound(7, "../../etc/passwd", "Evil", SC_Kicks, 1).jsonData();

    caller->changes.clear();
    played.clear();
    // A drop with two items is refused and nothing reaches the delegate.
    EXPECT_FALSE(uitest::dropMimeData(viewport, centreOf(*slotTable, {0, 2}), soundDrop({hostile, hostile})));
    EXPECT_TRUE(caller->changes.empty());

    auto* other = new QMimeData();
    other->setText(QString::fromStdString(hostile));  // plain text is not our sound type
    EXPECT_FALSE(uitest::dropMimeData(viewport, centreOf(*slotTable, {0, 2}), other));

    // A single item is accepted on row 2: the delegate gets (2, 7), and the played file and the
    // cell's label come from catalogue sound 7, not from the JSON's own fields.
    EXPECT_TRUE(uitest::dropMimeData(viewport, centreOf(*slotTable, {0, 2}), soundDrop({hostile})));
    ASSERT_EQ(caller->changes.size(), 1u);
    EXPECT_EQ(caller->changes[0], (std::pair<std::int64_t, std::int64_t>{2, 7}));  // row 2 is "R"
    EXPECT_EQ(played, std::vector<std::string>{kick->fileName});
    EXPECT_EQ(slotTable->indexPathForSelectedRow(), (IndexPath{0, 2}));
    auto* cell = qobject_cast<SoundButtonTableViewCell*>(slotTable->cellForRowAtIndexPath({0, 2}));
    EXPECT_EQ(cell->assignedSoundLabel()->text().toStdString(), kick->displayName);
}

TEST_F(SoundAssignmentScreenTest, SaveAlertEnablesSavingOnlyForANameAndListsTheSet) {
    ASSERT_TRUE(uitest::tap(screen->saveSoundSetButton()));
    // The alert offers Save then Cancel.
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Save", "Cancel"}));
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    auto save = alert->actionWithTitle("Save");
    // Save stays disabled for an empty or all-space name and turns on once the name has another
    // character; the leading space in " Funk" does not stop it.
    EXPECT_FALSE(save->isEnabled());
    QLineEdit* field = alert->textFields().front();
    field->setText("   ");
    EXPECT_FALSE(save->isEnabled());
    field->setText(" Funk");
    EXPECT_TRUE(save->isEnabled());
    ASSERT_TRUE(uitest::tapAlertAction("Save", window.get()));
    mainQueue->runPending();

    TableView* sets = screen->tableViewSoundSets();
    // After saving there is one set row, the list shows and the empty label hides.
    ASSERT_EQ(sets->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(sets->isVisible());
    EXPECT_FALSE(screen->emptySoundSetsLabel()->isVisible());
    auto* cell = qobject_cast<PresetPickerTableViewCell*>(sets->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The row shows the saved name after a fixed prefix.
    EXPECT_EQ(cell->presetNameLabel()->text().toStdString(), "\U0001F4C2  Funk");
    // Settling lets the layout that follows hiding the label run before the list's bottom edge is
    // measured.
    settleMain();
    // The list takes the room of the hidden label: it reaches the bottom of its stack.
    QWidget* stack = screen->soundSetStack();
    EXPECT_EQ(sets->mapTo(stack, QPoint(0, sets->height())).y(), stack->height());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("sound-assignment-sets.png")));

    // The swipe on this side offers a single action, and tapping it removes the saved set, leaving
    // no rows.
    ASSERT_TRUE(sets->revealSwipeActions({0, 0}, true));
    ASSERT_EQ(sets->swipeActionButtons().size(), 1u);
    ASSERT_TRUE(uitest::tap(sets->swipeActionButtons()[0]));
    EXPECT_EQ(sets->numberOfRowsInSection(0), 0);
}

}  // namespace
}  // namespace tickora::sounds::testing
