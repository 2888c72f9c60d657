// The line editor's note-group panels on screen: the saved rhythms with their
// x:y button and the tuplet picker it opens, and the rest editor in its
// 300 × 140 popover size; each with a screenshot and its layout checked.
#include <QKeyEvent>
#include <QScrollArea>

#include "platform/ui/PresentationController.h"
#include "platform/ui/Window.h"
#include "preferences/PreferenceKeys.h"
#include "rhythm/lines/tests/RecordingLinePorts.h"
#include "rhythm/lines/views/CustomNoteGroupViewController.h"
#include "rhythm/lines/views/RhythmRestEditViewController.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"
#include "ui/TKStyledCustomViews/UIViewExtensions.h"

namespace tickora {
namespace {

// Records saved-rhythm and rest-editor callbacks: entries holds addListEntry calls, and reports
// holds note-rest changes with edit always false.
class PanelDelegateRecorder : public SavedRhythmsViewControllerDelegate,
                              public RecordingRhythmRestEditViewControllerDelegate {
  public:
    void savedRhythmTouchedClose() override { ++closes; }
    void addListEntry(const Value& input, std::int64_t length, bool edit) override {
        entries.push_back({input, length, edit});
    }
    // Only the info and the length are kept; the other arguments are dropped.
    void rhythmRestEditViewControllerDidChangeNoteRestInfo(const Value& info, std::int64_t, std::int64_t length,
                                                           const IntList&) override {
        reports.push_back({info, length, false});
    }
    void rhythmRestEditViewControllerDidFinish() override { ++finishes; }
    // Prev, next and disappear are ignored by these tests.
    void rhythmRestEditViewControllerCalledPrevItem() override {}
    void rhythmRestEditViewControllerCalledNextItem() override {}
    void rhythmRestEditViewControllerTappedSave() override { ++saves; }
    void rhythmRestEditViewControllerDidDisappear() override {}

    struct Entry {
        Value input;
        std::int64_t length;
        bool edit;
    };
    std::vector<Entry> entries, reports;
    int closes = 0, finishes = 0, saves = 0;
};

class NoteGroupPanelViewTest : public testing::PanelViewsFixture {};

TEST_F(NoteGroupPanelViewTest, SavedRhythmsShowTwoToARowThenTheXYButtonThatOpensTheTupletPicker) {
    PanelDelegateRecorder recorder;
    auto panel = SavedRhythmsViewController::instantiateFromStoryboard();
    panel->setDelegate(&recorder);
    Window window;
    window.resize(320, 420);
    window.setRootViewController(panel);
    window.makeKeyAndVisible();
    settle();
    EXPECT_FALSE(panel->favouritesEditButton()->isVisible());  // nothing saved yet

    // Three saved rhythms: two of length 4 and a nested array of length 8.
    panel->panelSaveRhythmToFav(Value(4), 4);
    panel->panelSaveRhythmToFav(Value(3), 4);
    panel->panelSaveRhythmToFav(Value(Array{3, Array{1, 0, -1}}), 8);
    // Time is advanced and events settled so the saved buttons are laid out before their geometry
    // is read.
    advance(1.0);
    settle();
    ASSERT_EQ(panel->customButtons().size(), 3u);
    EXPECT_TRUE(panel->favouritesEditButton()->isVisible());
    EXPECT_EQ(panel->customButtons()[2]->tag(), -10'000'002);

    // Rows of two, 60 high; the third alone on its row; the x:y button below them.
    QWidget* root = panel->view();
    const auto& b = panel->customButtons();
    // Maps a widget's rectangle into the panel root, so widgets with different parents can be
    // compared directly.
    auto at = [root](QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(at(b[0]).top(), at(b[1]).top());
    EXPECT_FALSE(at(b[0]).intersects(at(b[1])));
    EXPECT_GT(at(b[2]).top(), at(b[0]).bottom());
    EXPECT_EQ(b[2]->height(), 60);
    EXPECT_LT(at(b[2]).right(), at(panel->customXYbutton()).right());
    EXPECT_GT(at(panel->customXYbutton()).top(), at(b[2]).bottom());
    EXPECT_NE(panel->customXYbutton()->tupletView(), nullptr);
    EXPECT_TRUE(inside(root, panel->customXYbutton()));
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("saved-rhythms.png")));

    // Tapping the second saved button sends its rhythm, 3, to addListEntry.
    ASSERT_TRUE(uitest::tap(b[1]));
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].input, Value(3));

    // The x:y button opens the picker as a popover; closing it reports once.
    ASSERT_TRUE(uitest::tap(panel->customXYbutton()));
    settle();
    auto picker = panel->customTupletPicker();
    ASSERT_TRUE(picker);
    // The picker opens at 180 × 220 showing 5 over 4 with a custom rate of 4 sixteenths, and Done
    // is hidden in this mode.
    EXPECT_EQ(picker->preferredContentSize(), QSize(180, 220));
    EXPECT_EQ(picker->topNumber(), 5);
    EXPECT_EQ(picker->bottomNumber(), 4);
    EXPECT_EQ(picker->customRateButton()->durationAsNumberOf16ths(), 4);
    EXPECT_FALSE(picker->doneButton()->isVisible());
    EXPECT_TRUE(picker->noteTypePicker()->isVisible());
    for (QWidget* part : std::vector<QWidget*>{picker->ratePicker(), picker->numNotesPicker(),
                                               picker->noteTypePicker(), picker->customRateButton()}) {
        EXPECT_TRUE(inside(picker->view(), part)) << part->objectName().toStdString();
    }
    EXPECT_FALSE(picker->ratePicker()->geometry().intersects(picker->numNotesPicker()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(picker->view(), uitest::screenshotPath("custom-tuplet-picker.png")));

    // The rate button draws its glyph in the Rhythms font.
    EXPECT_EQ(picker->customRateButton()->glyphFont().family(), assets::fontFamilyFor("Rhythms"));
    // Row 6 of component 0 gives a rate of 7. Tapping the rate button then sends 7 with length 4,
    // and the model keeps 7 as its last custom rate.
    picker->didSelectRow(*picker->ratePicker(), 6, 0);
    ASSERT_TRUE(uitest::tap(picker->customRateButton()));
    ASSERT_EQ(recorder.entries.size(), 2u);
    EXPECT_EQ(recorder.entries[1].input, Value(7));
    EXPECT_EQ(recorder.entries[1].length, 4);
    EXPECT_EQ(panel->model().lastCustomRate(), 7);
    // The picker is dismissed without animation and events are settled while the window still
    // exists.
    picker->dismiss(false);
    settle();
}

TEST_F(NoteGroupPanelViewTest, TheRestEditorShowsOneButtonPerSubdivisionAndFollowsItsKeysAndMenu) {
    // Keyboard shortcuts are turned on so the s key reaches the editor.
    UserDefaults::standardUserDefaults().setBool(true, kDefault_keyboardShortcutsEnabled);
    PanelDelegateRecorder recorder;
    RhythmRestEditInputs in;
    in.noteRestInfo = Value(4);
    in.noteRateType = 4;
    // A rhythm of 4 at rate 4; with false as the first flag, prev starts disabled and next
    // enabled.
    auto editor = RhythmRestEditViewController::instantiateHasPrev(in, false, true);
    EXPECT_EQ(editor->preferredContentSize(), QSize(300, 140));
    editor->setDelegate(&recorder);
    QWidget* root = editor->view();
    // The editor is shown by hand inside an appearance transition rather than in a window. The
    // appearance callbacks still run and send the opening report.
    root->resize(editor->preferredContentSize());
    editor->beginAppearanceTransition(true, false);
    root->show();
    editor->endAppearanceTransition();
    settle();
    ASSERT_EQ(recorder.reports.size(), 1u);  // the opening report
    ASSERT_EQ(editor->arrayOfCreatedButtons().size(), 4u);
    EXPECT_FALSE(editor->prevButton()->isEnabled());
    EXPECT_TRUE(editor->nextButton()->isEnabled());

    // Tapping the second subdivision dims it to half alpha and reports once more, while the count
    // stays at 4.
    ASSERT_TRUE(uitest::tap(editor->arrayOfCreatedButtons()[1]));
    settle();
    ASSERT_EQ(editor->arrayOfCreatedButtons().size(), 4u);
    EXPECT_DOUBLE_EQ(UIView::alpha(editor->arrayOfCreatedButtons()[1]), 0.5);
    EXPECT_EQ(recorder.reports.size(), 2u);

    // The s key splits the subdivisions, doubling the buttons from 4 to 8.
    QKeyEvent split(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
    QCoreApplication::sendEvent(root, &split);
    settle();
    EXPECT_EQ(editor->arrayOfCreatedButtons().size(), 8u);
    // Escape finishes the editor, and its last report carries Value(4) again.
    editor->handleKey(Qt::Key_Escape, Qt::NoModifier, {});
    EXPECT_EQ(recorder.reports.back().input, Value(4));
    EXPECT_EQ(recorder.finishes, 1);

    // A fresh editor as the line editor shows it, a 300 × 140 popover: the menu
    // as the group allows, the row inside.
    Window window;
    window.resize(600, 400);
    auto host = std::make_shared<ViewController>();
    window.setRootViewController(host);
    window.makeKeyAndVisible();
    auto second = RhythmRestEditViewController::instantiateHasPrev(in, true, true);
    second->setDelegate(&recorder);
    second->setModalPresentationStyle(ModalPresentationStyle::Popover);
    // The popover is anchored to the host view; once presented, the editor takes its preferred 300
    // × 140 size.
    if (auto* popover = second->popoverPresentationController()) popover->setSourceView(host->view());
    host->present(second, false);
    settle();
    QWidget* secondRoot = second->view();
    EXPECT_EQ(secondRoot->size(), QSize(300, 140));
    EXPECT_EQ(second->arrayOfCreatedButtons()[0]->font().family(), assets::fontFamilyFor("Rhythms"));
    // The options menu offers quintuplet interpretation and shows Allow Rests off, and its Save
    // Rhythm action reaches the delegate's save callback.
    const MenuPtr menu = second->optionsMenu();
    EXPECT_EQ(menu->title, "Options");
    ASSERT_TRUE(menu->findAction("Interpret as Quintuplets"));
    EXPECT_EQ(menu->findAction("Allow Rests")->state, MenuAction::State::Off);
    menu->findAction("Save Rhythm")->perform();
    EXPECT_EQ(recorder.saves, 1);
    // Every subdivision button lies inside the popover.
    for (auto* button : second->arrayOfCreatedButtons()) EXPECT_TRUE(inside(secondRoot, button));
    EXPECT_TRUE(inside(secondRoot, second->ellipsisButton()));
    EXPECT_FALSE(second->prevButton()->geometry().intersects(second->ellipsisButton()->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(secondRoot, uitest::screenshotPath("rest-editor.png")));
}

}  // namespace
}  // namespace tickora
