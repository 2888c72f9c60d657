// The find-and-replace screen as a user meets it: the texts, the live example,
// Done and Cancel, and its picture.
#include "ManageViewsFixture.h"
#include "library/manage/views/FindReplaceTextViewController.h"

namespace tickora::testing {
namespace {

// Counts finish calls. The tests expect Done and Cancel each to reach the delegate exactly once.
struct CountingDelegate : FindReplaceTextViewControllerDelegate {
    void findReplaceTextViewControllerDidFinish() override { ++finished; }
    int finished = 0;
};

class FindReplaceScreenTest : public ManageViewsFixture {
  protected:
    // Delegate and presets are set before show(), so the screen already has them when it first
    // loads and lays out. show() puts the screen in a fresh window as its root.
    std::shared_ptr<FindReplaceTextViewController> open(std::vector<std::shared_ptr<Preset>> presets) {
        auto screen = FindReplaceTextViewController::instantiateFromStoryboard();
        screen->delegate = delegate;
        screen->presetsToModify = std::move(presets);
        show(screen);
        return screen;
    }
    // One delegate serves every screen a test opens, so its count adds up: the second test expects
    // 2 after two screens.
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
};

// Traced example: suffix " (live)" alone turns "Verse 1" into "Verse 1 (live)". Adding find "1"
// and replace "2" gives "Verse 2 (live)". Only the first preset appears in the example.
TEST_F(FindReplaceScreenTest, FieldsFollowTheExampleAndDoneRenames) {
    auto verse = preset("Verse 1");
    auto chorus = preset("Chorus 1");
    auto screen = open({verse, chorus});
    EXPECT_EQ(screen->explanationLabel()->text().toStdString(), "Enter text to find and replace for 2 presets");
    EXPECT_EQ(screen->originalLabel()->text().toStdString(), "Old: Verse 1");
    EXPECT_TRUE(screen->exampleLabel()->text().isEmpty()) << "no example before the first change";
    EXPECT_EQ(screen->view()->window()->focusWidget(), screen->findTextField()) << "the find field takes the keys";

    screen->suffixTextField()->setText(" (live)");
    EXPECT_EQ(screen->exampleLabel()->text().toStdString(), "New: Verse 1 (live)") << "a suffix alone applies";
    screen->findTextField()->setText("1");
    screen->replaceTextField()->setText("2");
    EXPECT_EQ(screen->exampleLabel()->text().toStdString(), "New: Verse 2 (live)");

    // Each field and label, mapped into the view's coordinates, must lie inside the view and
    // overlap none checked before it. Line edits must also be at least 28 tall.
    const QRect bounds = screen->view()->rect();
    std::vector<QRect> frames;
    for (QWidget* w : std::initializer_list<QWidget*>{screen->findTextField(), screen->replaceTextField(),
                                                      screen->prefixTextField(), screen->suffixTextField(),
                                                      screen->explanationLabel(), screen->exampleLabel()}) {
        const QRect frame(w->mapTo(screen->view(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(bounds.contains(frame)) << w->objectName().toStdString();
        if (qobject_cast<QLineEdit*>(w)) {
            EXPECT_GE(w->height(), 28) << w->objectName().toStdString();
        }
        for (const QRect& other : frames) EXPECT_FALSE(frame.intersects(other)) << w->objectName().toStdString();
        frames.push_back(frame);
    }
    EXPECT_TRUE(uitest::saveScreenshot(screen->view(), uitest::screenshotPath("find-replace.png")));

    // Done applies the edit to every preset, so "Chorus 1" becomes "Chorus 2 (live)" as well.
    ASSERT_TRUE(uitest::tapControl(screen->view(), "Done"));
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(verse->name(), "Verse 2 (live)");
    EXPECT_EQ(chorus->name(), "Chorus 2 (live)");
}

TEST_F(FindReplaceScreenTest, CancelChangesNothingAndNoItemsDoesNotFail) {
    auto verse = preset("Verse");
    auto screen = open({verse});
    // A prefix is typed before Cancel, so an unchanged name shows Cancel threw the edit away.
    screen->prefixTextField()->setText("X ");
    ASSERT_TRUE(uitest::tapControl(screen->view(), "Cancel"));
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(verse->name(), "Verse");

    // With no presets the explanation reads "0 not set", and Done with a find text still finishes
    // without a preset to change.
    auto empty = open({});
    EXPECT_EQ(empty->explanationLabel()->text().toStdString(), "Enter text to find and replace for 0 not set");
    empty->findTextField()->setText("a");
    ASSERT_TRUE(uitest::tapControl(empty->view(), "Done"));
    EXPECT_EQ(delegate->finished, 2);
}

}  // namespace
}  // namespace tickora::testing
