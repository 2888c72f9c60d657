// A playlist item's settings page as a real widget at popover size (420 × 800):
// rows inside the window without overlaps, the rows a section header keeps, the
// switches and segments driving the model, and the commit on leaving.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "PlaylistViewsFixture.h"
#include "platform/ui/NavigationController.h"
#include "playlists/views/EditSetlistSongTableViewController.h"
#include "ui/controls/PushButton.h"

namespace tickora::testing {
namespace {

// Opens an item's settings page in a navigation controller at popover size, looks up its buttons
// by object name, and checks that the layout is tidy.
class PlaylistItemEditorScreenTest : public PlaylistViewsFixture {
  protected:
    std::shared_ptr<EditSetlistSongTableViewController> open(const std::shared_ptr<SetlistSong>& item) {
        auto page = EditSetlistSongTableViewController::instantiateFromStoryboard();
        page->configureWithSetlistSong(item);
        page->setTitle(item->preset()->name());
        show(std::make_shared<NavigationController>(page), QSize(420, 800));
        return page;
    }
    PushButton* button(const std::shared_ptr<EditSetlistSongTableViewController>& page, const char* name) {
        // findChild returns null for an unknown name, so shown() treats a missing button as
        // hidden.
        return page->view()->findChild<PushButton*>(name);
    }
    bool shown(const std::shared_ptr<EditSetlistSongTableViewController>& page, const char* name) {
        auto* b = button(page, name);
        return b && b->isVisibleTo(window.get());
    }
    // Checks every visible button with a width that touches the window: it must lie within the
    // window's width and overlap no other such button. At least five buttons must be checked.
    void expectTidy() {
        std::vector<std::pair<QWidget*, QRect>> seen;
        for (auto* c : window->findChildren<QAbstractButton*>()) {
            if (!c->isVisibleTo(window.get()) || c->width() == 0) continue;
            const QRect r = rectIn(c, window.get());
            // Buttons scrolled entirely outside the window are left out of both checks.
            if (!r.intersects(window->rect())) continue;
            EXPECT_GE(r.left(), 0) << c->objectName().toStdString();
            EXPECT_LE(r.right(), window->width()) << c->objectName().toStdString();
            seen.emplace_back(c, r);
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                // A button nested in another naturally lies inside it, so such pairs aren't
                // counted as overlaps.
                if (seen[i].first->isAncestorOf(seen[j].first) || seen[j].first->isAncestorOf(seen[i].first))
                    continue;
                EXPECT_FALSE(seen[i].second.intersects(seen[j].second))
                    << seen[i].first->objectName().toStdString() << " / "
                    << seen[j].first->objectName().toStdString();
            }
        EXPECT_GT(seen.size(), 4u);
    }
};

TEST_F(PlaylistItemEditorScreenTest, AnItemShowsItsSettingsAndCommitsOnLeaving) {
    auto song = item(gig, "Song", SetlistSong::kRegularItem, 12);
    // Continue playing is turned on so the item shows its action-when-reached button.
    gig->setAutoAdvanceContinuePlayingValue(true);
    auto page = open(song);
    EXPECT_EQ(button(page, "tempoButton")->title(), "120 BPM");
    EXPECT_EQ(button(page, "repeatButton")->title(), "12    Reps");
    EXPECT_EQ(button(page, "actionWhenReachedButton")->title(), "PLAY When Reached");
    EXPECT_EQ(button(page, "cueTextButton")->title(), "Song");
    EXPECT_TRUE(shown(page, "actionWhenReachedButton"));
    EXPECT_FALSE(shown(page, "tapTempoTapsButton"));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_edit_item.png")));
    expectTidy();

    button(page, "actionWhenReachedButton")->click();
    EXPECT_EQ(button(page, "actionWhenReachedButton")->title(), "STOP When Reached");
    // The test expects an entered 0 for the tempo to be stored as 30 once the page is left.
    page->model().numberPickerFinishedWithNumber(0, PlaylistItemEditorModel::kTempoTag);
    // Leaving the page commits the edits to both the playlist item and its preset.
    page->viewWillDisappear(false);
    EXPECT_EQ(song->overrideTempoValue(), 30);
    EXPECT_EQ(song->preset()->autoAdvanceActionWhenReached(), 1);
    // Pending main-queue work runs before the check that no unsaved changes remain.
    mainQueue->runPending();
    EXPECT_FALSE(view->hasChanges());
}

TEST_F(PlaylistItemEditorScreenTest, AHeaderKeepsOnlyItsOwnRows) {
    // A section header keeps only rename, notes, website and add file; every item-only button must
    // be hidden.
    auto page = open(header(gig, "Verse"));
    settleMain();
    for (const char* name : {"renameButton", "notesButton", "videoWebsiteButton", "addFileButton"})
        EXPECT_TRUE(shown(page, name)) << name;
    for (const char* name : {"tempoButton", "repeatButton", "timerButton", "cueTextButton", "tagsButton",
                             "standAloneButton", "actionWhenReachedButton", "viewFileButton"})
        EXPECT_FALSE(shown(page, name)) << name;
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_edit_header.png")));
    expectTidy();
}

}  // namespace
}  // namespace tickora::testing
