// Keyboard commands wait while the user types; help texts say "click".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/navigation/CatalystThings.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

namespace tickora {
namespace {

// Key commands need two things: the stored shortcuts setting must be on, and the focused widget
// must not take typed text. The test also checks that the build reports itself as the catalyst
// build and swaps tap wording for click wording.
TEST(CatalystThingsTest, KeyCommandsActOnlyWhenEnabledAndNoTextInputHasFocus) {
    uitest::ensureApplication();
    TemporaryDirectory dir;
    // Settings live under a throwaway root, so the stored shortcut value read below comes from
    // this test alone.
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* search = new QLineEdit(&window);
    auto* button = new QPushButton("Play", &window);
    layout->addWidget(search);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    search->setFocus();
    // Lets the window activation and the focus change take effect before the first responder is
    // read.
    QApplication::processEvents();

    Preferences::resetSharedForTesting();
    Preferences::shared().isKeyboardShortcutsEnabled = true;
    EXPECT_EQ(CatalystThings::currentFirstResponder(), search);
    EXPECT_FALSE(CatalystThings::canUseKeyCommands());
    // Moving focus to a button, which takes no typed text, is the only change, so the rule now
    // allows key commands.
    button->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(CatalystThings::canUseKeyCommands());
    Preferences::shared().isKeyboardShortcutsEnabled = false;
    EXPECT_FALSE(CatalystThings::canUseKeyCommands());
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(kDefault_keyboardShortcutsEnabled))
        << "the setting the rule reads is the stored one";

    EXPECT_TRUE(CatalystThings::isCatalyst());
    EXPECT_EQ(CatalystThings::replaceTapWithClickIfNeededFor("Tap here to view"), "Click here to view");
    EXPECT_FALSE(CatalystThings::showDoneCancelOnModalPicker()) << "the desktop is a tablet";

    // Undoes the shared preferences, the stored defaults and the test root, so later tests start
    // from defaults.
    Preferences::resetSharedForTesting();
    UserDefaults::resetForTesting();
    Paths::setRootForTesting({});
}

}  // namespace
}  // namespace tickora
