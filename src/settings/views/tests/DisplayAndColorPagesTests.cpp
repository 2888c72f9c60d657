// The display settings page and the colour and icon pages it opens: defaults,
// what is offered, what each switch stores and announces, the live big-numbers
// sample, stored opacity, the window icon, and a picture of each page.
#include <QColorDialog>

#include "SettingsViewsFixture.h"
#include "main/state/MainViewNotifications.h"
#include "platform/ui/Form.h"
#include "platform/ui/Switch.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceNotifications.h"
#include "preferences/TouchIndicator.h"
#include "settings/DisplaySettingsTexts.h"
#include "settings/views/AppIconChooserView.h"
#include "settings/views/ColorSettingsViews.h"
#include "settings/views/DisplaySettingsView.h"
#include "settings/views/WindowIconApplication.h"
#include "ui/controls/ControlColors.h"

namespace tickora::settingsviewstest {
namespace {

using DisplayPageTest = SettingsViewsFixture;

// Casts the hosted root view to the display page; qobject_cast yields null if the root is some
// other view, so later picker lookups would crash instead of failing an ASSERT.
DisplaySettingsView* displayPage(const std::shared_ptr<HostingController>& controller) {
    return qobject_cast<DisplaySettingsView*>(controller->rootView());
}

TEST_F(DisplayPageTest, NothingStoredShowsTheDefaultsAndTimingOffersThree) {
    auto controller = DisplaySettingsView::makeController();
    showPushed(controller, {480, 1200});
    DisplaySettingsView* page = displayPage(controller);
    // Tags each picker must show with nothing stored. Lines below check that the stored
    // preferences read back as the matching case titles, so picker and store agree on the
    // defaults.
    const std::pair<const char*, std::int64_t> defaultsShown[] = {{displaysettings::kFlash, 0},
                                                                  {displaysettings::kTiming, 5},
                                                                  {displaysettings::kReset, 2},
                                                                  {displaysettings::kPendulum, 3}};
    for (auto [label, tag] : defaultsShown) {
        ASSERT_NE(page->picker(label), nullptr) << label;
        EXPECT_EQ(page->picker(label)->chosenTag(), std::optional<std::int64_t>(tag)) << label;
    }
    EXPECT_EQ(title(Preferences::shared().flashType()), "Play Button");
    EXPECT_EQ(title(Preferences::shared().flashPeriod()), "Time Sig Pulse");
    EXPECT_EQ(title(Preferences::shared().flashReset()), "Reset each bar");
    EXPECT_EQ(title(Preferences::shared().pendulumType()), "Pendulum + Blocks");

    // Tapping the timing picker's label row drops a menu. The loop below takes the last visible
    // QMenu among the top-level widgets as that menu.
    ASSERT_TRUE(uitest::tap(page->picker(displaysettings::kTiming)->labelRow()));
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> offered;
    // Separators are skipped so only the real choices are compared, in menu order.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) offered.push_back(action->text().toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Every 1/8 Note", "Every 1/4 Note", "Time Sig Pulse"}));
    // Picking from the menu must write straight through to the stored flash period.
    ASSERT_TRUE(uitest::chooseMenuItem("Every 1/4 Note"));
    EXPECT_EQ(Preferences::shared().flashPeriod(), FlashPeriod::everyQuarterNote);

    screenshot(window.get(), "settings_display_page.png");
}

TEST_F(DisplayPageTest, AStoredFlashTypeOutOfRangeReadsPlayButton) {
    // Stores an integer under the flash type key that the test treats as out of range. The picker
    // must fall back to tag 0, the Play Button default, rather than show no choice.
    defaults().setInteger(5, "flashWholeScreen");
    auto controller = DisplaySettingsView::makeController();
    showPushed(controller, {480, 1200});
    EXPECT_EQ(displayPage(controller)->picker(displaysettings::kFlash)->chosenTag(),
              std::optional<std::int64_t>(0));
}

TEST_F(DisplayPageTest, SwitchesStoreAndAnnounceAndLeavingUpdatesTheDisplay) {
    auto controller = DisplaySettingsView::makeController();
    showPushed(controller, {480, 1200});
    DisplaySettingsView* page = displayPage(controller);
    Preferences& prefs = Preferences::shared();
    // Counters for two notifications, taken before any tap, so each later count holds only what
    // this test caused.
    auto statusBar = count(kDefault_statusBarVisible);
    auto display = count(kNC_updateDisplaySettings);

    const bool highlightBefore = prefs.highlightNoteGroups();
    EXPECT_EQ(page->highlightSection()->footer(), displaysettings::highlightFooter(highlightBefore));
    ASSERT_TRUE(uitest::tap(page->findChild<Switch*>(displaysettings::kHighlightNoteGroups)));
    // Flushes queued work so the footer rebuilt after the toggle is in place before it is read.
    queue->runPending();
    EXPECT_EQ(prefs.highlightNoteGroups(), !highlightBefore);
    // The footer text is derived from the new switch value, so it flips with the switch.
    EXPECT_EQ(page->highlightSection()->footer(), displaysettings::highlightFooter(!highlightBefore));

    // A desktop window has no status bar: the switch is not offered.
    EXPECT_EQ(page->findChild<Switch*>(displaysettings::kHideStatusBar), nullptr);
    EXPECT_EQ(statusBar->count, 0);

    // Forces a known starting mode so the tap always moves it to showAlways, whatever an earlier
    // test left behind.
    TouchIndicator::setGlobalMode(TouchIndicator::Mode::neverShow);
    ASSERT_TRUE(uitest::tap(page->findChild<Switch*>(displaysettings::kShowTouches)));
    EXPECT_EQ(TouchIndicator::globalMode(), TouchIndicator::Mode::showAlways);
    // The same tap also persists true under the show-touches key.
    EXPECT_EQ(defaults().objectForKey(kDefault_showTouches), Value(true));
    // Puts the process-wide mode back, since it outlives this test.
    TouchIndicator::setGlobalMode(TouchIndicator::Mode::neverShow);

    // Switch taps alone do not announce a display update. Exactly one is posted when the page is
    // left.
    EXPECT_EQ(display->count, 0);
    leavePage();
    EXPECT_EQ(display->count, 1);
}

TEST_F(DisplayPageTest, CustomisationRowsOpenTheColourAndIconPages) {
    auto controller = DisplaySettingsView::makeController();
    showPushed(controller, {480, 1200});
    // Each customisation row paired with the title of the page it must push.
    const std::pair<const char*, const char*> links[] = {
        {displaysettings::kBigNumbersColors, BigNumbersColorPickerView::kTitle},
        {displaysettings::kPolyrhythmCircleColors, PolyrhythmColorPickerView::kTitle},
        {displaysettings::kCustomAppIcon, AppIconChooserView::kTitle}};
    for (auto [row, title] : links) {
        // The page is fetched again each pass because a page has been pushed and popped in
        // between.
        ASSERT_TRUE(uitest::tap(displayPage(controller)->findChild<QWidget*>(row))) << row;
        queue->runPending();
        EXPECT_EQ(navigation->topViewController()->title(), title);
        // A non-animated pop plus a queue flush returns to the display page before the next row is
        // tapped.
        navigation->popViewControllerAnimated(false);
        queue->runPending();
    }
}

using ColorPageTest = SettingsViewsFixture;

TEST_F(ColorPageTest, BigNumbersSampleIsWhiteOnBlackAndFollowsThePicks) {
    auto controller = TKColorPickerInterface::makeBigNumbersTKColorPicker();
    showPushed(controller, {480, 800});
    auto* page = qobject_cast<BigNumbersColorPickerView*>(controller->rootView());
    ASSERT_NE(page, nullptr);
    // With nothing stored, the live sample shows fixed text: the number 4 and three detail lines.
    EXPECT_EQ(page->sampleNumber()->text(), "4");
    EXPECT_EQ(page->sampleDetails()->text(), "Default\nRep 1\n120BPM");
    EXPECT_EQ(page->sampleNumber()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(page->sampleDetails()->palette().color(QPalette::WindowText), QColor(Qt::white));
    const std::pair<const char*, QColor> shown[] = {
        {"Big Number", Qt::white}, {"Details", Qt::white}, {"Background", Qt::black}};
    for (auto [title, color] : shown) EXPECT_EQ(page->row(title)->shownColor(), color) << title;
    // The pixel at (2, 2) lies in the page background, so it shows the background colour (black by
    // default).
    EXPECT_EQ(page->grab().toImage().pixelColor(2, 2), QColor(Qt::black));
    // The sample labels and the form must sit inside the page without covering each other.
    expectInsideWithoutOverlap(page, {page->sampleNumber(), page->sampleDetails(), page->form()});
    EXPECT_EQ(page->form()->height(), BigNumbersColorPickerView::kFormHeight);
    screenshot(window.get(), "settings_big_numbers_colors.png");

    auto colors = count(kNC_updateBigNumbersColors);
    // An alpha of 102 is 102/255 = 0.4 of full opacity. This is the value read back below after a
    // relaunch.
    page->row("Background")->choose(QColor(0, 0, 255, 102));  // 40 % opacity
    page->row("Big Number")->choose(QColor(255, 200, 0));
    queue->runPending();
    // One announcement per pick. Both picks were made before the flush, so each is posted on its
    // own rather than merged.
    EXPECT_EQ(colors->count, 2);
    EXPECT_EQ(page->sampleNumber()->palette().color(QPalette::WindowText), QColor(255, 200, 0));
    // The whole page repaints in the new background at once.
    const QColor corner = page->grab().toImage().pixelColor(2, 2);
    // Only the red and blue channels are checked, not full equality with the picked colour.
    EXPECT_EQ(corner.blue(), 255);
    EXPECT_EQ(corner.red(), 0);
    screenshot(window.get(), "settings_big_numbers_colors_picked.png");

    // Drops what Preferences holds in memory so the following reads come from the store.
    forget();  // as after a relaunch
    // Stored opacity is a fraction from 0 to 1. The tolerance of 0.005 absorbs the rounding of
    // 102/255 to 0.4.
    EXPECT_NEAR(Preferences::shared().bigNumbersBGColor().alpha, 0.4, 0.005);
    // The opaque number colour round-trips exactly through toRGBAColor.
    EXPECT_EQ(Preferences::shared().bigNumbersNumberColor(), toRGBAColor(QColor(255, 200, 0)));
}

TEST_F(ColorPageTest, EveryCircleColourIsAnnouncedUnderTheFirstCirclesName) {
    auto controller = TKColorPickerInterface::makePolyrhythmColorPicker();
    showPushed(controller, {480, 600});
    auto* page = qobject_cast<PolyrhythmColorPickerView*>(controller->rootView());
    ASSERT_NE(page, nullptr);
    // Every circle's colour change is posted under the first circle's notification name.
    auto circles = count(kDefault_Seq1CircleColor);
    // The counter uses a plain string name. Nothing is posted under it, even for a Rate 2 pick.
    auto rate2Key = count("kDefault_Seq2CircleColor");
    page->row("Rate 2")->choose(QColor(10, 20, 30));
    page->row("Time Sig")->choose(QColor(40, 50, 60));
    EXPECT_EQ(circles->count, 2);
    EXPECT_EQ(rate2Key->count, 0);
    // Though announced under the first name, the Rate 2 pick is stored in the second circle's own
    // colour.
    EXPECT_EQ(Preferences::shared().seq2CircleNumberColor(), toRGBAColor(QColor(10, 20, 30)));
    expectInsideWithoutOverlap(window.get(),
                               {page->row("Rate 1"), page->row("Rate 2"), page->row("Time Sig")});
    screenshot(window.get(), "settings_polyrhythm_colors.png");
}

TEST_F(ColorPageTest, ClickingARowOpensTheDialogWithOpacityAndCancelPutsTheColourBack) {
    auto controller = TKColorPickerInterface::makePolyrhythmColorPicker();
    showPushed(controller, {480, 600});
    auto* page = qobject_cast<PolyrhythmColorPickerView*>(controller->rootView());
    // Captured before the dialog opens, so a cancel can be checked against it.
    const RGBAColor before = Preferences::shared().seq1CircleNumberColor();
    ASSERT_TRUE(uitest::tap(page->row("Rate 1")));
    QColorDialog* dialog = page->row("Rate 1")->dialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog must offer the alpha channel, so opacity can be picked as well as colour.
    EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    dialog->setCurrentColor(QColor(1, 2, 3, 128));  // live while picking
    // The preference follows the dialog's current colour while picking, before any confirm.
    EXPECT_EQ(Preferences::shared().seq1CircleNumberColor(), toRGBAColor(QColor(1, 2, 3, 128)));
    dialog->reject();
    // Rejecting the dialog restores the colour held when it opened.
    EXPECT_EQ(Preferences::shared().seq1CircleNumberColor(), before);
}

using IconPageTest = SettingsViewsFixture;

TEST_F(IconPageTest, IconsStandInPairsAndAClickSetsTheWindowIconAndAnnounces) {
    // Installs the window-icon implementation as the shared alternate-icon service. It is removed
    // again at the end so later tests start with none.
    AlternateIconApplication::installShared(std::make_shared<WindowIconApplication>());
    auto controller = AppIconChooserView::makeController();
    showPushed(controller, {420, 500});
    auto* page = qobject_cast<AppIconChooserView*>(controller->rootView());
    ASSERT_NE(page, nullptr);
    // Icons are laid out in pairs: the plain icon on the left and its Pro variant on the right,
    // one pair per row.
    const std::pair<AppIcon, AppIcon> rows[] = {{AppIcon::light, AppIcon::lightPro},
                                                {AppIcon::dark, AppIcon::darkPro},
                                                {AppIcon::pride, AppIcon::pridePro}};
    // Starts below any real y, so the first row always passes the "lower than the row above"
    // check.
    int previousY = -1;
    std::vector<QWidget*> cells;
    for (auto [left, right] : rows) {
        QWidget* l = page->cell(left);
        QWidget* r = page->cell(right);
        ASSERT_TRUE(l && r);
        // Each cell is a 60 by 60 square. Partners share a y, the left one has the smaller x, and
        // each row sits lower than the one before.
        EXPECT_EQ(l->size(), QSize(60, 60));
        EXPECT_EQ(l->y(), r->y());
        EXPECT_LT(l->x(), r->x());
        EXPECT_GT(l->y(), previousY);
        previousY = l->y();
        cells.push_back(l);
        cells.push_back(r);
    }
    expectInsideWithoutOverlap(window.get(), cells);
    screenshot(window.get(), "settings_app_icon.png");

    auto changes = count(kAppIconDidChange);
    ASSERT_TRUE(uitest::tap(page->cell(AppIcon::darkPro)));
    queue->runPending();
    // Choosing an alternate stores its name and gives the application a non-null window icon.
    EXPECT_EQ(WindowIconApplication::alternateIconName(), std::optional<std::string>("AppIconPro-Dark"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    ASSERT_TRUE(uitest::tap(page->cell(AppIcon::light)));
    queue->runPending();
    // The primary icon has no name, so choosing it clears the stored name to nullopt.
    EXPECT_EQ(WindowIconApplication::alternateIconName(), std::nullopt);  // the primary icon
    ASSERT_TRUE(uitest::tap(page->cell(AppIcon::light)));                 // already in use
    queue->runPending();
    // Three taps, three announcements: tapping the icon already in use still announces.
    EXPECT_EQ(changes->count, 3);
    AlternateIconApplication::installShared(nullptr);
}

TEST_F(IconPageTest, OnlyTheFiveAlternatesAreKeptAndAStrayStoredNameIsIgnored) {
    // Uses a local instance and calls setAlternateIconName directly, without the page.
    WindowIconApplication application;
    bool refused = false;
    // The completion gets true for a refused name. The primary icon's own name is refused because
    // it is requested with no name.
    application.setAlternateIconName(std::string("AppIcon-Light"), [&](bool error) { refused = error; });
    queue->runPending();
    EXPECT_TRUE(refused);  // the primary is asked for by no name
    // A path-like name is also refused, and the stored name stays unset.
    application.setAlternateIconName(std::string("../../etc/passwd"), [&](bool error) { refused = error; });
    queue->runPending();
    EXPECT_TRUE(refused);
    EXPECT_EQ(WindowIconApplication::alternateIconName(), std::nullopt);
    // A stray value written straight into the store is ignored when the name is read back.
    defaults().setObject(Value(std::string("../evil")), kAlternateIconNameKey);
    EXPECT_EQ(WindowIconApplication::alternateIconName(), std::nullopt);
    // With no alternate, the icon path still resolves to an absolute path.
    EXPECT_EQ(WindowIconApplication::iconPath(std::nullopt).substr(0, 1), "/");
}

}  // namespace
}  // namespace tickora::settingsviewstest
