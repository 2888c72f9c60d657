// The table: virtual rows and cell reuse, scrolling to rows, selection in its
// modes, swipe actions and the menu that offers them, moving rows, drops from
// outside, the section index, and a picture of a sectioned table.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QUrl>
#include <QWidgetAction>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// A table of numbered rows in sections, recording what the table tells it.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    // Holds one title list per section. Row counts and cell text come straight from it, so a test
    // that edits it must then tell the table through insert, delete or reload.
    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> headers, footers;
    // Counts only the cells created because dequeue returned none; the scrolling test uses it to
    // bound allocation.
    int cellsMade = 0;
    // Each list is appended in the order the table reports events. deleted and flagged hold the
    // path captured when the swipe configuration was built for that row.
    std::vector<IndexPath> selected, deselected, deleted, flagged;
    std::vector<std::pair<IndexPath, IndexPath>> moves;
    // canMoveRowAtIndexPath gives this same answer for every row.
    bool movable = false;
    bool withSwipeActions = false;
    std::vector<std::string> indexTitles;
    // A context menu of one entry, with this preview above it when set.
    std::function<std::shared_ptr<ViewController>()> preview;
    bool withMenu = false;

    // Builds one section titled "Row 0" to "Row count-1". A count of 0 still gives one section,
    // with no rows.
    static Rows numbered(int count) {
        Rows rows;
        rows.sections.emplace_back();
        for (int i = 0; i < count; ++i) rows.sections[0].push_back("Row " + std::to_string(i));
        return rows;
    }

    int numberOfSections(TableView&) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView&, int section) override {
        // There is no bounds check, so section must be below sections.size().
        return int(sections[std::size_t(section)].size());
    }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        // The reuse identifier "row" matches the one new cells are made with, so dequeued cells
        // are ones that left the screen. The text is set on both paths, which the reuse check in
        // the scrolling test depends on.
        TableViewCell* cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            ++cellsMade;
            cell = new TableViewCell(TableViewCell::CellStyle::Subtitle, "row");
        }
        cell->setText(sections[std::size_t(path.section)][std::size_t(path.row)]);
        return cell;
    }
    std::string titleForHeaderInSection(TableView&, int s) override {
        // Sections past the end of headers get an empty title.
        return std::size_t(s) < headers.size() ? headers[std::size_t(s)] : "";
    }
    std::string titleForFooterInSection(TableView&, int s) override {
        return std::size_t(s) < footers.size() ? footers[std::size_t(s)] : "";
    }
    bool canMoveRowAtIndexPath(TableView&, const IndexPath&) override { return movable; }
    // Mirrors the table's move in the model by erasing first and then inserting, so to.row indexes
    // the list after removal. Moving row 2 to 7 of 12 puts "Row 2" at 7 and slides "Row 3" up to
    // 2.
    void moveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) override {
        moves.push_back({from, to});
        auto& source = sections[std::size_t(from.section)];
        const std::string moved = source[std::size_t(from.row)];
        source.erase(source.begin() + from.row);
        auto& target = sections[std::size_t(to.section)];
        target.insert(target.begin() + to.row, moved);
    }
    std::vector<std::string> sectionIndexTitles(TableView&) override { return indexTitles; }

    ContextMenuConfigurationPtr contextMenuConfigurationForRowAtIndexPath(TableView&, const IndexPath&,
                                                                          QPoint) override {
        // Returns no configuration when neither a menu nor a preview is wanted.
        if (!withMenu && !preview) return nullptr;
        // withMenu is copied into the lambda, so the menu provider follows the setting at the
        // moment the configuration is made, not when the menu is built.
        const bool entries = withMenu;
        // The preview function is passed through as is, even when empty. The last part of the
        // preview test relies on that case producing no preview entry.
        return ContextMenuConfiguration::configurationWithIdentifier({}, preview, [entries]() -> MenuPtr {
            if (!entries) return nullptr;
            return Menu::menuWithTitle("", {MenuAction::actionWithTitle("Rename", "", [](MenuAction&) {})});
        });
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { selected.push_back(path); }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& path) override { deselected.push_back(path); }
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& path) override {
        // When swipe actions are on, the trailing side offers Delete first and then Edit.
        if (!withSwipeActions) return nullptr;
        auto remove = ContextualAction::contextualActionWithStyle(
            ContextualAction::Style::Destructive, "Delete",
            [this, path](ContextualAction&, QWidget*, std::function<void(bool)> done) {
                deleted.push_back(path);
                done(true);
            });
        remove->image = "trash";
        auto edit = ContextualAction::contextualActionWithStyle(
            ContextualAction::Style::Normal, "Edit",
            [](ContextualAction&, QWidget*, std::function<void(bool)> done) { done(false); });
        edit->backgroundColor = QColor(0, 122, 255);
        return SwipeActionsConfiguration::configurationWithActions({remove, edit});
    }
    // The leading side holds a single Flag action, which records its row.
    SwipeActionsConfigurationPtr leadingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& path) override {
        if (!withSwipeActions) return nullptr;
        auto flag = ContextualAction::contextualActionWithStyle(
            ContextualAction::Style::Normal, "Flag",
            [this, path](ContextualAction&, QWidget*, std::function<void(bool)> done) {
                flagged.push_back(path);
                done(true);
            });
        flag->backgroundColor = QColor(255, 149, 0);
        return SwipeActionsConfiguration::configurationWithActions({flag});
    }
};

struct TableFixture : ::testing::Test {
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
    }
    // A shown table of `size` over `rows`.
    std::unique_ptr<TableView> makeTable(Rows& rows, TableView::Style style = TableView::Style::Plain,
                                         QSize size = QSize(360, 440)) {
        // The data source and delegate are set before the table is shown and reloaded, so the
        // first layout already queries rows. Only the address of rows is handed over, so rows must
        // outlive the table.
        auto table = std::make_unique<TableView>(style);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->resize(size);
        table->show();
        table->reloadData();
        return table;
    }
    QPoint centreOf(TableView& table, IndexPath path) {
        // Row rects are in content coordinates; viewportPointFromContent applies the current
        // offset, so clicks land on the row as it is scrolled.
        return table.viewportPointFromContent(table.rectForRowAtIndexPath(path).center());
    }
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(TableFixture, TenThousandRowsKeepAboutAScreenfulOfCellsWhileScrolling) {
    Rows rows = Rows::numbered(10000);
    auto table = makeTable(rows);
    // Row height is 44, so a 440 px viewport gives 440 / 44 + 1 = 11 rows, one extra for a row cut
    // at each edge.
    const int visibleRows = table->viewport()->height() / 44 + 1;
    ASSERT_GT(visibleRows, 5);
    EXPECT_EQ(table->contentHeight(), 10000 * 44);

    int most = 0;
    // Steps of 173 px are not a multiple of 44, so the offsets land part-way into rows too. The
    // largest live cell count is sampled at every step.
    for (int offset = 0; offset < table->contentHeight(); offset += 173) {
        table->setContentOffset(QPointF(0, offset));
        most = std::max(most, table->cellCount());
    }
    // Scrolls so that row 9999 rests at the bottom, which requires its cell to be loaded.
    table->scrollToRowAtIndexPath({0, 9999}, TableView::ScrollPosition::Bottom, false);
    // The bound of twice a screenful is checked three ways: cells held by the table, cells the
    // data source ever created, and cell widgets under the viewport.
    EXPECT_LE(most, 2 * visibleRows);
    EXPECT_LE(rows.cellsMade, 2 * visibleRows);
    EXPECT_LE(int(table->viewport()->findChildren<TableViewCell*>().size()), 2 * visibleRows);
    ASSERT_NE(table->cellForRowAtIndexPath({0, 9999}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 9999})->text(), "Row 9999");
    // Reused cells show their new row, not the old one.
    for (const auto& path : table->indexPathsForVisibleRows())
        EXPECT_EQ(table->cellForRowAtIndexPath(path)->text(), "Row " + std::to_string(path.row));
}

TEST_F(TableFixture, ScrollsARowToTheTopOrTheMiddleAndHonoursTheInset) {
    Rows rows = Rows::numbered(200);
    auto table = makeTable(rows);
    const int height = table->viewport()->height();

    table->scrollToRowAtIndexPath({0, 100}, TableView::ScrollPosition::Top, false);
    // Top places row 100's top edge at the offset, 100 * 44 = 4400.
    EXPECT_EQ(table->contentOffset().y(), 100 * 44);
    // Viewport point (10, 1) lies just inside the top edge, so it must hit row 100.
    EXPECT_EQ(table->indexPathForRowAtPoint(table->contentPointFromViewport({10, 1})), (IndexPath{0, 100}));

    table->scrollToRowAtIndexPath({0, 50}, TableView::ScrollPosition::Middle, false);
    const QRect row = table->rectForRowAtIndexPath({0, 50});
    // A tolerance of 1 px allows for rounding when the viewport height is odd.
    EXPECT_NEAR(table->viewportPointFromContent(row.center()).y(), height / 2, 1);

    // With an inset the content rests below it, and the top offset reads minus the inset.
    table->setContentInset(QMargins(0, 30, 0, 20));
    // With a 30 px top inset, the resting top offset is -30, which puts row 0's top 30 px down the
    // viewport.
    table->setContentOffset(QPointF(0, -30));
    EXPECT_EQ(table->contentOffset().y(), -30);
    EXPECT_EQ(table->viewportPointFromContent(table->rectForRowAtIndexPath({0, 0}).topLeft()).y(), 30);
    // At the very end the last row sits above the bottom inset.
    table->setContentOffset(QPointF(0, 1e9));
    EXPECT_EQ(table->viewportPointFromContent(table->rectForRowAtIndexPath({0, 199}).bottomLeft()).y() + 1,
              height - 20);
}

TEST_F(TableFixture, SelectionFollowsTheModeOfTheTable) {
    Rows rows = Rows::numbered(20);
    auto table = makeTable(rows);
    QWidget* viewport = table->viewport();

    // Single selection: a second row replaces the first.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*table, {0, 2}));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*table, {0, 4}));
    // The second tap deselects row 2 before selecting row 4, so the delegate hears both rows
    // selected and row 2 deselected.
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}, {0, 4}}));
    EXPECT_EQ(rows.deselected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 4}}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());

    // Select mode: taps toggle rows, and selection marks show.
    table->setAllowsMultipleSelectionDuringEditing(true);
    // Entering editing is expected to clear the selection made outside it.
    table->setEditing(true);
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
    // Row 3 is tapped twice, so it toggles back off and leaves rows 1 and 5.
    for (int row : {1, 3, 5, 3}) QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*table, {0, row}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 1}, {0, 5}}));

    // Code selects without telling the delegate; no selection at all when it is off.
    table->setEditing(false);
    const auto heard = rows.selected.size();
    // Selection made from code does not reach the delegate, so the count stays at heard.
    table->selectRowAtIndexPath(IndexPath{0, 7}, false, TableView::ScrollPosition::Middle);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 7}));
    EXPECT_EQ(rows.selected.size(), heard);
    // With selection off, the tap on row 8 must add nothing to rows.selected.
    table->setAllowsSelection(false);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*table, {0, 8}));
    EXPECT_EQ(rows.selected.size(), heard);
}

TEST_F(TableFixture, SwipeAndRightClickAndLongPressEachDeleteTheirRowOnce) {
    Rows rows = Rows::numbered(30);
    rows.withSwipeActions = true;
    auto table = makeTable(rows);
    QWidget* viewport = table->viewport();

    // A swipe to the left past half the buttons leaves them open.
    const QPoint row3 = centreOf(*table, {0, 3});
    // A 120 px drag to the left is expected to pass the open threshold for this row's two buttons.
    uitest::drag(viewport, row3, row3 - QPoint(120, 0));
    ASSERT_EQ(table->swipedRow(), (IndexPath{0, 3}));
    auto buttons = table->swipeActionButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(uitest::labelText(viewport, "Delete"), "Delete");
    // "Delete" is at the swiped edge, right of "Edit".
    EXPECT_GT(buttons[0]->x(), buttons[1]->x());
    // Tapping Delete runs its handler with {0, 3}. Its done(true) should close the swipe, and the
    // tap must not select the row.
    EXPECT_TRUE(uitest::tapControl(viewport, "Delete"));
    EXPECT_EQ(rows.deleted, (std::vector<IndexPath>{{0, 3}}));
    EXPECT_FALSE(table->swipedRow());
    EXPECT_TRUE(rows.selected.empty());

    // A right-click offers the same action.
    uitest::rightClick(viewport, centreOf(*table, {0, 5}));
    ASSERT_NE(table->openMenu(), nullptr);
    EXPECT_TRUE(uitest::chooseMenuItem("Delete"));
    EXPECT_EQ(rows.deleted, (std::vector<IndexPath>{{0, 3}, {0, 5}}));

    // So does a half-second press, and the release after it does not select.
    const QPoint row6 = centreOf(*table, {0, 6});
    // The manual queue drives the long-press timer, so time passes only through advance. 0.49 s
    // opens no menu; another 0.02 s (0.51 in total) does.
    uitest::press(viewport, row6);
    queue->advance(0.49);
    EXPECT_EQ(table->openMenu(), nullptr);
    queue->advance(0.02);
    ASSERT_NE(table->openMenu(), nullptr);
    uitest::release(viewport, row6);
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_TRUE(uitest::chooseMenuItem("Delete"));
    EXPECT_EQ(rows.deleted, (std::vector<IndexPath>{{0, 3}, {0, 5}, {0, 6}}));

    // A full swipe performs the first action on release; a swipe to the right shows the leading side.
    const QPoint row8 = centreOf(*table, {0, 8});
    // A 300 px drag counts as a full swipe, which runs the first trailing action (Delete) on
    // release without leaving the buttons open.
    uitest::drag(viewport, row8, row8 - QPoint(300, 0));
    EXPECT_EQ(rows.deleted.back(), (IndexPath{0, 8}));
    EXPECT_EQ(rows.deleted.size(), 4u);
    const QPoint row9 = centreOf(*table, {0, 9});
    // A 90 px drag to the right reveals the leading side, whose only button is Flag.
    uitest::drag(viewport, row9, row9 + QPoint(90, 0));
    ASSERT_EQ(table->swipedRow(), (IndexPath{0, 9}));
    EXPECT_TRUE(uitest::tapControl(viewport, "Flag"));
    EXPECT_EQ(rows.flagged, (std::vector<IndexPath>{{0, 9}}));
}

// A preview heads the context menu, above its entries; the menu keeps the
// preview's controller while it is open, and a preview alone still opens.
TEST_F(TableFixture, AContextMenuPreviewHeadsTheMenuAndLivesAsLongAsIt) {
    Rows rows = Rows::numbered(5);
    rows.withMenu = true;
    std::weak_ptr<ViewController> made;
    // The factory keeps only a weak_ptr, so the test can see when the menu releases the controller
    // without holding it alive itself.
    rows.preview = [&made] {
        auto controller = std::make_shared<ViewController>();
        auto* label = new QLabel("2 rows selected", controller->view());
        label->setGeometry(20, 0, 200, 50);
        // The preferred width of 640 is not what the preview gets. The label spans x 20 to 220,
        // and the expected size below is 240 by 50.
        controller->setPreferredContentSize(QSize(640, 50));
        made = controller;
        return controller;
    };
    auto table = makeTable(rows);
    uitest::rightClick(table->viewport(), centreOf(*table, {0, 1}));
    QMenu* menu = table->openMenu();
    ASSERT_NE(menu, nullptr);
    // The two entries are the preview, as a widget action, followed by Rename.
    ASSERT_EQ(menu->actions().size(), 2);
    auto* head = qobject_cast<QWidgetAction*>(menu->actions().front());
    ASSERT_TRUE(head);
    QWidget* preview = head->defaultWidget();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->objectName(), "contextMenuPreview");
    EXPECT_EQ(preview->size(), QSize(240, 50)) << "as high as it asks, as wide as its label and margins";
    EXPECT_EQ(uitest::labelText(preview, "2 rows selected"), "2 rows selected");
    EXPECT_EQ(menu->actions().back()->text(), "Rename");
    EXPECT_FALSE(made.expired());
    menu->close();
    // Closing the menu schedules deferred deletion. Sending the posted DeferredDelete events runs
    // it, after which the controller should be freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(made.expired()) << "the controller goes with its menu";

    // With a preview but no entries, the menu still opens with just the preview action.
    rows.withMenu = false;
    uitest::rightClick(table->viewport(), centreOf(*table, {0, 2}));
    ASSERT_NE(table->openMenu(), nullptr);
    EXPECT_EQ(table->openMenu()->actions().size(), 1);
    table->openMenu()->close();

    // With entries but no preview, the first action must not be a widget action.
    rows.preview = nullptr;
    rows.withMenu = true;
    uitest::rightClick(table->viewport(), centreOf(*table, {0, 3}));
    ASSERT_NE(table->openMenu(), nullptr);
    EXPECT_FALSE(qobject_cast<QWidgetAction*>(table->openMenu()->actions().front()));
    table->openMenu()->close();
}

TEST_F(TableFixture, ShortSwipeSnapsBackAndTapElsewhereClosesOpenActions) {
    Rows rows = Rows::numbered(30);
    rows.withSwipeActions = true;
    auto table = makeTable(rows);
    QWidget* viewport = table->viewport();
    const QPoint row2 = centreOf(*table, {0, 2});
    // A 30 px drag is too short to open the actions, so the row should snap back.
    uitest::drag(viewport, row2, row2 - QPoint(30, 0));
    EXPECT_FALSE(table->swipedRow());
    // Opens the actions from code so the next tap can be checked for closing them.
    ASSERT_TRUE(table->revealSwipeActions({0, 2}, true));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*table, {0, 6}));
    EXPECT_FALSE(table->swipedRow());
    EXPECT_TRUE(rows.selected.empty());  // the tap only closed the actions
    EXPECT_TRUE(rows.deleted.empty());
    // A closed swipe leaves the cell at its row rect's x, with no leftover horizontal shift.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->x(), table->rectForRowAtIndexPath({0, 2}).x());
}

TEST_F(TableFixture, DraggingRowTwoToRowSevenReportsTheMove) {
    Rows rows = Rows::numbered(12);
    rows.movable = true;
    auto table = makeTable(rows);
    // Editing, together with movable rows, gives cells a reorder control; the drag must start on
    // it.
    table->setEditing(true);
    TableViewCell* cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->reorderControlRect().isEmpty());
    QWidget* viewport = table->viewport();
    // The handle's centre is in cell coordinates and is mapped into the viewport, where the drag
    // is sent.
    const QPoint handle = cell->mapTo(viewport, cell->reorderControlRect().center());
    const QPoint target(handle.x(), centreOf(*table, {0, 7}).y());
    // Row 2 is selected before the move so the last check can see the selection follow it to row
    // 7.
    table->selectRowAtIndexPath(IndexPath{0, 2}, false);
    uitest::drag(viewport, handle, target);
    ASSERT_EQ(rows.moves.size(), 1u);
    EXPECT_EQ(rows.moves[0].first, (IndexPath{0, 2}));
    EXPECT_EQ(rows.moves[0].second, (IndexPath{0, 7}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 7})->text(), "Row 2");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->text(), "Row 3");
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 7}));

    // Outside editing, with drag interaction on, a mouse drag of a movable row moves it too.
    table->setEditing(false);
    // The second drag starts on row 0 itself, with no handle, and should record a move to row 4.
    table->setDragInteractionEnabled(true);
    uitest::drag(viewport, centreOf(*table, {0, 0}), centreOf(*table, {0, 4}));
    ASSERT_EQ(rows.moves.size(), 2u);
    EXPECT_EQ(rows.moves[1].second, (IndexPath{0, 4}));
}

// For each drop, records the destination (empty when not on a row), the session's file paths and
// the data of every item carrying a "sound" type.
struct DropTarget : TableViewDropDelegate {
    std::vector<std::optional<IndexPath>> destinations;
    std::vector<std::vector<std::string>> files;
    std::vector<QByteArray> sounds;
    void performDropWithCoordinator(TableView&, const DropCoordinator& coordinator) override {
        destinations.push_back(coordinator.destinationIndexPath());
        files.push_back(coordinator.session().filePaths());
        // Items without "sound" data are skipped.
        for (const auto& item : coordinator.items())
            if (auto data = item.dataForTypeIdentifier("sound")) sounds.push_back(*data);
    }
};

TEST_F(TableFixture, AFileDroppedFromOutsideReachesTheDelegateWithItsPathAndRow) {
    Rows rows = Rows::numbered(6);
    auto table = makeTable(rows);
    DropTarget target;
    table->setDropDelegate(&target);
    TemporaryDirectory folder;
    const std::string path = (folder.path() / "Groove notes.pdf").string();
    {
        // The inner scope makes QFile's destructor close the file, so its bytes are written before
        // the drop reads it.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
    }
    auto* mime = new QMimeData();
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    EXPECT_TRUE(uitest::dropMimeData(table->viewport(), centreOf(*table, {0, 4}), mime));
    ASSERT_EQ(target.destinations.size(), 1u);
    EXPECT_EQ(target.destinations[0], (IndexPath{0, 4}));
    EXPECT_EQ(target.files[0], std::vector<std::string>{path});

    // Our own item types travel too; a drop on empty space has no row.
    auto* sound = mimeDataForDragItems({DragItem::withData("sound", R"({"index":12})")});
    // The point is 5 px above the viewport bottom, below the six 44 px rows (264 px), so the drop
    // has no destination row.
    EXPECT_TRUE(uitest::dropMimeData(table->viewport(), {20, table->viewport()->height() - 5}, sound));
    ASSERT_EQ(target.destinations.size(), 2u);
    EXPECT_FALSE(target.destinations[1]);
    EXPECT_EQ(target.sounds, std::vector<QByteArray>{R"({"index":12})"});

    // Addresses that are not files of this machine make an empty drop, which is refused.
    auto* remote = new QMimeData();
    // A remote URL is not a local file, so the drop is expected to be refused and to add no
    // destination.
    remote->setUrls({QUrl("https://example.com/a.pdf")});
    EXPECT_FALSE(uitest::dropMimeData(table->viewport(), centreOf(*table, {0, 1}), remote));
    EXPECT_EQ(target.destinations.size(), 2u);
}

TEST_F(TableFixture, SectionIndexJumpsToTheSectionOfATitle) {
    Rows rows;
    // Builds ten sections, "A" to "J", with eight rows each; each letter is both the header and
    // the index title.
    for (char letter = 'A'; letter <= 'J'; ++letter) {
        rows.headers.push_back(std::string(1, letter));
        rows.indexTitles.push_back(std::string(1, letter));
        rows.sections.push_back({});
        for (int i = 0; i < 8; ++i)
            rows.sections.back().push_back(std::string(1, letter) + std::to_string(i));
    }
    auto table = makeTable(rows);
    QWidget* index = uitest::findControl(table->viewport(), "tableSectionIndex");
    ASSERT_NE(index, nullptr);
    // The sixth of ten titles is "F".
    QTest::mouseClick(index, Qt::LeftButton, {}, QPoint(index->width() / 2, index->height() * 11 / 20));
    // The jump brings section 5's top exactly to the top of the content offset.
    EXPECT_EQ(table->contentOffset().y(), table->rectForSection(5).top());
    // The sticky header of the section shows at the top.
    QWidget* header = table->headerViewForSection(5);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y(), 0);
    EXPECT_EQ(uitest::labelText(header, "tableSectionHeader"), "F");
}

TEST_F(TableFixture, InsertingAndDeletingRowsKeepsTheSelectionOnItsRow) {
    Rows rows = Rows::numbered(10);
    auto table = makeTable(rows);
    table->selectRowAtIndexPath(IndexPath{0, 5}, false);
    rows.sections[0].insert(rows.sections[0].begin() + 1, "New");
    // Inserting a row above the selected row 5 is expected to push the selection down to row 6.
    table->insertRowsAtIndexPaths({{0, 1}}, TableView::RowAnimation::Fade);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 6}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->text(), "New");
    rows.sections[0].erase(rows.sections[0].begin() + 6);
    // Deleting row 6, the selected row, leaves no selection and brings the count back to 10.
    table->deleteRowsAtIndexPaths({{0, 6}}, TableView::RowAnimation::Fade);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
}

TEST_F(TableFixture, SectionedTableWithSwipeActionsIsWrittenAsPng) {
    Rows rows;
    rows.withSwipeActions = true;
    rows.sections = {{"Paradiddle warm-up", "Shuffle at 96", "Samba in 2/4"},
                     {"Morning routine", "Odd meters"},
                     {"Count-in bars", "Accent first beat"}};
    rows.headers = {"Presets", "Playlists", "Options"};
    rows.footers = {"", "", "Swipe a row to the left to delete it, or right-click it."};
    // The inset-grouped style at 420 by 560 px frames three titled sections for the picture.
    auto table = makeTable(rows, TableView::Style::InsetGrouped, QSize(420, 560));
    table->cellForRowAtIndexPath({1, 0})->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    table->cellForRowAtIndexPath({2, 1})->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
    table->cellForRowAtIndexPath({0, 0})->setDetailText("96 bpm  4/4");
    table->selectRowAtIndexPath(IndexPath{2, 0}, false);
    // Revealing the swipe actions on "Shuffle at 96" puts a red Delete button in the saved image.
    ASSERT_TRUE(table->revealSwipeActions({0, 1}, true));

    const std::string path = uitest::screenshotPath("platform_ui_sectioned_table.png");
    ASSERT_TRUE(uitest::saveScreenshot(table.get(), path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The revealed "Delete" button is red at the row's trailing end.
    const QRect row = table->rectForRowAtIndexPath({0, 1});
    const QPoint inDelete = table->viewport()->mapTo(
        table.get(), table->viewportPointFromContent({row.right() - 20, row.center().y()}));
    // inDelete lies 20 px inside the row's trailing edge, in the table's logical coordinates.
    // Multiplying by the image's device pixel ratio picks the matching image pixel.
    const QColor red = image.pixelColor(inDelete * image.devicePixelRatio());
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 100);
}

}  // namespace
}  // namespace tickora
