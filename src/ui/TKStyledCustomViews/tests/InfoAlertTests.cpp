// The alert presenter: queued forms from any thread, buttons in their order and
// styles, the global forms, the text prompt and the tips that can be silenced.
#include <QLabel>
#include <QLineEdit>

#include <thread>

#include "StyledFixture.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/SharedControlsPort.h"
#include "ui/TKStyledCustomViews/StyledLabels.h"

namespace tickora {
namespace {

class InfoAlertTest : public StyledFixture {
  protected:
    void SetUp() override {
        StyledFixture::SetUp();
        // Reset before every test so a flag that one test writes, such as a silenced tip's key,
        // cannot hide an alert in the next test.
        UserDefaults::resetForTesting();
        Paths::setRootForTesting(dir_.path());
        // Clears any services a test registered, such as the key-screen lookup that returns null,
        // so each test starts with the default lookup.
        SharedControlsPort::reset();
        screen = std::make_shared<ViewController>();
        windowHolder = std::make_unique<Window>();
        windowHolder->resize(500, 400);
        windowHolder->setRootViewController(screen);
        // The window is made key and visible so alerts presented from `screen` show on it and
        // `uitest::topAlert` can find them there.
        windowHolder->makeKeyAndVisible();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the window first, then the defaults and the
        // path root.
        windowHolder.reset();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
        StyledFixture::TearDown();
    }

    // Button titles of the window's topmost alert, in the order they are shown.
    std::vector<std::string> buttons() { return uitest::alertButtonTitles(windowHolder.get()); }
    // Dereferences the top alert and the action at once, so the caller must have an alert showing
    // that has a button with this title.
    AlertAction::Style styleOf(const std::string& title) {
        return uitest::topAlert(windowHolder.get())->actionWithTitle(title)->style();
    }

    // Declared before the window and screen, so it is destroyed after them.
    TemporaryDirectory dir_;
    std::unique_ptr<Window> windowHolder;
    std::shared_ptr<ViewController> screen;
};

// A queued alert does not keep its screen alive: a screen closed before the
// main queue's next turn is freed at once and gets no alert.
TEST_F(InfoAlertTest, AScreenClosedBeforeItsAlertShowsIsFreedAndGetsNone) {
    // This is the only strong reference to the screen.
    auto closing = std::make_shared<ViewController>();
    // A weak pointer lets the test see the screen being freed without keeping it alive.
    const std::weak_ptr<ViewController> watched = closing;
    InfoAlert::alertFromVC(closing, std::string("Late"), std::string("Too late."), "OK");
    // The reference is dropped before the main queue runs, so `expired()` can only be true if the
    // queued alert holds no strong reference.
    closing.reset();
    EXPECT_TRUE(watched.expired());
    // Runs the queued presentation; with its screen gone, nothing reaches the window.
    queue->runPending();
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr);
}

TEST_F(InfoAlertTest, MessageFormsQueueFromAnyThreadAndRunTheHandler) {
    int handled = 0;
    // The call from a worker thread only queues the alert; the check after `join` finds nothing
    // shown yet.
    std::thread worker([&] {
        InfoAlert::alertFromVC(screen, std::string("Saved"), std::string("The preset was saved."), "Nice",
                               [&](AlertAction& action) { handled += action.title() == "Nice"; });
    });
    // Joined first so the request is surely queued before the main queue runs.
    worker.join();
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr) << "nothing before the main queue's next turn";
    queue->runPending();
    auto alert = uitest::topAlert(windowHolder.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Saved");
    // The message form uses the alert style, not an action sheet.
    EXPECT_EQ(alert->preferredStyle(), AlertController::Style::Alert);
    EXPECT_EQ(buttons(), std::vector<std::string>{"Nice"});
    // The handler gets the tapped action, so the count rises only if it ran with the "Nice"
    // action.
    ASSERT_TRUE(uitest::tapAlertAction("Nice", windowHolder.get()));
    EXPECT_EQ(handled, 1);
}

// In each case the caller's button is the first title; Cancel, when asked for, always comes after
// it and is styled Cancel.
TEST_F(InfoAlertTest, ConfirmationsPutTheCallersButtonBeforeCancel) {
    struct Case {
        bool destructive;
        bool includeCancel;
        std::vector<std::string> buttons;
        AlertAction::Style style;
    } cases[] = {
        {true, true, {"Delete", "Cancel"}, AlertAction::Style::Destructive},
        {false, true, {"Load", "Cancel"}, AlertAction::Style::Default},
        {false, false, {"Load"}, AlertAction::Style::Default},
    };
    // Each case closes its alert with a tap before the next is queued, so `buttons()` and
    // `styleOf` always read the current one.
    for (const Case& c : cases) {
        const std::string title = c.buttons.front();
        bool ran = false;
        // Passing `std::nullopt` as the title gives an alert with only a message.
        InfoAlert::alertFromVC(screen, std::nullopt, std::string("Sure?"), title, c.destructive,
                               c.includeCancel, [&](AlertAction&) { ran = true; });
        queue->runPending();
        EXPECT_EQ(buttons(), c.buttons);
        EXPECT_EQ(styleOf(title), c.style);
        // Tapping Cancel closes the alert without running the caller's handler.
        if (c.includeCancel) {
            EXPECT_EQ(styleOf("Cancel"), AlertAction::Style::Cancel);
            ASSERT_TRUE(uitest::tapAlertAction("Cancel", windowHolder.get()));
            EXPECT_FALSE(ran);
        } else {
            ASSERT_TRUE(uitest::tapAlertAction(title, windowHolder.get()));
            EXPECT_TRUE(ran);
        }
    }
}

TEST_F(InfoAlertTest, ReadyMadeActionsAndTheNoInternetNotice) {
    // An empty action list with no Cancel still presents an alert, but it has no buttons at all.
    InfoAlert::alertFromVC(screen, std::nullopt, std::nullopt, std::vector<AlertActionPtr>{}, false);
    queue->runPending();
    ASSERT_NE(uitest::topAlert(windowHolder.get()), nullptr);
    EXPECT_TRUE(buttons().empty()) << "callers pass an action or ask for Cancel";
    // Dismissed by hand, since no button can close it, so the next alert becomes the top one.
    uitest::topAlert(windowHolder.get())->dismiss(false);

    // With the last argument true, Cancel is added after the given actions, which keep their
    // order: Link, File, Cancel.
    InfoAlert::alertFromVC(screen, std::string("Share"), std::nullopt,
                           {AlertAction::actionWithTitle("Link", AlertAction::Style::Default),
                            AlertAction::actionWithTitle("File", AlertAction::Style::Default)},
                           true);
    queue->runPending();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"Link", "File", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", windowHolder.get()));

    // A fixed notice with its own title, message and a single OK; it also waits for the main
    // queue.
    InfoAlert::noInternetFromVc(screen);
    queue->runPending();
    auto alert = uitest::topAlert(windowHolder.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "No Internet");
    EXPECT_EQ(alert->message(), "You need an internet connection to view the web page.");
    EXPECT_EQ(buttons(), std::vector<std::string>{"OK"});
}

// The registered lookup finds no key screen, so the global alert is dropped; two queue turns show
// it is not tried again.
TEST_F(InfoAlertTest, GlobalAlertNeedsAKeyScreenAndIsNotRetried) {
    SharedControlsPort::Services noKeyScreen;
    noKeyScreen.keyViewController = []() -> ViewController* { return nullptr; };
    SharedControlsPort::registerServices(noKeyScreen);
    InfoAlert::globalAlertWithTitle(std::string("Backup"), std::string("Done."), "OK");
    queue->runPending();
    queue->runPending();
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr);

    SharedControlsPort::reset();  // the stand-in finds this window's root screen
    // After the default lookup is back, another turn still shows nothing, because the dropped
    // request was not kept.
    queue->runPending();
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr) << "the earlier request is gone";
    InfoAlert::globalAlertWithTitle(std::string("Backup"), std::string("Done."), "OK");
    queue->runPending();  // queued once more on its way
    ASSERT_NE(uitest::topAlert(windowHolder.get()), nullptr);
    EXPECT_EQ(uitest::topAlert(windowHolder.get())->title(), "Backup");
}

// Text comes back exactly as typed, spaces included, unless it is empty or only whitespace, which
// gives `std::nullopt`; for example "  a " keeps both spaces, while " \n\t " gives nothing.
TEST_F(InfoAlertTest, TextPromptHandsBackTheTextAsTyped) {
    struct Case {
        const char* typed;
        std::optional<std::string> result;
    } cases[] = {
        {"  a ", std::string("  a ")},
        {" \n\t ", std::nullopt},
        {"", std::nullopt},
        {"Groove 7/8", std::string("Groove 7/8")},
    };
    for (const Case& c : cases) {
        // The outer optional records whether the completion ran; the inner one holds what it was
        // given.
        std::optional<std::optional<std::string>> got;
        // No `runPending` follows: the text prompt shows at once, unlike the message forms.
        InfoAlert::showTextFieldAlertFrom(screen, std::string("Rename"), std::string("A new name"),
                                          std::string("Old"), std::string("Name"), "Save", "Cancel",
                                          [&](std::optional<std::string> text) { got = text; });
        auto alert = uitest::topAlert(windowHolder.get());
        ASSERT_NE(alert, nullptr);
        // Here Cancel comes before the action button, the reverse of the confirmation order.
        EXPECT_EQ(buttons(), (std::vector<std::string>{"Cancel", "Save"}));
        ASSERT_EQ(alert->textFields().size(), 1u);
        QLineEdit* field = alert->textFields().front();
        EXPECT_EQ(field->text(), "Old");
        EXPECT_EQ(field->placeholderText(), "Name");
        // Replaces the prefilled "Old" before Save is tapped.
        field->setText(c.typed);
        ASSERT_TRUE(uitest::tapAlertAction("Save", windowHolder.get()));
        ASSERT_TRUE(got.has_value()) << c.typed;
        EXPECT_EQ(*got, c.result) << c.typed;
    }
    // Cancel never calls the completion, even when every optional text is absent.
    bool called = false;
    InfoAlert::showTextFieldAlertFrom(screen, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Save",
                                      "Cancel", [&](std::optional<std::string>) { called = true; });
    ASSERT_TRUE(uitest::tapAlertAction("Cancel", windowHolder.get()));
    EXPECT_FALSE(called);
}

TEST_F(InfoAlertTest, TipsComeBackUntilSilenced) {
    // One key is for a one-time tip that only "Got It" closes; the other repeats until the user
    // asks not to see it again.
    const std::string once = "tipMixerLock", repeating = "tipSwipeToDelete";
    // The one-time tip shows at once, with no queue turn.
    InfoAlert::showTipAboutItemWithItem(once, std::string("Mixer lock"), "Lock the mixer here.", true,
                                        screen);
    EXPECT_EQ(buttons(), std::vector<std::string>{"Got It"}) << "no other way to close it";
    ASSERT_TRUE(uitest::tapAlertAction("Got It", windowHolder.get()));
    // The same key again shows nothing, because closing the tip set its key to true in the
    // defaults.
    InfoAlert::showTipAboutItemWithItem(once, std::nullopt, "Lock the mixer here.", true, screen);
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(once));

    // OK is styled Cancel and sets no flag, so the tip comes back on both showings.
    for (int shown = 0; shown < 2; ++shown) {
        InfoAlert::showTipAboutItemWithItem(repeating, std::nullopt, "Swipe left to delete.", false, screen);
        EXPECT_EQ(buttons(), (std::vector<std::string>{"Don't Tell Me Again", "OK"}));
        EXPECT_EQ(styleOf("OK"), AlertAction::Style::Cancel);
        ASSERT_TRUE(uitest::tapAlertAction("OK", windowHolder.get()));
    }
    InfoAlert::showTipAboutItemWithItem(repeating, std::nullopt, "Swipe left to delete.", false, screen);
    // "Don't Tell Me Again" sets the key, so the next request for this tip shows nothing.
    ASSERT_TRUE(uitest::tapAlertAction("Don't Tell Me Again", windowHolder.get()));
    InfoAlert::showTipAboutItemWithItem(repeating, std::nullopt, "Swipe left to delete.", false, screen);
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr);

    // The flag is the defaults key itself, shared with a setting of that name.
    UserDefaults::standardUserDefaults().setBool(true, "someSetting");
    // A key that is already true hides the tip before it is ever shown.
    InfoAlert::showTipAboutItemWithItem("someSetting", std::nullopt, "Never shown.", true, screen);
    EXPECT_EQ(uitest::topAlert(windowHolder.get()), nullptr);
}

TEST_F(InfoAlertTest, NamesUsersTypedShowAsTheirCharacters) {
    // The name mixes markup tags and format specifiers; the alert must show them as literal
    // characters.
    const std::string name = "<b>x</b> %@ %n <img src=file:///etc/passwd>";
    InfoAlert::alertFromVC(screen, name, "Delete " + name + "?", "OK");
    queue->runPending();
    auto alert = uitest::topAlert(windowHolder.get());
    ASSERT_NE(alert, nullptr);
    // The title and message labels are found by object name, and each must be in `Qt::PlainText`
    // so tags are not rendered.
    for (const char* part : {"alertTitle", "alertMessage"}) {
        auto* label = alert->view()->findChild<QLabel*>(part);
        ASSERT_NE(label, nullptr) << part;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << part;
    }
    EXPECT_EQ(alert->view()->findChild<QLabel*>("alertTitle")->text().toStdString(), name);
    EXPECT_EQ(alert->view()->findChild<QLabel*>("alertMessage")->text().toStdString(),
              "Delete " + name + "?");
    // Writes an image of the alert for a visual check; saving it must succeed.
    EXPECT_TRUE(uitest::saveScreenshot(alert->view(), uitest::screenshotPath("alert-with-typed-name.png")));

    // `SecondaryLabel` also keeps typed text plain and hands it back unchanged.
    SecondaryLabel label;
    label.setText(name);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.textString(), name);
}

}  // namespace
}  // namespace tickora
