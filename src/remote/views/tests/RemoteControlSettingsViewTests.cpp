// The remote-control settings page offscreen: a port's action chosen from its
// menu is stored, Learn takes the next MIDI control for that port only while
// pedals run nothing, custom links are stored with a warning for an address
// that will not open, and key commands become Ctrl and Alt shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include "app/shell/CustomDeepLink.h"
#include "main/state/KeyCommands.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"
#include "remote/RemoteDevicePortMappingFacade.h"
#include "remote/TKMidiHandler.h"
#include "remote/views/KeyCommandHelper.h"
#include "remote/views/RemoteControlSettingsView.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora {
namespace {

// Keeps the event handler TKMidiHandler passes in and reports a successful start, so a test
// delivers MIDI events by calling onEvent; the device handler is dropped.
struct FakeSource : MidiEventSource {
    EventHandler onEvent;
    bool start(EventHandler e, DeviceHandler) override {
        onEvent = std::move(e);
        return true;
    }
};

// Each test gets its own temporary root, reset defaults, no animations and a light styled look. It
// also gets a TKMidiHandler that owns its FakeSource; the raw pointer stays usable while midi
// lives.
class RemoteControlSettingsViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // Main-queue work runs only when settle() drains it, so the tests control when posted work
        // happens.
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
        Animator::setAnimationsEnabled(false);
        uitest::installStyledLook(Color::Appearance::Light);
        auto owned = std::make_unique<FakeSource>();
        source = owned.get();
        midi = std::make_unique<TKMidiHandler>(std::move(owned));
    }
    // The window goes first so the page disappears and its deferred deletions run. Setup mode is
    // cleared because the facade is shared, and a test ending mid-learn would otherwise leave
    // pedals idle for the next one.
    void TearDown() override {
        window.reset();
        settle();
        RemoteDevicePortMappingFacade::shared().setAirturnInSetupMode(false);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // Four passes let events, deferred deletions and queue work posted by an earlier pass also
    // run; deferred deletions are flushed by their own call.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue->runPending();
        }
    }
    // The page gets the fixture's MIDI handler and a dismiss callback that sets dismissed. It sits
    // under a NavigationController in a 760 by 900 window; `view` keeps it alive for the returned
    // reference.
    RemoteControlSettingsView& open() {
        auto page = std::make_shared<RemoteControlSettingsView>([this] { dismissed = true; }, midi.get());
        view = page;
        window = std::make_unique<Window>();
        window->resize(760, 900);
        window->setRootViewController(std::make_shared<NavigationController>(page));
        window->makeKeyAndVisible();
        settle();
        return *page;
    }

    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    FakeSource* source = nullptr;
    std::unique_ptr<TKMidiHandler> midi;
    std::unique_ptr<Window> window;
    std::shared_ptr<RemoteControlSettingsView> view;
    bool dismissed = false;
};

TEST_F(RemoteControlSettingsViewTest, PortsLearnTheirMidiControlAndStoreTheirAction) {
    auto& page = open();
    auto& facade = RemoteDevicePortMappingFacade::shared();

    // Choosing from the menu stores the action.
    auto menu = page.actionMenuForPort(1);
    // The menu has 18 entries; entry 4, "Increase Tempo", stores trigger function 4 for port 1.
    ASSERT_EQ(menu->children.size(), 18u);
    auto increase = std::dynamic_pointer_cast<MenuAction>(menu->children[4]);
    ASSERT_TRUE(increase);
    EXPECT_EQ(increase->title, "Increase Tempo");
    increase->perform();
    EXPECT_EQ(facade.triggerFunctionForIndex(1), 4);

    // Learn: pedals run nothing until the next control arrives, which is this port's.
    ASSERT_TRUE(uitest::tap(page.learnButton(2)));
    settle();
    EXPECT_TRUE(facade.airturnInSetupMode());
    EXPECT_EQ(page.learnButton(2)->text().toStdString(), RemoteControlSettingsModel::kListening);
    // A controller event 64 with value 127 ends learning at once: setup mode turns off, port 2
    // takes 64 and its button shows it.
    source->onEvent({MidiEvent::Kind::controller, 64, 127});
    EXPECT_FALSE(facade.airturnInSetupMode());
    EXPECT_EQ(midi->midiControlPedalNoteNumbers()[2], 64);
    EXPECT_EQ(page.learnButton(2)->text().toStdString(), "Learn · Note or CC 64");

    // Leaving while learning gives the pedals back.
    page.model().learnMidiForPort(0);
    EXPECT_TRUE(facade.airturnInSetupMode());
    page.viewWillDisappear(false);
    EXPECT_FALSE(facade.airturnInSetupMode());
    EXPECT_FALSE(midi->isLearning());
}

TEST_F(RemoteControlSettingsViewTest, DeepLinksAreStoredAndARefusedAddressIsSaid) {
    auto& page = open();
    page.deepLinkNameField(2)->setText("Warm-up");
    // setText does not emit editingFinished, so it is emitted by hand; a fresh CustomDeepLink(2)
    // then reads the stored values back.
    emit page.deepLinkNameField(2)->editingFinished();
    // The stored address is trimmed and kept even though refused; only the section footer warns,
    // and an accepted tickora address clears it.
    page.deepLinkURLField(2)->setText("  file:///etc/passwd ");
    emit page.deepLinkURLField(2)->editingFinished();
    const CustomDeepLink second(2);
    EXPECT_EQ(second.name(), "Warm-up");
    EXPECT_EQ(second.url(), "file:///etc/passwd");
    EXPECT_EQ(page.deepLinkSection(2)->footer(), RemoteControlSettingsModel::kRefusedAddress);
    page.deepLinkURLField(2)->setText("tickora://PracticeLog");
    emit page.deepLinkURLField(2)->editingFinished();
    EXPECT_EQ(page.deepLinkSection(2)->footer(), "");
    settle();

    // The first two port rows must lie inside the window and each must contain its Learn button,
    // compared in window coordinates.
    QWidget* root = window.get();
    const QRect inside(QPoint(0, 0), root->size());
    for (int i = 0; i < 2; ++i) {
        QWidget* row = page.portRow(i);
        QWidget* learn = page.learnButton(i);
        const QRect rowRect(row->mapTo(root, QPoint(0, 0)), row->size());
        EXPECT_TRUE(inside.contains(rowRect)) << i;
        EXPECT_TRUE(rowRect.contains(QRect(learn->mapTo(root, QPoint(0, 0)), learn->size()))) << i;
    }
    EXPECT_TRUE(uitest::saveScreenshot(root, uitest::screenshotPath("remote_control_settings.png")));
}

// Command becomes Ctrl, Control becomes Alt, Shift stays Shift, arrow inputs become arrow keys and
// "\b" becomes Backspace; empty or multi-character input gives an empty sequence.
TEST(KeyCommandHelperTest, DesignKeysBecomeDesktopShortcutsTitledWithTheirTitle) {
    uitest::ensureApplication();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();
    struct Case {
        std::string input;
        std::uint32_t flags;
        QKeySequence expected;
    };
    const Case cases[] = {
        {"t", kKeyModifierCommand, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"1", kKeyModifierControl, QKeySequence(Qt::ALT | Qt::Key_1)},
        {kKeyInputLeftArrow, kKeyModifierNone, QKeySequence(Qt::Key_Left)},
        {"\b", kKeyModifierCommand, QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {"=", kKeyModifierShift, QKeySequence(Qt::SHIFT | Qt::Key_Equal)},
        {"", kKeyModifierNone, QKeySequence()},
        {"ab", kKeyModifierNone, QKeySequence()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCommandHelper::keySequenceFor(c.input, c.flags), c.expected) << c.input;

    QWidget owner;
    int fired = 0;
    // The command carries the title as its text and is added to the owner's actions.
    QAction* command = KeyCommandHelper::createCommandWithInput(
        "f", kKeyModifierCommand, [&] { ++fired; }, "Search", &owner);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->text(), "Search");
    EXPECT_TRUE(owner.actions().contains(command));
    // The command acts only while keyboard commands may.
    Preferences::resetSharedForTesting();
    Preferences::shared().isKeyboardShortcutsEnabled = true;
    command->trigger();
    Preferences::shared().isKeyboardShortcutsEnabled = false;
    command->trigger();
    EXPECT_EQ(fired, 1);
    // An input with no key sequence yields no command.
    EXPECT_EQ(KeyCommandHelper::createCommandWithInput(
                  "UIKeyInputNothing", 0, [] {}, "None", &owner),
              nullptr);
}

}  // namespace
}  // namespace tickora
