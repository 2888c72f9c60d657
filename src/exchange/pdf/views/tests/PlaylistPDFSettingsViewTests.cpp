// The playlist PDF settings page on screen: its values on a fresh installation,
// a switch and the font-size picker writing their keys at once, and the page
// reached from the settings root once registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>

#include "app/navigation/ScreenRegistry.h"
#include "exchange/pdf/views/PdfScreens.h"
#include "exchange/pdf/views/PlaylistPDFSettingsView.h"
#include "main/state/MenusAndPromptsPort.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Form.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/views/OptionPicker.h"
#include "settings/AppIconService.h"
#include "settings/views/SettingsScreens.h"

namespace tickora {
namespace {

// Each test starts from fresh preferences and user defaults, a temporary root path and an empty
// screen registry. It uses a manual main queue, so queued UI work runs only when runPending() is
// called.
class PlaylistPDFSettingsViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        forget();
        dir_ = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir_->path());
        ScreenRegistry::resetForTesting();
    }
    void TearDown() override {
        // The window goes first, so the page's widgets are destroyed before the registry and the
        // preferences are reset under them.
        window.reset();
        ScreenRegistry::resetForTesting();
        MenusServices::resetForTesting();
        AlternateIconApplication::installShared(nullptr);
        forget();
        Paths::setRootForTesting({});
    }
    static void forget() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    // Pending main-queue work is run so that the page is built and laid out before the test looks
    // at it.
    void show(std::shared_ptr<ViewController> screen) {
        window = std::make_unique<Window>();
        window->resize(480, 760);
        window->setRootViewController(std::move(screen));
        window->makeKeyAndVisible();
        queue->runPending();
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::unique_ptr<Window> window;

  private:
    // Captures the log output written during the test.
    DevLogCapture quietLog_;
    std::unique_ptr<TemporaryDirectory> dir_;
};

TEST_F(PlaylistPDFSettingsViewTest, AFreshInstallationShowsTheDefaultsAndChangesAreStoredAtOnce) {
    auto screen = PlaylistPDFSettingsViewInterface::makePlaylistPDFSettingsViewWithDismiss([] {});
    show(screen);
    EXPECT_EQ(dynamic_cast<NavigationController*>(screen.get())->topViewController()->title(),
              PlaylistPDFSettingsView::kTitle);
    auto* page = window->findChild<PlaylistPDFSettingsView*>();
    ASSERT_NE(page, nullptr);
    // The defaults on a fresh installation: numbering and upper case on, tempo and key off.
    const std::pair<const char*, bool> switches[] = {{PlaylistPDFSettingsView::kNumberSongs, true},
                                                     {PlaylistPDFSettingsView::kShowTempo, false},
                                                     {PlaylistPDFSettingsView::kShowKey, false},
                                                     {PlaylistPDFSettingsView::kMakeUppercase, true}};
    std::vector<QWidget*> rows;
    for (auto [name, on] : switches) {
        auto* control = window->findChild<Switch*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->isOn(), on) << name;
    }
    EXPECT_EQ(page->longTitlePicker()->chosenTag(), std::optional<std::int64_t>(0));  // "Truncate End"
    // 40 is the default maximum font size.
    EXPECT_EQ(page->fontSizePicker()->chosenTag(), std::optional<std::int64_t>(40));

    QApplication::processEvents();
    const std::string path = uitest::screenshotPath("exchange_playlist_pdf_settings.png");
    ASSERT_TRUE(uitest::saveScreenshot(window.get(), path));
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    // The rows lie inside the window, one under the other.
    int lastBottom = -1;
    for (QWidget* w :
         std::vector<QWidget*>{window->findChild<Switch*>(PlaylistPDFSettingsView::kNumberSongs),
                               window->findChild<Switch*>(PlaylistPDFSettingsView::kMakeUppercase),
                               page->longTitlePicker(), page->fontSizePicker()}) {
        const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(r));
        // Each row's top must lie strictly below the previous row's bottom. The first row is only
        // checked against -1.
        EXPECT_GT(r.top(), lastBottom);
        lastBottom = r.bottom();
    }

    // Numbering starts on, so a single tap must store false under "PDFNumbering".
    ASSERT_TRUE(uitest::tap(window->findChild<Switch*>(PlaylistPDFSettingsView::kNumberSongs)));
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey("PDFNumbering"));
    // The font-size picker opens a menu. Choosing "25" must reach both the user defaults key and
    // the shared Preferences.
    ASSERT_TRUE(uitest::tap(page->fontSizePicker()->labelRow()));
    ASSERT_TRUE(uitest::chooseMenuItem("25"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("PDFMaxFontSize"), 25);
    EXPECT_EQ(Preferences::shared().PDFMaxFontSize(), 25);
}

TEST_F(PlaylistPDFSettingsViewTest, TheSettingsRootPushesThePage) {
    // Both installs are needed: one for the settings root page and one for the PDF page under its
    // name.
    settingsscreens::install();
    pdfscreens::install();
    auto root = ScreenRegistry::makePage(TickoraPage::Preferences, ScreenRequest{{}, [] {}, {}});
    auto* stack = dynamic_cast<NavigationController*>(root.get());
    ASSERT_NE(stack, nullptr);
    show(root);
    // The settings root's row carries the page's name as its object name.
    ASSERT_TRUE(uitest::tap(window->findChild<FormRow*>("Playlist PDF settings")));
    // The push happens through queued work, so the queue is run before the top controller is
    // checked.
    queue->runPending();
    EXPECT_EQ(stack->topViewController()->title(), PlaylistPDFSettingsView::kTitle);
    auto* page = window->findChild<PlaylistPDFSettingsView*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(uitest::tap(page->fontSizePicker()->labelRow()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (QAction* action : menu->actions()) titles.push_back(action->text().toStdString());
    menu->close();
    // The sizes from 20 to 50 in steps of 5, in order.
    EXPECT_EQ(titles, (std::vector<std::string>{"20", "25", "30", "35", "40", "45", "50"}));
}

}  // namespace
}  // namespace tickora
