// The line editor's sound input panels on screen at 1280 x 800: the melodic
// keyboard with a scale marked and its picker slid in, and the konnakol panel
// in its syllables and chains views; each inside the input area, its parts apart.
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "rhythm/lines/views/KeyboardButton.h"
#include "rhythm/lines/views/KeyboardViewController.h"
#include "rhythm/lines/views/KonnakolViewController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "rhythm/lines/views/ScalePickerViewController.h"
#include "rhythm/tools/views/CirclePushButton.h"
#include "rhythm/tools/views/tests/PanelViewsFixture.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"

namespace tickora {
namespace sound_input_view_tests {

// Drives the line editor inside a navigation controller in a 1280 x 800 window and checks its
// sound input panels by their frames in window coordinates. SetUp builds a fresh shared store and
// a 4/4 metronome, hands them to the editor, and calls settle and advance before any test starts.
// Each test then switches the input mode or opens a picker through the editor's model, waits
// again, and compares frames and visibility, saving screenshots along the way. frameOf maps a
// widget's origin into an outer widget so that frames from different parents can be compared
// directly.
QRect frameOf(QWidget* widget, QWidget* outer) {
    return QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size());
}

class SoundInputPanelsTest : public testing::PanelViewsFixture {
  protected:
    void SetUp() override {
        PanelViewsFixture::SetUp();
        // Resetting here and again in TearDown gives each test its own store, so one test's
        // metronome cannot show up in the next.
        CoreDataManager::resetSharedManagerForTesting();
        context = CoreDataManager::sharedManager().viewContext();
        auto met = Metronome::createEmptyMetronomeinManagedObjectContext(*context);
        met->setTimeSignatureTopValue(4);
        met->setTimeSignatureBottomValue(4);
        met->setRateList(Value(Array{Value(4), Value(4)}));
        met->setRateListNoteRates(Value(Array{Value(4), Value(4)}));
        met->setCustomRudimentA(Value(Array{Value(2), Value(1)}));
        met->setDetachedAccentsValue(0);
        RudimentEntryServices services;
        // Delayed work that the editor asks for is queued on the main dispatch queue after the
        // given number of seconds.
        services.after = [](double seconds, std::function<void()> task) {
            DispatchQueue::main().asyncAfter(seconds, std::move(task));
        };
        editor =
            std::make_shared<RudimentEntryViewController>(RudimentEntryInputs{0, "Raga", met, 2}, services);
        window = std::make_unique<Window>();
        window->resize(1280, 800);
        window->setRootViewController(std::make_shared<NavigationController>(editor));
        window->makeKeyAndVisible();
        settle();
        advance(0.1);
    }
    void TearDown() override {
        // The test's own references are dropped before the shared manager is reset: the editor
        // first, then the window that shows it, then the context.
        editor.reset();
        window.reset();
        context.reset();
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        PanelViewsFixture::TearDown();
    }
    void chooseMode(const std::string& title) {
        // A failing ASSERT here ends only this helper, not the test, so each caller checks the
        // input area itself before it uses the panel.
        ASSERT_TRUE(editor->model().soundButtonMenu().choose(title));
        settle();
        advance(0.1);
    }
    std::shared_ptr<ManagedObjectContext> context;
    std::shared_ptr<RudimentEntryViewController> editor;
    std::unique_ptr<Window> window;
};

TEST_F(SoundInputPanelsTest, TheKeyboardMarksAScaleAndItsPickerSlidesIn) {
    chooseMode("Keyboard");
    auto keyboard = editor->keyboardViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), keyboard->view());
    EXPECT_EQ(editor->inputModeButton()->title(), "Keyboard");
    EXPECT_FALSE(editor->soundsEllipsisButton()->isVisible());
    const auto& keys = keyboard->arrayOfKeyboardKeys();
    // The 72 keys are six blocks of twelve, each in its own 30-point slot, which gives a content
    // width of 72 * 30 = 2160.
    ASSERT_EQ(keys.size(), 72u);
    EXPECT_EQ(keyboard->keyboardContent()->width(), 72 * 30);

    keyboard->model().setScaleWithKey(11, 2, false);  // B major
    // A key's index mod 12 is its pitch class from C: key 0 (C) is not in B major, key 11 (B) is
    // the first degree, and key 61 (61 mod 12 = 1, C#) is the second.
    EXPECT_TRUE(keys[0]->isGreyedOut());
    EXPECT_EQ(keys[11]->scaleNumber(), "1");
    EXPECT_EQ(keys[61]->scaleNumber(), "2");  // C# of the top block
    // Black keys sit over the upper half of the white keys, each on its own slot.
    EXPECT_EQ(keys[1]->geometry(), QRect(30, 0, 30, keyboard->keyboardContent()->height() / 2));
    // Key 2's full-height frame reaches under key 1's half-height one, yet keys 0 and 2 do not
    // touch, so white keys never share a slot.
    EXPECT_TRUE(keys[2]->geometry().intersects(keys[1]->geometry()));
    EXPECT_FALSE(keys[0]->geometry().intersects(keys[2]->geometry()));

    keyboard->model().toggleScalePicker();
    advance(0.4);
    auto picker = keyboard->scalePicker();
    // The key is set again on the picker itself, to the keyboard's B major, before its label is
    // read.
    picker->setKey(11, 2);
    QWidget* pickerView = picker->view();
    ASSERT_TRUE(pickerView->isVisible());
    EXPECT_EQ(pickerView->width(), 245);
    EXPECT_EQ(picker->currentScaleLabel()->text().toStdString(), "B Major");
    const QRect panel = frameOf(keyboard->view(), window.get());
    // The picker must sit inside the keyboard panel but clear of the scrolling keys, and the panel
    // itself must fit inside the window.
    EXPECT_TRUE(panel.contains(frameOf(pickerView, window.get())));
    EXPECT_FALSE(
        frameOf(pickerView, window.get()).intersects(frameOf(keyboard->keyboardScrollView(), window.get())));
    EXPECT_TRUE(window->rect().contains(panel));
    // The picker button is hidden while the picker shows and comes back after hideScalePicker.
    EXPECT_FALSE(keyboard->scalePickerButton()->isVisible());
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("keyboard-scale-picker.png")));

    keyboard->model().hideScalePicker();
    advance(0.4);
    EXPECT_FALSE(pickerView->isVisible());
    EXPECT_TRUE(keyboard->scalePickerButton()->isVisible());
}

TEST_F(SoundInputPanelsTest, TheKonnakolPanelShowsSyllablesThenChains) {
    chooseMode("Konnakol");
    auto konnakol = editor->konnakolViewController();
    ASSERT_EQ(editor->inputArea()->currentWidget(), konnakol->view());
    EXPECT_TRUE(editor->konnakolSelector()->isVisible());
    const auto& buttons = konnakol->singleKonnakolButtons();
    // The nested loop checks each of the 595 pairs among the 35 buttons once and names the pair in
    // any failure.
    ASSERT_EQ(buttons.size(), 35u);
    QWidget* root = window.get();
    const QRect area = frameOf(editor->inputArea(), root);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_TRUE(buttons[i]->isVisible()) << i;
        EXPECT_TRUE(area.contains(frameOf(buttons[i], root))) << buttons[i]->title();
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(frameOf(buttons[i], root).intersects(frameOf(buttons[j], root))) << i << " " << j;
    }
    EXPECT_EQ(buttons[0]->title(), "Tha²");
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("konnakol-syllables.png")));

    // Index 1 of the sounds-or-chains selector swaps the syllable stack for the chains table and
    // its edit button.
    editor->model().konnakolSoundsOrChainsSelectorChanged(1);
    settle();
    EXPECT_FALSE(konnakol->soundsStackView()->isVisible());
    ASSERT_TRUE(konnakol->tableView()->isVisible());
    EXPECT_TRUE(konnakol->editButton()->isVisible());
    EXPECT_TRUE(area.contains(frameOf(konnakol->tableView(), root)));
    EXPECT_GT(konnakol->tableView()->numberOfSections(), 8);
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("konnakol-chains.png")));
}

TEST_F(SoundInputPanelsTest, BothSoundPickersArePushedOnTheEditorsStack) {
    auto* nav = editor->navigationController();
    ASSERT_NE(nav, nullptr);
    // The results of the choose calls are not asserted, so only the top-of-stack checks catch a
    // picker that was not pushed; popPicker must bring the editor back to the top before the
    // second picker is tried.
    editor->model().menuForSoundButton(2).choose("Change Sound");
    settle();
    advance(0.5);
    EXPECT_NE(nav->topViewController().get(), editor.get());
    editor->popPicker();
    settle();
    advance(0.5);
    EXPECT_EQ(nav->topViewController().get(), editor.get());
    editor->model().soundButtonEllipsisMenu().choose("Change Button Sounds");
    settle();
    advance(0.5);
    EXPECT_NE(nav->topViewController().get(), editor.get());
}

}  // namespace sound_input_view_tests
}  // namespace tickora
