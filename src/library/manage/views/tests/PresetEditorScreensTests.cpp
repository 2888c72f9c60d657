// The preset details editor and the linked-copies screen as real widgets at
// popover size (420 × 800): rows inside the window without overlaps, the rows
// that follow the preset, the save on leaving, and the copies list's toggles.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

#include "ManageViewsFixture.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/CustomQuickLookPreviewController.h"
#include "main/state/AppData.h"
#include "library/manage/views/EditPresetTableViewController.h"
#include "library/manage/views/SiblingsViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/controls/PushButton.h"

namespace tickora::testing {
namespace {

namespace fs = std::filesystem;

class PresetEditorScreensTest : public ManageViewsFixture {
  protected:
    // show() opens at 760 × 560. The resize to 420 × 800 and a second settle let the layout follow
    // the popover size before anything is measured.
    void showAtPopoverSize(std::shared_ptr<ViewController> screen) {
        auto navigation = std::make_shared<NavigationController>(std::move(screen));
        show(navigation);
        window->resize(420, 800);
        settleMain();
    }
    static QRect rectIn(const QWidget* w, const QWidget* ancestor) {
        return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
    }
    // Every visible control on screen lies inside the window and overlaps no other.
    void expectTidy(QWidget* root, std::size_t atLeast = 4) {
        // Only buttons and line edits are checked. Hidden or zero-width controls are skipped, and
        // so are those lying wholly outside the window.
        std::vector<QWidget*> controls;
        for (auto* c : root->findChildren<QAbstractButton*>()) controls.push_back(c);
        for (auto* c : root->findChildren<QLineEdit*>()) controls.push_back(c);
        std::vector<std::pair<QWidget*, QRect>> shown;
        const QRect bounds = window->rect();
        for (QWidget* c : controls) {
            if (!c->isVisibleTo(window.get()) || c->width() == 0) continue;
            const QRect r = rectIn(c, window.get());
            if (!r.intersects(bounds)) continue;  // scrolled out of sight
            // Only a one-pixel strip at the control's top edge is tested, with y clamped to 0. A
            // control cut off vertically by scrolling passes, but one sticking out left or right
            // fails.
            EXPECT_TRUE(bounds.contains(QRect(r.x(), std::max(r.y(), 0), r.width(), 1)))
                << c->objectName().toStdString() << " leaves the window sideways";
            shown.emplace_back(c, r);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // A control nested in another always lies within it, so such pairs are not counted
                // as overlaps.
                if (shown[i].first->isAncestorOf(shown[j].first) ||
                    shown[j].first->isAncestorOf(shown[i].first))
                    continue;
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << shown[i].first->objectName().toStdString() << " overlaps "
                    << shown[j].first->objectName().toStdString();
            }
        // Requiring a minimum count stops a screen that shows nothing from passing without any
        // check.
        EXPECT_GE(shown.size(), atLeast);
    }
    PushButton* button(QWidget* root, const char* name) { return root->findChild<PushButton*>(name); }
};

// Tempo 120 shows "120 BPM" with "Min 110" and "Max 130". One playlist copy gives "1 linked copies
// in Playlists". An existing preset hides its name field, since it is renamed through its row.
TEST_F(PresetEditorScreensTest, DetailsEditorShowsThePresetsRowsAndSavesOnLeaving) {
    auto master = preset("Groove");
    master->setTempoValue(120);
    master->updateExtraInfoWebsiteURLto(std::string("https://example.com/groove"));
    preset("Groove");
    SetlistSong::createNewSetlistSongFor(playlist("Gig"), master, -1);
    auto screen = EditPresetTableViewController::instantiateFromStoryboard();
    screen->configureWithPreset(master);
    screen->setTitle("Groove");
    showAtPopoverSize(screen);
    QWidget* root = screen->view();
    EXPECT_EQ(button(root, "tempoButton")->title(), "120 BPM");
    EXPECT_EQ(button(root, "minBPMButton")->title(), "Min 110");
    EXPECT_EQ(button(root, "maxBPMButton")->title(), "Max 130");
    EXPECT_EQ(button(root, "videoWebsiteButton")->title(), "Edit URL");
    EXPECT_EQ(root->findChild<QLabel*>("setlistSongLabel")->text().toStdString(),
              "1 linked copies in Playlists");
    EXPECT_EQ(button(root, "tagButton")->title(), "Click here to change labels");
    EXPECT_FALSE(root->findChild<QLineEdit*>("nameField")->isVisibleTo(root))
        << "existing presets rename by the row";
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_manage_edit_preset.png")));
    expectTidy(window.get());

    // The picker gets 2500, and the save on leaving stores 2000 as the tempo, while the minimum
    // stays 110.
    screen->model().numberPickerFinishedWithNumber(2500);
    screen->viewWillDisappear(false);
    EXPECT_EQ(master->tempoValue(), 2000);
    EXPECT_EQ(master->currentPresetPreferredMinTempoValue(), 110);
}

// The details page of a preset deleted in the library while a screen was open
// above it (the labels) closes as it comes back into view, where it read the
// deleted preset's labels and stopped the program; its leaving saves nothing.
TEST_F(PresetEditorScreensTest, ThePageOfAPresetDeletedWhileCoveredClosesWhenUncovered) {
    auto doomed = preset("Doomed");
    auto library = std::make_shared<ViewController>();
    showAtPopoverSize(library);
    auto* navigation = library->navigationController();
    ASSERT_NE(navigation, nullptr);
    auto screen = EditPresetTableViewController::instantiateFromStoryboard();
    screen->configureWithPreset(doomed);
    // The editor is pushed above the library, with another screen on top, so it is covered when
    // its preset is deleted.
    navigation->pushViewController(screen, false);
    navigation->pushViewController(std::make_shared<ViewController>(), false);
    settleMain();

    // The preset is deleted and saved while covered. Popping uncovers the editor, which must close
    // itself so that the library is on top and no unsaved change is left.
    view->deleteObject(doomed);
    view->save();
    navigation->popViewControllerAnimated(false);
    settleMain();
    EXPECT_EQ(navigation->viewControllers().back(), library) << "the page of a deleted preset stays open";
    EXPECT_FALSE(view->hasChanges());
}

// Groove has two copies in Gig and one in Band, and the screen opens on the first Gig copy.
TEST_F(PresetEditorScreensTest, CopiesListTogglesAndSaves) {
    auto master = preset("Groove");
    auto gig = playlist("Gig");
    auto first = SetlistSong::createNewSetlistSongFor(gig, master, -1);
    auto second = SetlistSong::createNewSetlistSongFor(gig, master, -1);
    SetlistSong::createNewSetlistSongFor(playlist("Band"), master, -1);
    auto screen = SiblingsViewController::instantiateFromStoryboard(first->preset());
    showAtPopoverSize(screen);
    TableView* table = screen->tableView();
    // Band comes first as section 0. The Gig section has one row, because the copy being shown is
    // not listed.
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(screen->titleForHeaderInSection(*table, 0), "Band");
    EXPECT_EQ(table->numberOfRowsInSection(1), 1) << "the copy shown is not listed";
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("library_manage_siblings.png")));
    expectTidy(window.get(), 1);
    EXPECT_EQ(uitest::labelText(screen->view(), "nameForSuppliedPreset"), "Groove");

    // Toggling the remaining Gig copy makes it stand-alone. After the main queue runs, nothing is
    // left unsaved, so the toggle has saved.
    screen->didSelectRowAtIndexPath(*table, IndexPath{1, 0});
    EXPECT_TRUE(second->preset()->isStandAlonePresetValue());
    mainQueue->runPending();
    EXPECT_FALSE(view->hasChanges());

    // A preset with no copies hides the copies label, and its button reads "Master".
    auto lonely = SiblingsViewController::instantiateFromStoryboard(preset("Lonely"));
    showAtPopoverSize(lonely);
    EXPECT_FALSE(lonely->view()->findChild<QLabel*>("otherPlayistItemsLabel")->isVisibleTo(lonely->view()));
    auto* check = lonely->view()->findChild<QPushButton*>("checkForSuppliedPreset");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->text().toStdString(), "Master");
}

TEST_F(PresetEditorScreensTest, TheAttachmentRowFollowsThePresetsFileAndSharesItThroughTheClipboard) {
    auto groove = preset("Groove");
    auto ballad = preset("Ballad");
    // A small file starting with a PDF header is stored under the name "Groove". The preset keeps
    // the stored name and not the source path.
    const fs::path source = dir->path() / "Chart.pdf";
    std::ofstream(source) << "%PDF-1.4";
    const auto stored = FilePicker::saveToAppropriatePlace(source, "Groove");
    ASSERT_TRUE(stored.ok());
    groove->setLinkedDoc(*stored);

    auto screen = EditPresetTableViewController::instantiateFromStoryboard();
    screen->configureWithPreset(groove);
    showAtPopoverSize(screen);
    QWidget* root = screen->view();
    auto shown = [&](const char* name) { return button(root, name)->isVisibleTo(root); };
    // With a file attached, Add is hidden, while View, Remove and Copy are shown.
    EXPECT_FALSE(shown("addFileButton"));
    EXPECT_TRUE(shown("viewFileButton"));
    EXPECT_TRUE(shown("removeFileButton"));
    EXPECT_TRUE(shown("shouldCopyFileButton"));
    EXPECT_EQ(button(root, "shouldCopyFileButton")->title(), "Copy");
    expectTidy(window.get());
    QWidget* row = button(root, "viewFileButton");
    while (row && !dynamic_cast<TableViewCell*>(row)) row = row->parentWidget();
    ASSERT_TRUE(row);
    EXPECT_TRUE(uitest::saveScreenshot(row, uitest::screenshotPath("library_manage_attachment_row.png")));

    // View shows the file full screen over the editor; Escape closes it.
    ASSERT_TRUE(uitest::tap(button(root, "viewFileButton")));
    settleMain();
    auto preview = std::dynamic_pointer_cast<CustomQuickLookPreviewController>(uitest::topPresented(window.get()));
    ASSERT_NE(preview, nullptr);
    // The preview shows the path resolved from the stored name. After Escape, the main queue is
    // advanced before checking that nothing is presented any more.
    EXPECT_EQ(preview->shownFile(), *FilePicker::getURLForFilename(*stored));
    uitest::pressEscape(window.get());
    settleMain();
    mainQueue->advance(1);
    EXPECT_EQ(uitest::topPresented(window.get()), nullptr);

    // Copy puts the preset on the clipboard, so another preset can take its file.
    ASSERT_TRUE(uitest::tap(button(root, "shouldCopyFileButton")));
    settleMain();
    // Copy asks for confirmation with OK, then the clipboard preset carries the same stored file
    // name.
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
    settleMain();
    ASSERT_TRUE(AppData::data().clipboardPreset());
    EXPECT_EQ(AppData::data().clipboardPreset()->linkedDoc(), *stored);

    auto other = EditPresetTableViewController::instantiateFromStoryboard();
    other->configureWithPreset(ballad);
    showAtPopoverSize(other);
    QWidget* otherRoot = other->view();
    EXPECT_TRUE(button(otherRoot, "addFileButton")->isVisibleTo(otherRoot));
    EXPECT_FALSE(button(otherRoot, "viewFileButton")->isVisibleTo(otherRoot));
    // The ballad has no file, so Add is offered. Its menu item takes the file named by the
    // clipboard preset, after which Remove appears.
    ASSERT_TRUE(uitest::tap(button(otherRoot, "addFileButton")));
    ASSERT_TRUE(uitest::chooseMenuItem("Use File From Copied Preset"));
    settleMain();
    EXPECT_EQ(ballad->linkedDoc(), *stored);
    EXPECT_TRUE(button(otherRoot, "removeFileButton")->isVisibleTo(otherRoot));

    // Removing it from the ballad keeps the file, which the groove still names.
    ASSERT_TRUE(uitest::tap(button(otherRoot, "removeFileButton")));
    settleMain();
    // Removing after confirmation clears only the ballad's link. The stored file still resolves,
    // because Groove still names it.
    ASSERT_TRUE(uitest::tapAlertAction("Remove", window.get()));
    settleMain();
    EXPECT_EQ(ballad->linkedDoc(), "");
    EXPECT_TRUE(button(otherRoot, "addFileButton")->isVisibleTo(otherRoot));
    EXPECT_TRUE(FilePicker::getURLForFilename(*stored).ok());
}

}  // namespace
}  // namespace tickora::testing
