// The rhythm line editor on screen at 1280 x 800: the display, the control
// row and the input area inside the window and apart, the sound buttons apart;
// a tap on a sound button entering it on the line; the accent palette shown on
// the accent line with its glyphs and the highlighted note's selections; the
// keyboard with a scale and its picker, the konnakol syllables and chains, and
// the sound pickers pushed on the editor's stack.
#include <QApplication>
#include <QKeyEvent>

#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "preferences/Prefs.h"
#include "rhythm/lines/views/AccentEditViewController.h"
#include "rhythm/lines/views/KeyboardButton.h"
#include "rhythm/lines/views/KeyboardViewController.h"
#include "rhythm/lines/views/KonnakolViewController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/lines/views/SavedRhythmsViewController.h"
#include "rhythm/lines/views/ScalePickerViewController.h"
#include "rhythm/lines/views/SwapStickingsTableViewController.h"
#include "rhythm/tools/views/CirclePushButton.h"
#include "rhythm/tools/views/PullStickingLettersViewController.h"
#include "rhythm/tools/views/RhythmPaletteViewController.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "ui/controls/SegmentedStackView.h"
#include "ui/controls/TwoOptionPushButton.h"

namespace tickora {
namespace entry_view_tests {

// Returns the widget's rectangle in outer's coordinates, keeping the widget's size and moving only
// its top-left corner.
QRect frameIn(QWidget* widget, QWidget* outer) {
    // Through the screen: the letter mover lies over the editor, not inside it.
    return QRect(outer->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
}

// Builds a fresh store and fresh preferences for every test. The settle and advance calls from the
// base fixture drive layout and the main queue.
class RudimentEntryViewTest : public testing::PanelViewsFixture {
  protected:
    void SetUp() override {
        PanelViewsFixture::SetUp();
        // Resetting both shared singletons stops preferences and saved lines from one test leaking
        // into the next.
        Preferences::resetSharedForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        context = CoreDataManager::sharedManager().viewContext();
    }
    void TearDown() override {
        // The editor, window and context are released and pending work settled before the shared
        // store is reset and the base fixture tears down.
        editor.reset();
        window.reset();
        context.reset();
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        PanelViewsFixture::TearDown();
    }
    Metronome::Ptr line() {
        auto met = Metronome::createEmptyMetronomeinManagedObjectContext(*context);
        met->setTimeSignatureTopValue(4);
        met->setTimeSignatureBottomValue(4);
        met->setRateList(Value(Array{Value(4), Value(3), Value(1)}));
        met->setRateListNoteRates(Value(Array{Value(4), Value(4), Value(8)}));
        met->setCustomRudimentA(Value(Array{Value(2), Value(1), Value(2), Value(1)}));
        met->setCustomAccents(Value(Array{Value(2048 | 4 | 16), Value(0), Value(1), Value(0), Value(0),
                                          Value(0), Value(128), Value(0)}));
        met->setDetachedAccentsValue(0);
        return met;
    }
    // The preferences read the user defaults of this test.
    void eightSoundButtons() {
        // Preferences are reset before writing, so the four-button setting is read from this
        // test's defaults. With it off, the editor shows its eight sound buttons plus the rest
        // button.
        Preferences::resetSharedForTesting();
        Prefs::setIsShowing4SoundButtons(false);
    }
    void show(std::int64_t highlight) {
        met = line();
        RudimentEntryServices services;
        // Delayed work is routed to the main queue, so it runs only when the test advances time.
        services.after = [](double seconds, std::function<void()> task) {
            DispatchQueue::main().asyncAfter(seconds, std::move(task));
        };
        editor = std::make_shared<RudimentEntryViewController>(
            RudimentEntryInputs{0, "Practice Groove", met, highlight}, services);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        // The editor is the root of a navigation controller so that pickers and tables can be
        // pushed over it.
        window->setRootViewController(std::make_shared<NavigationController>(editor));
        window->makeKeyAndVisible();
        // Settles layout, then runs the first 0.1 s of queued work.
        settle();
        advance(0.1);
    }

    void chooseMode(const std::string& title) {
        // Fails the test if the sound button menu has no item with this title.
        ASSERT_TRUE(editor->model().soundButtonMenu().choose(title));
        settle();
        advance(0.1);
    }

    std::shared_ptr<ManagedObjectContext> context;
    Metronome::Ptr met;
    std::shared_ptr<RudimentEntryViewController> editor;
    std::unique_ptr<Window> window;
};

TEST_F(RudimentEntryViewTest, TheEditorFitsTheWindowWithItsAreasApart) {
    eightSoundButtons();
    show(2);
    QWidget* root = window.get();
    // The 15-character name is cut to its first 10 characters plus "...", and index 0 is shown as
    // Rhythm 1.
    EXPECT_EQ(editor->title(), "Practice G...: Rhythm 1");
    std::vector<std::pair<const char*, QWidget*>> areas = {{"display", editor->rhythmDisplayView()},
                                                           {"controls", editor->controlRow()},
                                                           {"input", editor->inputArea()}};
    for (auto [name, widget] : areas) {
        ASSERT_TRUE(widget->isVisible()) << name;
        EXPECT_TRUE(root->rect().contains(frameIn(widget, root))) << name;
    }
    // No two of the three main areas may overlap, checked pairwise.
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(frameIn(areas[i].second, root).intersects(frameIn(areas[j].second, root)))
                << areas[i].first << " over " << areas[j].first;
    // On a sticking line the nine sound buttons show, each apart and inside.
    EXPECT_EQ(editor->inputArea()->currentWidget(), editor->soundButtonParentView());
    // Nine buttons: button 0, the 150 x 80 one, plus the eight sound buttons.
    for (std::size_t i = 0; i < 9; ++i) {
        QWidget* b = editor->soundButton(i);
        EXPECT_TRUE(b->isVisible()) << i;
        EXPECT_TRUE(root->rect().contains(frameIn(b, root))) << i;
        for (std::size_t j = i + 1; j < 9; ++j)
            EXPECT_FALSE(frameIn(b, root).intersects(frameIn(editor->soundButton(j), root))) << i << " " << j;
    }
    EXPECT_EQ(editor->soundButton(0)->size(), QSize(150, 80));
    EXPECT_EQ(editor->soundButton(2)->title(), "R");
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("rhythm-line-editor.png")));

    // A tap on "R" enters it at the cursor (the end of sticking line 1).
    uitest::tap(editor->soundButton(2));
    settle();
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1, 2}));
}

TEST_F(RudimentEntryViewTest, TheRhythmLineShowsThePaletteAndTheStatus) {
    show(1);
    EXPECT_EQ(editor->model().currentLine(), kRhythmLine);
    EXPECT_EQ(editor->inputArea()->currentWidget()->objectName(), "enterRhythmsParentStackView");
    EXPECT_TRUE(editor->replaceOrInsertButton()->isVisible());
    // On the rhythm line the replace-or-insert control shows and the delete/clear button is
    // hidden.
    EXPECT_FALSE(editor->delClearButton()->isVisible());
    EXPECT_EQ(editor->barPercentageLabel()->text().toStdString(), "1.00 bar\n16x16th left");
    EXPECT_EQ(editor->timeSigButton()->title(), "4/4");
    // The casts give the initializer list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(editor->barPercentageLabel()), static_cast<QWidget*>(editor->timeSigButton()),
          static_cast<QWidget*>(editor->editNoteGroupButton())}) {
        EXPECT_TRUE(window->rect().contains(frameIn(w, window.get())));
    }
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("rhythm-line-editor-rhythm.png")));
}

TEST_F(RudimentEntryViewTest, TheAccentLineShowsThePaletteWithTheHighlightedNotesArticulations) {
    show(0);
    auto palette = editor->accentEditViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), palette->view());
    EXPECT_EQ(palette->accentButton()->elements(), (std::vector<std::string>{">", "Ǎ", "Ǐ"}));
    EXPECT_EQ(palette->diddleButton()->elements(), (std::vector<std::string>{"¤", "¥", "¢", "À"}));
    EXPECT_EQ(palette->flamDragButton()->elements(), (std::vector<std::string>{"è", "é", "ê", "ë"}));
    EXPECT_EQ(palette->tieButton()->elements(), (std::vector<std::string>{"§"}));
    // perform runs the closure on the display's model. After moving the highlight to note 0,
    // updateAccentButtonState reads that note's accent value (2048 | 4 | 16) into the four
    // buttons.
    editor->rhythmDisplayView()->perform([](RhythmDisplayModel& m) { m.highlightNoteNumber(0); });
    editor->model().updateAccentButtonState();
    EXPECT_EQ(palette->accentButton()->selectedIndex(), 1);
    EXPECT_EQ(palette->diddleButton()->selectedIndex(), 1);
    EXPECT_EQ(palette->tieButton()->selectedIndex(), 0);
    // -1 means no flam or drag element is selected for this note.
    EXPECT_EQ(palette->flamDragButton()->selectedIndex(), -1);
    // With detached accents off, the attached view shows and the non-accent button is hidden.
    EXPECT_FALSE(palette->nonAccentButton()->isVisible());
    EXPECT_TRUE(palette->accentsAttachedView()->isVisible());
    for (QWidget* w :
         {static_cast<QWidget*>(palette->accentButton()), static_cast<QWidget*>(palette->tieButton()),
          static_cast<QWidget*>(palette->diddleButton()), static_cast<QWidget*>(palette->flamDragButton())}) {
        EXPECT_TRUE(window->rect().contains(frameIn(w, window.get())));
    }
    EXPECT_TRUE(uitest::saveScreenshot(palette->view(), uitest::screenshotPath("accent-palette.png")));

    // The arrows move the cursor; the flam button cycles the note's grace kinds.
    uitest::tap(palette->rightArrow());
    EXPECT_EQ(editor->rhythmDisplayView()->model().indexOfHighlightedNote(), 1);
    uitest::tap(palette->flamDragButton());
    // Note 1 started with accent 0; one tap on the flam button makes it 128.
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customAccents())[1], 128);

    // Detaching swaps the palette's look.
    editor->model().detachAccentSetTo(true);
    settle();
    EXPECT_TRUE(palette->nonAccentButton()->isVisible());
    EXPECT_FALSE(palette->accentsAttachedView()->isVisible());
}

// ---------------------------------------------------------------- the sound input panels

TEST_F(RudimentEntryViewTest, TheKeyboardMarksAScaleAndItsPickerSlidesIn) {
    show(2);
    chooseMode("Keyboard");
    auto keyboard = editor->keyboardViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), keyboard->view());
    EXPECT_EQ(editor->inputModeButton()->title(), "Keyboard");
    EXPECT_FALSE(editor->soundsEllipsisButton()->isVisible());
    const auto& keys = keyboard->arrayOfKeyboardKeys();
    // Seventy-two keys, each 30 wide, give content 2160 wide.
    ASSERT_EQ(keys.size(), 72u);
    EXPECT_EQ(keyboard->keyboardContent()->width(), 72 * 30);

    // A tap on C4 (audition off) enters it on the line.
    uitest::tap(keys[36]);
    settle();
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()).back(), 2036);
    keyboard->model().setScaleWithKey(11, 2, false);  // B major
    // Key 0 is a C, which is not in B major, so it is greyed out.
    EXPECT_TRUE(keys[0]->isGreyedOut());
    EXPECT_EQ(keys[11]->scaleNumber(), "1");
    // Index 61 is 60 + 1, the second key of the sixth twelve-key block. As C# it is degree 2 of B
    // major.
    EXPECT_EQ(keys[61]->scaleNumber(), "2");  // C# of the top block
    // Black keys sit over the upper half of the white keys, each on its own slot.
    EXPECT_EQ(keys[1]->geometry(), QRect(30, 0, 30, keyboard->keyboardContent()->height() / 2));
    EXPECT_TRUE(keys[2]->geometry().intersects(keys[1]->geometry()));
    EXPECT_FALSE(keys[0]->geometry().intersects(keys[2]->geometry()));

    // Toggling starts a slide, so 0.4 s of queue time is run before the picker is measured.
    keyboard->model().toggleScalePicker();
    advance(0.4);
    auto picker = keyboard->scalePicker();
    picker->setKey(11, 2);
    QWidget* pickerView = picker->view();
    ASSERT_TRUE(pickerView->isVisible());
    EXPECT_EQ(pickerView->width(), 245);
    EXPECT_EQ(picker->currentScaleLabel()->text().toStdString(), "B Major");
    const QRect panel = frameIn(keyboard->view(), window.get());
    // The picker sits inside the keyboard panel but beside the scrolling keys, never over them,
    // and hides the button that opens it.
    EXPECT_TRUE(panel.contains(frameIn(pickerView, window.get())));
    EXPECT_FALSE(
        frameIn(pickerView, window.get()).intersects(frameIn(keyboard->keyboardScrollView(), window.get())));
    EXPECT_TRUE(window->rect().contains(panel));
    EXPECT_FALSE(keyboard->scalePickerButton()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("keyboard-scale-picker.png")));

    // Hiding also slides, so time is advanced again before checking visibility.
    keyboard->model().hideScalePicker();
    advance(0.4);
    EXPECT_FALSE(pickerView->isVisible());
    EXPECT_TRUE(keyboard->scalePickerButton()->isVisible());
}

TEST_F(RudimentEntryViewTest, TheKonnakolPanelShowsSyllablesThenChains) {
    show(2);
    chooseMode("Konnakol");
    auto konnakol = editor->konnakolViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), konnakol->view());
    EXPECT_TRUE(editor->konnakolSelector()->isVisible());
    const auto& buttons = konnakol->singleKonnakolButtons();
    // Thirty-five syllable buttons, each visible, inside the input area and not overlapping any
    // other.
    ASSERT_EQ(buttons.size(), 35u);
    QWidget* root = window.get();
    const QRect area = frameIn(editor->inputArea(), root);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_TRUE(buttons[i]->isVisible()) << i;
        EXPECT_TRUE(area.contains(frameIn(buttons[i], root))) << buttons[i]->title();
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(frameIn(buttons[i], root).intersects(frameIn(buttons[j], root))) << i << " " << j;
    }
    EXPECT_EQ(buttons[0]->title(), "Tha²");
    // A tap on "Ta" enters its sound at the end of sticking line 1.
    uitest::tap(buttons[1]);
    settle();
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()).back(), 9002);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("konnakol-syllables.png")));

    // Selector index 1 swaps the syllable buttons for the chains table and its edit button.
    editor->model().konnakolSoundsOrChainsSelectorChanged(1);
    settle();
    EXPECT_FALSE(konnakol->soundsStackView()->isVisible());
    ASSERT_TRUE(konnakol->tableView()->isVisible());
    EXPECT_TRUE(konnakol->editButton()->isVisible());
    EXPECT_TRUE(area.contains(frameIn(konnakol->tableView(), root)));
    EXPECT_GT(konnakol->tableView()->numberOfSections(), 8);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("konnakol-chains.png")));
}

TEST_F(RudimentEntryViewTest, BothSoundPickersArePushedOnTheEditorsStack) {
    show(2);
    auto* nav = editor->navigationController();
    ASSERT_NE(nav, nullptr);
    // Chosen from sound button 2's own menu. Time is advanced so the push animation finishes
    // before the top of the stack is read.
    editor->model().menuForSoundButton(2).choose("Change Sound");
    settle();
    advance(0.5);
    EXPECT_NE(nav->topViewController().get(), editor.get());
    // After the pop the editor is back on top, so the second picker is pushed from the same
    // starting state.
    editor->popPicker();
    settle();
    advance(0.5);
    EXPECT_EQ(nav->topViewController().get(), editor.get());
    editor->model().soundButtonEllipsisMenu().choose("Change Button Sounds");
    settle();
    advance(0.5);
    EXPECT_NE(nav->topViewController().get(), editor.get());
}

// ---------------------------------------------------------------- layouts

TEST_F(RudimentEntryViewTest, TheTallAndWideLayoutsPlaceTheSoundButtonsAndControls) {
    eightSoundButtons();
    show(2);
    QWidget* root = window.get();
    const auto centre = [root](QWidget* w) { return frameIn(w, root).center(); };
    // Checks that each row's buttons run left to right, the top row sits above the rest button's
    // centre and the bottom row below it.
    const auto rowsRead = [&](std::vector<std::size_t> top, std::vector<std::size_t> bottom) {
        for (std::size_t i = 0; i + 1 < top.size(); ++i)
            EXPECT_LT(centre(editor->soundButton(top[i])).x(), centre(editor->soundButton(top[i + 1])).x());
        for (std::size_t i = 0; i + 1 < bottom.size(); ++i)
            EXPECT_LT(centre(editor->soundButton(bottom[i])).x(),
                      centre(editor->soundButton(bottom[i + 1])).x());
        const int rest = centre(editor->soundButton(0)).y();
        for (auto n : top) EXPECT_LT(centre(editor->soundButton(n)).y(), rest) << n;
        for (auto n : bottom) EXPECT_GT(centre(editor->soundButton(n)).y(), rest) << n;
    };
    const auto apart = [&](const char* name) {
        for (std::size_t i = 0; i < 9; ++i) {
            QWidget* b = editor->soundButton(i);
            // Hidden buttons are skipped, which lets the four-button layout use the same check
            // while buttons 5 to 8 are hidden.
            if (!b->isVisible()) continue;
            EXPECT_TRUE(root->rect().contains(frameIn(b, root))) << name << " " << i;
            for (std::size_t j = i + 1; j < 9; ++j) {
                if (!editor->soundButton(j)->isVisible()) continue;
                EXPECT_FALSE(frameIn(b, root).intersects(frameIn(editor->soundButton(j), root)))
                    << name << " " << i << " " << j;
            }
            // No sound button may overlap the control row in either layout.
            EXPECT_FALSE(frameIn(b, root).intersects(frameIn(editor->controlRow(), root)))
                << name << " " << i;
        }
        EXPECT_TRUE(root->rect().contains(frameIn(editor->controlRow(), root))) << name;
    };

    // Tall (the desktop): the controls under the display, a 150 x 80 rest button.
    EXPECT_FALSE(editor->isWideLayout());
    // Both layouts order the top row 7, 1, 2, 8 and the bottom row 5, 3, 4, 6.
    rowsRead({7, 1, 2, 8}, {5, 3, 4, 6});
    EXPECT_EQ(editor->soundButton(0)->size(), QSize(150, 80));
    EXPECT_LT(frameIn(editor->controlRow(), root).bottom(), frameIn(editor->inputArea(), root).top());
    apart("tall");

    // Wide: the controls in a column to the right, a 100 x 120 rest button.
    editor->wideLayout();
    settle();
    EXPECT_TRUE(editor->isWideLayout());
    rowsRead({7, 1, 2, 8}, {5, 3, 4, 6});
    EXPECT_EQ(editor->soundButton(0)->size(), QSize(100, 120));
    EXPECT_GT(frameIn(editor->controlRow(), root).left(), frameIn(editor->inputArea(), root).right());
    apart("wide");
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("rhythm-line-editor-wide.png")));

    // Four buttons: 1 2 over 3 4, their names above and below.
    editor->tallLayout();
    Prefs::setIsShowing4SoundButtons(true);
    editor->relayoutSoundButtons();
    settle();
    for (std::size_t n : {5, 6, 7, 8}) EXPECT_FALSE(editor->soundButton(n)->isVisible()) << n;
    rowsRead({1, 2}, {3, 4});
    apart("four");
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("rhythm-line-editor-tall-four.png")));
}

TEST_F(RudimentEntryViewTest, AWideRhythmAreaShowsBothPanelsAfterTheLayoutSettles) {
    show(1);
    advance(0.2);
    auto palette = editor->rhythmPaletteViewController();
    auto saved = editor->savedRhythmsViewController();
    // The layout must settle before the width check; over 600 wide, both panels show side by side
    // and the reveal button is hidden.
    ASSERT_GT(editor->enterRhythmsParentStackView()->width(), 600);
    EXPECT_TRUE(palette->view()->isVisible());
    EXPECT_TRUE(saved->view()->isVisible());
    EXPECT_FALSE(palette->revealSavedRhythmsButton()->isVisible());
    EXPECT_FALSE(frameIn(palette->view(), window.get()).intersects(frameIn(saved->view(), window.get())));

    // Narrow, one at a time.
    editor->enterRhythmsParentStackView()->setFixedWidth(500);
    editor->didRotateFromInterfaceOrientation();
    advance(0.2);
    EXPECT_LE(editor->enterRhythmsParentStackView()->width(), 600);
    EXPECT_TRUE(palette->view()->isVisible());
    EXPECT_FALSE(saved->view()->isVisible());
    EXPECT_TRUE(palette->revealSavedRhythmsButton()->isVisible());
}

TEST_F(RudimentEntryViewTest, AddingAGroupPointsTheLongPressTipAtThePalette) {
    show(1);
    advance(0.2);
    // Adding a group on the rhythm line brings up the long-press tip inside the window.
    editor->model().addListEntry(Value(2), 4, false);
    settle();
    ASSERT_NE(editor->tooltip(), nullptr);
    EXPECT_EQ(editor->tooltip()->message(), RudimentEntryModel::kLongPressTipText);
    EXPECT_TRUE(window->rect().contains(frameIn(editor->tooltip(), window.get())));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("rhythm-line-editor-tip.png")));
    // After 21 s of queue time the tip is either gone or hidden.
    advance(21);
    EXPECT_TRUE(editor->tooltip() == nullptr || !editor->tooltip()->isVisible());
}

// ---------------------------------------------------------------- keys

TEST_F(RudimentEntryViewTest, HardwareKeysReachTheEditorWhileShortcutsAreOn) {
    // Shortcuts are enabled before show, while the editor is being built.
    UserDefaults::standardUserDefaults().setBool(true, kDefault_keyboardShortcutsEnabled);
    show(2);
    const auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Keys go to the focused widget, or to the editor's view when nothing has focus, and are
        // settled after each press.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : editor->view();
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &event);
        settle();
    };
    press(Qt::Key_R);
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1, 6}));
    press(Qt::Key_R, Qt::ShiftModifier);
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1, 6, 2, 8}));
    press(Qt::Key_Up);
    EXPECT_EQ(editor->model().currentLine(), kRhythmLine);
    press(Qt::Key_R);
    EXPECT_TRUE(editor->model().replaceMode());
}

TEST_F(RudimentEntryViewTest, WithShortcutsOffTheEditorHasNoKeyCommands) {
    show(2);
    // With the shortcut default unset there are no key commands, the key press is refused and the
    // line is unchanged.
    EXPECT_TRUE(editor->keyCommands().keyCommands().empty());
    EXPECT_FALSE(editor->handleKeyPress(Qt::Key_R, Qt::NoModifier));
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1}));
}

// ---------------------------------------------------------------- swap table and letter mover

TEST_F(RudimentEntryViewTest, TheSwapTableIsPushedFromTheLineMenuAndSwapsTheLetters) {
    // Marking the tip as seen means no tip is shown when the swap table is pushed.
    UserDefaults::standardUserDefaults().setBool(true, SwapStickingsModel::kTipItem);  // the tip seen before
    show(2);
    auto* nav = editor->navigationController();
    ASSERT_TRUE(editor->model().longPressSoundMenu(kStickingLine1).choose("Swap Letters/Sounds"));
    settle();
    advance(0.5);
    auto table = editor->swapStickingsViewController();
    ASSERT_TRUE(table);
    ASSERT_EQ(nav->topViewController(), table);
    EXPECT_EQ(table->title(), "Swap Sounds");
    // The source row offers only the letters on the line (R and L), while the destination row
    // offers all nine.
    EXPECT_EQ(table->sourceLetterStack()->allButtons().size(), 2u);
    EXPECT_EQ(table->destinationLetterStack()->allButtons().size(), 9u);
    // R (source) with L (destination).
    for (auto* b : table->sourceLetterStack()->allButtons())
        if (b->title() == "R") uitest::tap(b);
    for (auto* b : table->destinationLetterStack()->allButtons())
        if (b->title() == "L") uitest::tap(b);
    settle();
    EXPECT_EQ(table->actionSwapButton()->title(), "Swap R with L");
    EXPECT_EQ(table->actionReplaceButton()->title(), "Replace R with L");
    for (QWidget* w :
         {static_cast<QWidget*>(table->sourceCell()), static_cast<QWidget*>(table->destinationCell()),
          static_cast<QWidget*>(table->swapCell())}) {
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(window->rect().contains(frameIn(w, window.get())));
    }
    EXPECT_FALSE(frameIn(table->actionSwapButton(), window.get())
                     .intersects(frameIn(table->actionReplaceButton(), window.get())));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("swap-stickings-table.png")));

    // Swapping pops the table and exchanges the letters throughout, so 2, 1, 2, 1 becomes 1, 2, 1,
    // 2.
    table->swapPressed();
    settle();
    advance(0.5);
    EXPECT_EQ(nav->topViewController().get(), editor.get());
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{1, 2, 1, 2}));
}

TEST_F(RudimentEntryViewTest, TheSwapTableSaysWhoopsForTheSameLetters) {
    UserDefaults::standardUserDefaults().setBool(true, SwapStickingsModel::kTipItem);
    show(2);
    editor->model().longPressSoundMenu(kStickingLine1).choose("Swap Letters/Sounds");
    settle();
    advance(0.5);
    auto table = editor->swapStickingsViewController();
    ASSERT_TRUE(table);
    // Pressing Swap before any letter is tapped brings up the Whoops alert with the same-letters
    // message. Tapping OK dismisses it.
    table->swapPressed();
    settle();
    auto alert = uitest::topAlert(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Whoops!");
    EXPECT_EQ(alert->message().value_or(""), SwapStickingsModel::kSameLetters);
    EXPECT_TRUE(uitest::tapAlertAction("OK", window.get()));
}

TEST_F(RudimentEntryViewTest, TheLetterMoverShowsTheDisplayThroughItsCoverAndMovesLettersLive) {
    show(2);
    ASSERT_TRUE(editor->model().longPressSoundMenu(kStickingLine2).choose("Move Letters From Line 1"));
    settle();
    advance(0.5);
    auto mover = editor->pullStickingLettersViewController();
    ASSERT_TRUE(mover);
    ASSERT_TRUE(mover->view()->isVisible());
    // Three rounded holes: Cancel, Done and the display.
    const auto& holes = mover->holedView()->holes();
    // Each of the three holes has a corner radius of 5. Holes 0 and 1 match the faux Cancel and
    // Done buttons, and hole 2 matches the display's frame.
    ASSERT_EQ(holes.size(), 3u);
    for (const auto& hole : holes) EXPECT_EQ(hole.cornerRadius, 5);
    const QRect display = frameIn(editor->rhythmDisplayView(), mover->view());
    EXPECT_EQ(holes[2].rect.toRect(), display);
    EXPECT_EQ(frameIn(mover->fauxCancelButton(), mover->view()), holes[0].rect.toRect());
    EXPECT_EQ(frameIn(mover->fauxDoneButton(), mover->view()), holes[1].rect.toRect());
    // The letter row sits right under the display, as wide as it, one button per letter.
    const QRect row = frameIn(mover->controlsView(), mover->view());
    // QRect's bottom is inclusive, so a row that starts directly under the display has a top equal
    // to that bottom plus 1.
    EXPECT_EQ(row.top(), display.bottom() + 1);
    EXPECT_EQ(row.left(), display.left());
    EXPECT_EQ(row.width(), display.width());
    auto buttons = mover->availableStickingLetters()->allButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // The letter buttons follow the model's list of used sounds, in the same order.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->title(), mover->model().usedSoundNamesAndTags()[i].label) << i;

    PushButton* letterL = buttons[0]->title() == "L" ? buttons[0] : buttons[1];
    uitest::tap(letterL);
    settle();
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 0, 2, 0}));
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentB()), (EntryList{0, 1, 0, 1}));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("pull-sticking-letters.png")));

    uitest::tap(mover->fauxCancelButton());
    settle();
    advance(0.5);
    EXPECT_FALSE(editor->presentedViewController());
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1}));
    EXPECT_TRUE(RudimentEntryModel::integersFrom(met->customRudimentB()).empty());

    // Done after selecting and deselecting every letter leaves both lines as they were.
    ASSERT_TRUE(editor->model().longPressSoundMenu(kStickingLine2).choose("Move Letters From Line 1"));
    settle();
    // A new mover is created for each presentation, so it is fetched again.
    mover = editor->pullStickingLettersViewController();
    ASSERT_TRUE(mover);
    // Two rounds tap every letter once to select it and once to deselect it, so Done has nothing
    // to move.
    for (int round = 0; round < 2; ++round)
        for (auto* b : mover->availableStickingLetters()->allButtons()) uitest::tap(b);
    uitest::tap(mover->fauxDoneButton());
    settle();
    advance(0.5);
    EXPECT_FALSE(editor->presentedViewController());
    EXPECT_EQ(RudimentEntryModel::integersFrom(met->customRudimentA()), (EntryList{2, 1, 2, 1}));
    EXPECT_TRUE(RudimentEntryModel::integersFrom(met->customRudimentB()).empty());
}

}  // namespace entry_view_tests
}  // namespace tickora
