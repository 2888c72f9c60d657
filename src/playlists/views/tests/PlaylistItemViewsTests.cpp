// The playlist's row cell drawn for every kind of row, the item adder page in
// both entry modes with its pending list, the quick-access strip, and the text
// size popover: screenshots with the geometry that matters, and the taps each
// hands on. Also that start-up gives the library these pieces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "PlaylistViewsFixture.h"
#include "library/screen/LibraryScreenServices.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/ui/Animator.h"
#include "platform/ui/SegmentedControl.h"
#include "playlists/views/MyPlaylistTableViewCell.h"
#include "playlists/views/PLAYLIST_QUEUE_TableViewCell.h"
#include "playlists/views/PendingPlaylistItemsList.h"
#include "playlists/views/PlaylistFontSizeViewController.h"
#include "platform/ui/PickerView.h"
#include "playlists/views/PlaylistItemAdderView.h"
#include "ui/controls/OptionWheels.h"
#include "playlists/views/PlaylistQueueCollectionViewCell.h"
#include "playlists/views/PlaylistsLaunch.h"
#include "preferences/PreferenceKeys.h"

namespace tickora::testing {
namespace {

// Gives the widget's rect in the ancestor's coordinates; mapTo expects the ancestor to be a real
// parent in the widget tree.
QRect rectOf(const QWidget* widget, const QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Records each delegate callback as a short word, so tests can compare the order of calls.
struct RecordingDelegate : MyPlaylistTableViewCellDelegate {
    std::vector<std::string> calls;
    void setlistLinkButtonTouched(PlaylistItemCell&) override { calls.push_back("link"); }
    void setlistWebsiteButtonTouchedWithCell(PlaylistItemCell&) override { calls.push_back("website"); }
    void setlistItemMoreInfoButtonTouched(PlaylistItemCell&) override { calls.push_back("more"); }
    void setlistItemGearButtonTouched(PlaylistItemCell&) override { calls.push_back("gear"); }
    void accessoryButtonTapped(PlaylistItemCell&) override { calls.push_back("accessory"); }
    void myPlaylistTableViewSelectedWithRowIndex(int row) override { calls.push_back("row " + std::to_string(row)); }
};

class PlaylistItemViewsTest : public PlaylistViewsFixture {
  protected:
    // Library select mode is a static setting, so it is switched off again here to keep it from
    // affecting later tests.
    void TearDown() override {
        TKState::setIsInLibrarySelectMode(false);
        PlaylistViewsFixture::TearDown();
    }
    // A cell configured in the playlist table's order.
    MyPlaylistTableViewCell* cellFor(const SetlistSong::Ptr& item, QWidget* parent, const std::string& number,
                                     bool loaded = false) {
        // The cell is parented to the caller's widget, which therefore deletes it.
        auto* cell = new MyPlaylistTableViewCell;
        cell->setParent(parent);
        cell->setDelegate(&delegate);
        cell->setPlaylistItemFontSize(16);
        cell->showBlankState();
        cell->setPlaylistItemNumber(number);
        cell->configureBasicsWithSetlistSong(item);
        const auto preset = item->preset();
        // Website-link presets show buttons only, links to other playlists show the link layout,
        // and every other row gets the regular layout and the loaded flag.
        if (preset->isWebsiteLink())
            cell->displayButtonsOnlyWithSetlistSong(item);
        else if (item->isLinkToAnotherSetlist())
            cell->displayLinkToOtherSetlistWithSetlistSong(item);
        else {
            cell->configureForRegularItemWithSetlistSong(item, true, true, false);
            cell->setItemIsLoaded(loaded);
        }
        return cell;
    }
    RecordingDelegate delegate;
};

TEST_F(PlaylistItemViewsTest, EveryKindOfRowDrawsWithTheNameClearOfTheButtons) {
    QWidget gallery;
    // Room for ten rows of 64 pixels at 520 wide; nine cells are added.
    gallery.resize(520, 10 * 64);
    auto* column = new QVBoxLayout(&gallery);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A long name together with a website URL and a cue sound gives a row with its more-info
    // button, where the name has to fit beside the buttons.
    auto longName = item(gig, "A rather long song name that would run under the buttons of the row");
    longName->preset()->updateExtraInfoWebsiteURLto("https://example.org");
    longName->preset()->updateCueSoundIndexTo(2);
    auto timer = item(gig, "Timed");
    // A 90-second timer replaces repeats and should read "1:30"; four taps before playback should
    // read "4x" in the tempo label.
    timer->setOverrideRepeatsEnabledValue(false);
    timer->setOverrideTimerEnabledValue(true);
    timer->setOverrideTimerValue(90);
    timer->preset()->setTapsBeforePlaybackStartsValue(4);
    timer->preset()->setSongKey("Eb");
    std::vector<MyPlaylistTableViewCell*> cells = {
        cellFor(header(gig, "Verse"), &gallery, "1. "),
        cellFor(longName, &gallery, "2. ", true),
        cellFor(timer, &gallery, "3. "),
        cellFor(marker(gig, SetlistSong::kRepeatStartMarker, 0), &gallery, "4. "),
        cellFor(marker(gig, SetlistSong::kRepeatEndMarker, 3), &gallery, "5. "),
        cellFor(item(gig, "1.,2.\u2500\u2500\u2510", SetlistSong::kAlternateEnding, 3, false), &gallery, "6. "),
        cellFor(item(gig, "\u2949Rehearsal"), &gallery, "7. "),
        cellFor(item(gig, "\u27FFBand website"), &gallery, "8. "),
    };
    // A cell with no item, in its empty-playlist state.
    auto* empty = new MyPlaylistTableViewCell;
    empty->setParent(&gallery);
    empty->showBlankState();
    empty->showEmptyPlaylistState();
    cells.push_back(empty);
    for (auto* cell : cells) {
        cell->setFixedHeight(64);
        column->addWidget(cell);
    }
    gallery.show();
    settleMain();

    for (auto* cell : cells) {
        // Cells whose name label is hidden are skipped.
        if (!cell->itemName()->isVisible()) continue;
        const QRect name = rectOf(cell->itemName(), cell);
        for (Button* button : {cell->gearButton(), cell->moreInfoButton()}) {
            if (button->isVisible()) {
                EXPECT_FALSE(name.intersects(rectOf(button, cell))) << cell->model().presetName();
            }
        }
        EXPECT_TRUE(cell->rect().contains(name)) << cell->model().presetName();
    }
    // A regular item with the default count reads "1 Rep".
    EXPECT_EQ(cells[1]->repeats()->text(), "1 Rep");
    EXPECT_TRUE(cells[1]->moreInfoButton()->isVisible());
    EXPECT_EQ(cells[2]->repeats()->text(), "1:30");
    EXPECT_EQ(cells[2]->lengthInfo()->text(), "4/4 ");
    EXPECT_EQ(cells[2]->tempo()->text(), "4x");
    // A repeat-end marker with 3 repeats is named ":|| x3".
    EXPECT_EQ(cells[4]->model().look().nameText, ":|| x3");
    EXPECT_FALSE(cells[0]->gearButton()->isVisible());
    EXPECT_TRUE(cells[6]->loadPlaylistButton()->isVisible());
    EXPECT_EQ(cells[6]->showButtonsOnlyLabel()->text(), "Rehearsal");
    EXPECT_TRUE(cells[7]->loadLinkButton()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(&gallery, uitest::screenshotPath("playlists_item_cells.png")));
}

// Button taps and highlighting reach the delegate; highlighting reports the row number set on the
// cell, here 4.
TEST_F(PlaylistItemViewsTest, TheCellsButtonsReachTheDelegateAndEditingHidesTheMarks) {
    QWidget host;
    host.resize(500, 64);
    auto song = item(gig, "Song");
    song->preset()->updateExtraInfoWebsiteURLto("https://example.org");
    auto* cell = cellFor(song, &host, "1. ");
    cell->setRowNumber(4);
    cell->setGeometry(host.rect());
    host.show();
    settleMain();
    cell->gearButton()->click();
    cell->moreInfoButton()->click();
    cell->setHighlighted(true);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"gear", "more", "row 4"}));

    // Editing mode hides the gear, the more-info button and the auto-advance label.
    cell->setEditing(true, true, true);
    EXPECT_FALSE(cell->gearButton()->isVisible());
    EXPECT_FALSE(cell->moreInfoButton()->isVisible());
    EXPECT_FALSE(cell->autoAdvanceLabel()->isVisible());

    // A website row ignores its button while the library selects.
    delegate.calls.clear();
    auto* web = cellFor(item(gig, "\u27FFSite"), &host, "2. ");
    // In library select mode the link tap records nothing; once select mode is off, the same tap
    // reports "website".
    TKState::setIsInLibrarySelectMode(true);
    web->loadLinkButtonTouched();
    TKState::setIsInLibrarySelectMode(false);
    web->loadLinkButton()->click();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"website"}));
}

// installPlaylistServices fills the library's factories: the row cell, the item adder, the
// text-size popover, the new-playlist menu and the quick-access cell.
TEST_F(PlaylistItemViewsTest, StartUpGivesTheLibraryTheCellsAndPages) {
    installPlaylistServices();
    std::unique_ptr<PlaylistItemCell> cell(LibraryCellServices::makeCell());
    EXPECT_TRUE(dynamic_cast<MyPlaylistTableViewCell*>(cell.get()));
    const auto library = LibraryScreenServices::current();
    ASSERT_TRUE(library->makePlaylistItemAdder);
    ASSERT_TRUE(library->makePlaylistFontSizePopover);
    ASSERT_TRUE(library->newPlaylistMenu);
    EXPECT_TRUE(LibraryCellServices::current()->makeQuickAccessCell);
    std::vector<double> sizes;
    // The starting size of 22 isn't reported; only the later move to 25 is.
    auto popover = library->makePlaylistFontSizePopover(22, [&](double s) { sizes.push_back(s); });
    auto* font = dynamic_cast<PlaylistFontSizeViewController*>(popover.get());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->slider()->value(), 22);
    font->slider()->setValue(25);
    EXPECT_EQ(sizes, (std::vector<double>{25}));
}

// ---------------------------------------------------------------- the adder page

class PlaylistItemAdderViewTest : public PlaylistViewsFixture {
  protected:
    // Builds the adder through its interface, with each callback recording a line of text, and
    // shows it at 400 × 650. insertNestedTuplet is passed unset.
    void open(const std::string& kind = "Bar") {
        PlaylistItemAdderCallbacks c;
        c.dismiss = [this] { calls.push_back("dismiss"); };
        // Recorded as "bar <name> <top>/<bottom> x<repeats>".
        c.insertItem = [this](const std::string& n, std::int64_t t, std::int64_t b, std::int64_t r) {
            calls.push_back("bar " + n + " " + std::to_string(t) + "/" + std::to_string(b) + " x" + std::to_string(r));
        };
        c.insertSectionHeader = [this](const std::string& n) { calls.push_back("section " + n); };
        c.insertRepeatMarker = [this](std::int64_t r) { calls.push_back("repeat " + std::to_string(r)); };
        c.insertAltEnding = [this](std::int64_t e, const std::string& n) {
            calls.push_back("ending " + std::to_string(e) + " " + n);
        };
        controller = PlaylistItemAdderViewInterface().makePlaylistItemAdderViewWithDismiss(
            c.dismiss, c.insertItem, c.insertSectionHeader, c.insertNestedTuplet, c.insertRepeatMarker,
            c.insertAltEnding, false, true, kind);
        show(controller, QSize(400, 650));
        page = dynamic_cast<PlaylistItemAdderView*>(controller->rootView());
        ASSERT_TRUE(page);
    }
    // Hidden widgets are skipped; a visible one must lie wholly inside the window.
    void expectInside(QWidget* widget, const char* what) {
        if (!widget->isVisible()) return;
        EXPECT_TRUE(window->rect().contains(rectOf(widget, window.get()))) << what;
    }
    std::shared_ptr<HostingController> controller;
    PlaylistItemAdderView* page = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PlaylistItemAdderViewTest, SingleEntryShowsTheBarRowsAndAddsThenCloses) {
    // With this preference on, the time signature is added to the name and the toggle reads ON.
    UserDefaults::standardUserDefaults().setBool(true, kDefault_PlaylistItemAdderAppendTimeSig);
    open("Bar");
    auto& vm = page->vm();
    EXPECT_EQ(vm.entryType(), PlaylistItemAdderState::EntryType::bar) << "the kind named opens when shown";
    EXPECT_TRUE(page->timeSigRow()->isVisible());
    EXPECT_TRUE(page->repeatBlock()->isVisible());
    EXPECT_FALSE(page->tupletRow()->isVisible());
    EXPECT_FALSE(page->pendingList()->isVisible());
    EXPECT_EQ(page->appendTimeSigButton()->text(), "Name + Time Sig:ON");
    EXPECT_EQ(page->recentSigButtons().size(), 9u);
    for (QWidget* w : {static_cast<QWidget*>(page->cancelButton()), static_cast<QWidget*>(page->entryModeControl()),
                       page->entryTypePicker(), static_cast<QWidget*>(page->nameField()), page->timeSigRow(),
                       static_cast<QWidget*>(page->previewLine()), static_cast<QWidget*>(page->addButton())})
        expectInside(w, w->objectName().toStdString().c_str());
    EXPECT_FALSE(rectOf(page->nameField(), page).intersects(rectOf(page->timeSigRow(), page)));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_item_adder_single.png")));

    // The full picker opens beside the wheels and closes again.
    page->timeSigPopoverButton()->click();
    settleMain();
    EXPECT_TRUE(page->showingTimeSigPicker());
    ASSERT_TRUE(page->timeSigPopover());
    page->timeSigPopoverButton()->click();
    settleMain();
    EXPECT_FALSE(page->showingTimeSigPicker());
    EXPECT_FALSE(page->timeSigPopover());

    page->recentSigButtons()[7]->click();  // 7/8
    vm.itemName = "Intro";
    settleMain();
    // The name gets the chosen signature appended, giving "Intro, 7/8".
    EXPECT_TRUE(page->previewLine()->text().contains("Intro, 7/8"));
    page->addButton()->click();
    settleMain();
    // In single entry one add inserts the item and then dismisses the page.
    EXPECT_EQ(calls, (std::vector<std::string>{"bar Intro, 7/8 7/8 x1", "dismiss"}));
}

TEST_F(PlaylistItemAdderViewTest, MultipleEntryCollectsIntoThePendingList) {
    open("Section Header");
    auto& vm = page->vm();
    // Both the segmented control and the model are switched to multiple entry.
    page->entryModeControl()->setSelectedSegmentIndex(1);
    vm.multipleEntrySelection = PlaylistItemAdderViewModel::MultipleEntry::multiple;
    vm.showMultipleEntryHUD = true;
    settleMain();
    auto* pending = page->pendingList();
    EXPECT_TRUE(pending->isVisible());
    // The row with Add All stays hidden while the pending list is empty.
    EXPECT_FALSE(pending->buttonRow()->isVisible()) << "no Add All while nothing waits";
    EXPECT_GE(pending->list()->height(), PendingPlaylistItemsList::kMinimumListHeight);

    vm.itemName = "Verse";
    vm.addItem();
    vm.setEntryType(PlaylistItemAdderState::EntryType::repeatEnd);
    vm.addItem();
    vm.setEntryType(PlaylistItemAdderState::EntryType::repeatStart);
    vm.addItem();
    settleMain();
    ASSERT_EQ(pending->list()->count(), 3);
    EXPECT_TRUE(pending->buttonRow()->isVisible());
    // In multiple entry, adds only collect into the pending list; no insert callback runs.
    EXPECT_TRUE(calls.empty());
    expectInside(pending->addAllButton(), "Add All To Playlist");
    EXPECT_TRUE(vm.showMultipleEntryHUD());
    // Advancing the main queue just over a second hides the notice.
    mainQueue->advance(1.01);
    settleMain();
    EXPECT_FALSE(vm.showMultipleEntryHUD()) << "the notice hides itself after a second";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_item_adder_multiple.png")));

    // The last row moved to the top goes in first.
    pending->moveRows({2}, 0);
    settleMain();
    pending->addAllButton()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"repeat 0", "section Verse", "repeat 2", "dismiss"}));
}

TEST_F(PlaylistItemAdderViewTest, DeletingTheLastPendingRowHidesAddAll) {
    open("Repeat Start");
    auto& vm = page->vm();
    vm.multipleEntrySelection = PlaylistItemAdderViewModel::MultipleEntry::multiple;
    vm.addItem();
    settleMain();
    auto* pending = page->pendingList();
    EXPECT_TRUE(pending->buttonRow()->isVisible());
    pending->setEditing(true);
    // Deleting the only pending row hides Add All and ends editing.
    pending->deleteRows({0});
    settleMain();
    EXPECT_EQ(pending->list()->count(), 0);
    EXPECT_FALSE(pending->buttonRow()->isVisible());
    EXPECT_FALSE(pending->isEditing());
}

TEST_F(PlaylistItemAdderViewTest, TheRowsFollowTheKindAndTheNoticesLastOneSecond) {
    // Alternate endings hide the name field and show six ending buttons; tapping endings 1 and 3
    // gives "1.,3." in the preview.
    open("Alternate Ending");
    auto& vm = page->vm();
    EXPECT_FALSE(page->nameField()->isVisible());
    EXPECT_EQ(page->endingButtons().size(), 6u);
    EXPECT_TRUE(page->endingButtons()[0]->isVisible());
    page->endingButtons()[0]->click();
    page->endingButtons()[2]->click();
    settleMain();
    EXPECT_TRUE(page->previewLine()->text().contains("1.,3."));
    vm.setEntryType(PlaylistItemAdderState::EntryType::nested);
    settleMain();
    EXPECT_TRUE(page->tupletRow()->isVisible());
    EXPECT_FALSE(page->endingRow()->isVisible());
    // The nested kind offers five note rows; choosing row 3 sets the note type to 8.
    ASSERT_EQ(page->notePicker()->numberOfRowsInComponent(0), 5);
    page->notePicker()->selectRow(3, 0, false);
    page->noteWheels().didSelectRow(*page->notePicker(), 3, 0);
    EXPECT_EQ(vm.nestedNoteType(), 8);

    // An empty name is refused with the page's alert.
    vm.addItem();
    settleMain();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Item Name Required");
    ASSERT_TRUE(uitest::tapAlertAction("Ok", window.get()));
    settleMain();
    EXPECT_FALSE(vm.alertItem().has_value());

    vm.setEntryType(PlaylistItemAdderState::EntryType::repeatEnd);
    vm.multipleEntrySelection = PlaylistItemAdderViewModel::MultipleEntry::multiple;
    vm.addItem();
    settleMain();
    EXPECT_TRUE(vm.showItemAddedHUD());
    // A repeat end has no name to show in the notice, which also hides after a second.
    EXPECT_EQ(vm.nameForHUD(), "");
    mainQueue->advance(1.01);
    settleMain();
    EXPECT_FALSE(vm.showItemAddedHUD());
}

// ---------------------------------------------------------------- the strip and the popover

struct Cards : CollectionViewDataSource {
    // One card per count: the last reads "---" / "Tap to Edit" and the others " 1. Gig " / "Tap to
    // Load".
    int count = 1;
    int numberOfItemsInSection(CollectionView&, int) override { return count; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& view, const IndexPath& path) override {
        auto* card = static_cast<PlaylistQueueCollectionViewCell*>(
            view.dequeueReusableCellWithReuseIdentifier(PlaylistQueueCollectionViewCell::kReuseIdentifier, path));
        card->viewWithTag(100)->setText(path.row + 1 == count ? "---" : " 1. Gig ");
        card->viewWithTag(101)->setText(path.row + 1 == count ? "Tap to Edit" : "Tap to Load");
        return card;
    }
};

struct CardSizes : CollectionViewDelegate {
    std::vector<int> selected;
    // Each card is 10 pixels narrower than the viewport, leaving a gap before the next card.
    QSize sizeForItemAtIndexPath(CollectionView& view, const IndexPath&) override {
        return QSize(view.viewport()->width() - 10, view.viewport()->height());
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override { selected.push_back(path.row); }
};

TEST_F(PlaylistItemViewsTest, TheStripHintsAtSwipingFromTwoCards) {
    Cards cards;
    CardSizes sizes;
    PLAYLIST_QUEUE_TableViewCell cell;
    cell.resize(480, 80);
    cell.show();
    // The index path given here is stored on the collection view, as the check below shows.
    cell.setCollectionViewDataSourceDelegate(&cards, &sizes, IndexPath::indexPathForRow(0, 2));
    settleMain();
    EXPECT_EQ(cell.collectionView()->numberOfItemsInSection(0), 1);
    // With a single card there is nothing to swipe to, so the hint stays hidden.
    EXPECT_TRUE(cell.swipeLabel()->isHidden());
    EXPECT_EQ(cell.collectionView()->indexPath, IndexPath::indexPathForRow(0, 2));

    cards.count = 2;
    cell.setCollectionViewDataSourceDelegate(&cards, &sizes, IndexPath::indexPathForRow(0, 2));
    settleMain();
    EXPECT_FALSE(cell.swipeLabel()->isHidden());
    EXPECT_EQ(cell.swipeLabel()->text(), "\u2190  swipe  \u2192");
    auto* first = cell.collectionView()->cellForItemAtIndexPath(IndexPath::indexPathForRow(0, 0));
    auto* second = cell.collectionView()->cellForItemAtIndexPath(IndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width(), cell.collectionView()->viewport()->width() - 10);
    // QRect::right() is x + width − 1, so the 1 is subtracted to get the 10-pixel gap between the
    // cards.
    EXPECT_EQ(second->x() - first->geometry().right() - 1, 10);
    const QRect hint = rectOf(cell.swipeLabel(), &cell);
    // The hint sits on the bottom edge (bottom() equals height − 1), centred to within 2 pixels.
    EXPECT_EQ(hint.bottom(), cell.height() - 1);
    EXPECT_NEAR(hint.center().x(), cell.width() / 2, 2);
    EXPECT_TRUE(uitest::saveScreenshot(&cell, uitest::screenshotPath("playlists_quick_access_strip.png")));

    // A tap on a card reaches the owner; a drag past a fifth pages on.
    QTest::mouseClick(cell.collectionView()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(sizes.selected, (std::vector<int>{0}));
    // Offsetting by one card plus its gap brings up page 1.
    cell.collectionView()->setContentOffset(QPoint(first->width() + 10, 0), false);
    EXPECT_EQ(cell.collectionView()->currentPage(), 1);

    // Showing the row again stops a strip still moving where it is.
    Animator::setAnimationsEnabled(true);
    cell.collectionView()->setContentOffset(QPoint(0, 0), true);
    EXPECT_TRUE(cell.collectionView()->isDecelerating());
    cell.setCollectionViewDataSourceDelegate(&cards, &sizes, IndexPath::indexPathForRow(0, 2));
    Animator::setAnimationsEnabled(false);
    EXPECT_FALSE(cell.collectionView()->isDecelerating());
    EXPECT_EQ(cell.collectionView()->currentPage(), 1);
}

struct StripOwner : PLAYLIST_QUEUE_TableViewCellDelegate {
    std::vector<std::string> calls;
    void emptyQuickAccessItemTapped() override { calls.push_back("options"); }
    void quickAccessPlaylistExpand() override { calls.push_back("expand"); }
};

TEST_F(PlaylistItemViewsTest, TheStripsTwoTouchesReachItsOwnerWithTheirLogLines) {
    DevLogCapture log;
    StripOwner owner;
    PLAYLIST_QUEUE_TableViewCell cell;
    // The cell creates no buttons itself, so settingsButton starts null.
    EXPECT_FALSE(cell.settingsButton) << "the cell makes no buttons of its own";
    // Without a delegate the touch still writes its log line but calls no one, so "Expand touched"
    // is logged twice and reaches the owner only once.
    cell.expandTouched();
    cell.delegate = &owner;
    cell.expandTouched();
    cell.settingsTouched();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"expand", "options"}));
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Expand touched"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Settings Touched"), 1);
}

class FontSizeRecorder : public PlaylistFontSizeDelegate {
  public:
    std::vector<double> changed;
    int ended = 0;
    void fontSliderChangedToSizeWithSize(double size) override { changed.push_back(size); }
    void fontSliderEndedWithSizeWithSize(double) override { ++ended; }
};

TEST_F(PlaylistItemViewsTest, TheTextSizePopoverReportsMovesOnlyWhileItsDelegateLives) {
    // The recorder is released partway through; the test expects later slider moves to report
    // nothing.
    auto popover = PlaylistFontSizeViewController::instantiateFromStoryboard();
    EXPECT_EQ(PlaylistFontSizeViewController::storyboardName(), "PresetsPlaylistsStoryboard");
    auto recorder = std::make_shared<FontSizeRecorder>();
    popover->initialSliderValue = 20;
    popover->delegate = recorder;
    QWidget* view = popover->view();
    // The popover's view has a fixed size of 250 × 95.
    EXPECT_EQ(view->size(), QSize(250, 95));
    EXPECT_EQ(popover->slider()->value(), 20);
    // Setting the starting value doesn't count as a move.
    EXPECT_TRUE(recorder->changed.empty()) << "the starting value is no movement";
    view->show();
    settleMain();
    EXPECT_TRUE(view->rect().contains(rectOf(popover->slider(), view)));
    EXPECT_TRUE(uitest::saveScreenshot(view, uitest::screenshotPath("playlists_text_size_popover.png")));
    popover->slider()->setValue(24);
    popover->slider()->setValue(26);
    EXPECT_EQ(recorder->changed, (std::vector<double>{24, 26}));
    // Moving the slider reports changes only; the end callback isn't called.
    EXPECT_EQ(recorder->ended, 0);
    recorder.reset();
    popover->slider()->setValue(30);  // the delegate has gone: nothing happens

    auto unset = PlaylistFontSizeViewController::instantiateFromStoryboard();
    // Without initialSliderValue the slider starts at 0.
    EXPECT_EQ(unset->view() ? unset->slider()->value() : -1, 0);
}

}  // namespace
}  // namespace tickora::testing
