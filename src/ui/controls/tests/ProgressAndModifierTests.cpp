// The heads-up progress view, the marker progress line, the help banner, and the
// navigation and alert modifiers of the declarative screens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/AlertModifier.h"
#include "ui/controls/NavigationModifiers.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {
namespace {

TEST(GlobalProgressHUDTest, ShowingTwiceLeavesOneViewWithTheSecondTitle) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    // Clears any window a previous test left set, so the check below that the HUD ended up on this
    // test's window means something.
    GlobalProgressHUD::setWindow(nullptr);
    {
        // The capture exists only inside this block, so whatever the dismiss with no HUD and
        // possibly no window writes to the log is held here.
        DevLogCapture log;
        GlobalProgressHUD::dismissGlobalHUD();  // nothing shown, maybe no window: no harm
    }
    Window window;
    window.resize(400, 300);
    window.setRootViewController(std::make_shared<ViewController>());
    // The window is made key and visible before any HUD is shown; the later check expects
    // GlobalProgressHUD::window() to be this window.
    window.makeKeyAndVisible();
    GlobalProgressHUD::showGlobalProgressHUDWithTitle("Duplicating...");
    HUD* second = GlobalProgressHUD::showGlobalProgressHUDWithTitle("Cleaning Up...");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GlobalProgressHUD::window(), &window);
    // Counts only direct-child HUDs that are not hidden, so a hidden HUD left by the first show
    // still passes; exactly one may be visible.
    int shown = 0;
    for (HUD* hud : window.findChildren<HUD*>(QString(), Qt::FindDirectChildrenOnly))
        if (!hud->isHidden()) ++shown;
    EXPECT_EQ(shown, 1);
    // HUDForView finds the visible HUD on the window, and its label must carry the second title,
    // not the first.
    EXPECT_EQ(HUD::HUDForView(&window)->labelText(), "Cleaning Up...");
    GlobalProgressHUD::dismissGlobalHUD();
    EXPECT_EQ(HUD::HUDForView(&window), nullptr);
}

// Each override returns its field whatever marker id is asked for, so setting a field steers every
// query the ProgressLineView makes.
struct FakeMarkers : MarkerProgressSource {
    bool selected = true;
    bool updating = false;
    double progress = 0;
    bool transcribe = false;
    std::optional<double> seek;
    bool isMarkerSelected(const std::string&) const override { return selected; }
    bool shouldUpdateTimeLines() const override { return updating; }
    double playbackProgress(const std::string&) const override { return progress; }
    bool isTranscribeMode() const override { return transcribe; }
    std::optional<double> seekFraction(const std::string&) const override { return seek; }
};

TEST(ProgressLineViewTest, FillGrowsFromADotToTheWholeTrackWhileSelected) {
    uitest::ensureApplication();
    FakeMarkers markers;
    // The view asks `markers` on each call: changing `markers.progress` between checks changes
    // fillWidth with no other call.
    ProgressLineView line(markers, "m1");
    line.resize(200, 6);
    struct Case {
        double progress, fill;
    };
    // On a 200×6 line, progress 0 and −0.5 give 6 (a dot as wide as the line is high), 0.5 gives
    // 100 (half of 200), 1.5 stops at the full 200, and NaN gives 0.
    for (auto c : {Case{0, 6}, Case{-0.5, 6}, Case{0.5, 100}, Case{1.5, 200}, Case{std::nan(""), 0}}) {
        markers.progress = c.progress;
        EXPECT_DOUBLE_EQ(line.fillWidth(), c.fill) << c.progress;
    }
    // Once the marker is deselected the track is hidden and the fill is 0, even at progress 0.5.
    markers.selected = false;
    markers.progress = 0.5;
    EXPECT_FALSE(line.isTrackShown());
    EXPECT_EQ(line.fillWidth(), 0);

    // A marker without an end has no playhead; with one, it stands at the seek.
    markers.transcribe = true;
    EXPECT_EQ(line.playheadX(), std::nullopt);
    markers.seek = 0.25;
    // The playhead sits at seek × width: 0.25 × 200 = 50.
    EXPECT_EQ(line.playheadX(), 50);
    // Paints the line with the playhead showing; nothing about the pixels is asserted.
    QImage image(line.size(), QImage::Format_ARGB32);
    line.render(&image);
}

TEST(TopOfTableHelpViewTest, BannerWithoutSubtitleAndItsCallbacks) {
    uitest::ensureApplication();
    TopOfTableHelpView bare("Learn About Presets", std::nullopt);
    bare.resize(360, 64);
    // A std::nullopt subtitle leaves the subtitle label hidden.
    EXPECT_TRUE(bare.subtitleLabel()->isHidden());
    bare.actionButton()->click();  // no callback: nothing
    int actions = 0, closes = 0;
    TopOfTableHelpView banner("Learn About Playlists", std::string("Group presets into set lists."));
    banner.resize(360, 96);
    // Both callbacks capture `actions` and `closes` by reference. These were declared before
    // `banner`, so they outlive it.
    banner.setOnActionButtonTapped([&] { ++actions; });
    banner.setOnCloseButtonTapped([&] { ++closes; });
    // Shown before the clicks, so QTest::mouseClick reaches a visible widget.
    banner.show();
    QTest::mouseClick(banner.actionButton(), Qt::LeftButton);
    QTest::mouseClick(banner.closeButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(banner.subtitleLabel()->isHidden());
    // The close area is outside the action button.
    EXPECT_FALSE(banner.actionButton()->geometry().intersects(banner.closeButton()->geometry()));
    // The close button is 30×30, 10 from the top, and its right edge is 5 from the banner's right
    // edge: 360 − 35 = 325, and 325 + 30 = 355.
    EXPECT_EQ(banner.closeButton()->geometry(), QRect(360 - 35, 10, 30, 30));
}

// The library's banner: 80 high, a subtitle of two lines' length in a narrow
// pane. The subtitle shows whole lines only, the last one cut with "…", light
// on the dark banner in either appearance.
TEST(TopOfTableHelpViewTest, ALongSubtitleShowsWholeLinesEndingInAnEllipsisLightOnDark) {
    uitest::ensureApplication();
    const std::string text =
        "Presets are the foundation of Tickora. Learn more about saving tempo, rhythm and sounds together.";
    // Color::setAppearance is global, so each pass builds a new banner under that appearance; it
    // is set back to Light afterwards so later code sees Light.
    for (const auto appearance : {Color::Appearance::Light, Color::Appearance::Dark}) {
        Color::setAppearance(appearance);
        TopOfTableHelpView banner("Learn About Presets", text);
        banner.resize(460, 80);
        banner.show();
        // Lets pending events run so the label's final text and size are in place before they are
        // measured.
        QApplication::processEvents();
        QLabel* subtitle = banner.subtitleLabel();
        const QFontMetrics metrics(subtitle->font());
        const QString shown = subtitle->text();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // Lines are counted by newlines plus one: a text cut to two lines holds one '\n'.
        const int lines = int(shown.count('\n')) + 1;
        // Whole lines only: the lines' total spacing must fit the label's content height.
        EXPECT_LE(lines * metrics.lineSpacing(), subtitle->contentsRect().height()) << "no line cut through";
        for (const QString& line : shown.split('\n'))
            EXPECT_LE(metrics.horizontalAdvance(line), subtitle->contentsRect().width()) << line.toStdString();
        EXPECT_EQ(subtitle->toolTip().toStdString(), text) << "the whole text on hover";
        // QColor::lightness runs from 0 to 255; above 140 counts as light text here, in both
        // appearances.
        EXPECT_GT(subtitle->palette().color(QPalette::WindowText).lightness(), 140) << "light on the dark banner";
        EXPECT_TRUE(QRect(QPoint(), banner.size()).contains(subtitle->geometry()));
        if (appearance == Color::Appearance::Light) {
            EXPECT_TRUE(uitest::saveScreenshot(&banner, uitest::screenshotPath("ui_controls_help_banner_long.png")));
        }
    }
    Color::setAppearance(Color::Appearance::Light);

    // A short subtitle shows as it is.
    TopOfTableHelpView shortOne("Learn About Playlists", std::string("Group presets into set lists."));
    shortOne.resize(460, 80);
    EXPECT_EQ(shortOne.subtitleLabel()->text().toStdString(), "Group presets into set lists.");
    EXPECT_TRUE(shortOne.subtitleLabel()->toolTip().isEmpty());
}

TEST(NavigationModifierTest, WithoutDismissAddsNothingWithItAStackTitleAndButtons) {
    uitest::ensureApplication();
    auto content = std::make_shared<ViewController>();
    // No dismiss action, so body hands back the same controller. Even with "Backups" given, no
    // title is set and no buttons are added.
    const NavigationModifier titledOnly{{}, nullptr, std::string("Backups")};
    EXPECT_EQ(titledOnly.body(content), content);
    EXPECT_TRUE(content->navigationItem().rightBarButtonItems().empty());
    EXPECT_EQ(content->title(), "");

    int dismissed = 0;
    auto trailing = BarButtonItem::withTitle("Save");
    // With a dismiss action the content is wrapped in a NavigationController with the content on
    // top. A std::nullopt title leaves the title empty.
    auto wrapped = NavigationModifier{[&] { ++dismissed; }, trailing, std::nullopt}.body(content);
    auto* navigation = dynamic_cast<NavigationController*>(wrapped.get());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->topViewController(), content);
    EXPECT_EQ(content->title(), "");
    const auto& items = content->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], trailing);  // before the close button, which is the trailing-most
    // Index 0 of rightBarButtonItems holds the close button, shown with the "xmark" image.
    EXPECT_EQ(items[0]->image(), "xmark");
    QWidget bar;
    auto* close = qobject_cast<QAbstractButton*>(items[0]->makeWidget(&bar));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(dismissed, 1);
}

struct DetailModel : ObservableObject {
    Published<std::optional<int>> shown{this, std::nullopt};
};

TEST(NavigationStackModifierTest, ItemPushesItsScreenAndGoingBackClearsIt) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    DetailModel model;
    auto host = std::make_shared<ViewController>();
    // The host sits in a navigation controller, and the test reads the stack through `navigation`
    // to see what the modifier pushed and popped.
    auto navigation = std::make_shared<NavigationController>(host);
    int built = 0;
    NavigationStackModifier<int> modifier(model.shown.binding(), [&](const int& item) {
        ++built;
        auto detail = std::make_shared<ViewController>();
        detail->setTitle("Item " + std::to_string(item));
        return detail;
    });
    modifier.attach(host, model);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // With no item in the binding, setting active to true leaves the binding empty, even after the
    // queue runs.
    modifier.setActive(true);  // writing true changes nothing
    queue->runPending();
    EXPECT_FALSE(model.shown().has_value());

    model.shown = 7;
    // Binding changes take effect only when the queue runs, so each check follows runPending.
    queue->runPending();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->title(), "Item 7");
    EXPECT_TRUE(modifier.isActive());

    // Popping the pushed screen must clear the model's item once the queue runs.
    navigation->popViewControllerAnimated(false);  // the user goes back
    queue->runPending();
    EXPECT_FALSE(model.shown().has_value());

    model.shown = 8;
    queue->runPending();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    model.shown = std::nullopt;  // cleared from code: the screen goes
    queue->runPending();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // The builder ran once for 7 and once for 8. Clearing the item from code pops the screen
    // without building another.
    EXPECT_EQ(built, 2);
}

struct CopyModel : ObservableObject {
    Published<std::optional<AlertItem>> alert{this, std::nullopt};
};

TEST(AlertModifierTest, ItemShowsItsAlertAndTheTapClearsItEvenForTheSameTextsAgain) {
    uitest::ensureApplication();
    auto queue = ManualMainQueue::install();
    CopyModel model;
    auto screen = std::make_shared<ViewController>();
    Window window;
    window.resize(500, 400);
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* modifier = new AlertModifier(model.alert.binding(), screen->view());
    // Subscribes the modifier to the model, so writing `model.alert` shows an alert once the queue
    // runs.
    modifier->observe(model);

    // The second round sets an item with the same texts. It must still show, because each
    // AlertItem::make yields an item unequal to any other, as the last check confirms.
    for (int round = 0; round < 2; ++round) {
        model.alert = AlertItem::make("Copied", "The preset link is on the clipboard.", "OK");
        queue->runPending();
        auto alert = uitest::topAlert(&window);
        ASSERT_NE(alert, nullptr) << round;
        EXPECT_EQ(alert->title(), "Copied");
        EXPECT_EQ(alert->message(), std::optional<std::string>("The preset link is on the clipboard."));
        EXPECT_EQ(uitest::alertButtonTitles(&window), std::vector<std::string>{"OK"});
        // Tapping OK must clear the model's item, and after the queue runs no alert is left on the
        // window.
        ASSERT_TRUE(uitest::tapAlertAction("OK", &window));
        queue->runPending();
        EXPECT_FALSE(model.alert().has_value());
        EXPECT_EQ(uitest::topAlert(&window), nullptr);
    }
    EXPECT_NE(AlertItem::make("a", "b", "c"), AlertItem::make("a", "b", "c"));
}

}  // namespace
}  // namespace tickora
