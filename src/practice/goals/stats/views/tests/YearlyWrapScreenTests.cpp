// The wrap-up's card as a picture (size, headline, JPEG), the teaser with a
// remote description, the screen opened through the coordinator's page, and
// saving into the Pictures folder under names of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include "app/navigation/ScreenRegistry.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "practice/goals/stats/views/ShareableStatsCard.h"
#include "practice/goals/stats/views/YearlyStatsView.h"
#include "practice/log/DatabaseManager.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora::testing {
namespace {

// Each test gets an application, the light styled look, a fresh shared database and test-mode
// standard paths. Teardown resets the screen registry and the database and deletes the test
// Pictures folder.
class YearlyWrapScreenTest : public EntitiesFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        EntitiesFixture::SetUp();
        uitest::installStyledLook(Color::Appearance::Light);
        DatabaseManager::resetSharedForTesting();
        // In test mode writableLocation points at test folders, so saveToPictures never touches
        // the user's real Pictures.
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override {
        ScreenRegistry::resetForTesting();
        DatabaseManager::resetSharedForTesting();
        // The folder is removed while test mode is still on, so the path is the test folder.
        QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        EntitiesFixture::TearDown();
    }
    // Six rounds of posted events and pending main-queue tasks, because each task can post more:
    // the asynchronous calculation, then setStats, then the view's refresh.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::sendPostedEvents();
            mainQueue->runPending();
        }
        QApplication::processEvents();
    }
    // Three tempos and two presets fill both list cards. The emoji in a preset name exercises the
    // emoji font fallback.
    static YearlyStats sampleStats() {
        YearlyStats stats;
        stats.year = 2025;
        stats.totalPracticeTime = 360000;
        stats.longestStreak = 1;
        stats.numberOfDaysInYear = 365;
        stats.topTempos = {{120, 72000}, {96, 36000}, {140, 5400}};
        stats.topPresets = {{"Paradiddles", 54000}, {"Swing 🎷", 18000}};
        return stats;
    }
};

TEST_F(YearlyWrapScreenTest, CardIsA1080By1920JpegWithTheYearUngrouped) {
    const YearlyStats stats = sampleStats();
    EXPECT_EQ(ShareableStatsCard::headline(2025), "Practice in Tickora, 2025");
    QElapsedTimer timer;
    timer.start();
    const auto bytes = ShareableStatsCard::renderJpeg(stats);
    const qint64 ms = timer.elapsed();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0xFF);
    // FF D8 is the JPEG start-of-image marker.
    EXPECT_EQ(bytes[1], 0xD8);  // a JPEG
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(bytes.data(), int(bytes.size()), "JPEG"));
    EXPECT_EQ(decoded.size(), QSize(1080, 1920));
    EXPECT_LT(ms, 2000);  // the bench holds the real figure
    const QImage card = ShareableStatsCard::render(stats, ShareableStatsCard::titleLine(stats));
    ASSERT_TRUE(card.save(QString::fromStdString(uitest::screenshotPath("year-wrap-card.png"))));
    // An overlong title shrinks into its line; the canvas keeps its size.
    const QImage longTitle = ShareableStatsCard::render(stats, std::string(200, 'W'));
    EXPECT_EQ(longTitle.size(), QSize(1080, 1920));
    QFont font(ShareableStatsCard::kRoundedFamily);
    // Two thousand W's never fit in 1016, so the floor 300 × 0.1 = 30 is returned. The tolerance
    // absorbs rounding in that product.
    EXPECT_GE(ShareableStatsCard::fittedSize(std::string(2000, 'W'), font, 300, 1016, 100), 30 - 1e-9);
}

TEST_F(YearlyWrapScreenTest, TeaserShowsTheYearAndReadsTheRemoteTextWithoutHtmlOrLinks) {
    // The stored text holds bold Markdown, a literal backslash-n, a link and a raw HTML tag. The
    // checks below confirm that the tag is dropped, the link is not opened and the text breaks
    // into two lines.
    UserDefaults::standardUserDefaults().setObject(
        Value("**Big** year.\\nSee [us](https://example.com) <b>raw</b>"), YearlyWrapModel::kPreViewTextKey);
    ScreenRequest request;
    request.parameters["year"] = Value(2024);
    request.parameters["showPreScreen"] = Value(true);
    bool dismissed = false;
    request.dismiss = [&] { dismissed = true; };
    YearlyStatsView::registerPage();
    auto page = std::dynamic_pointer_cast<HostingController>(ScreenRegistry::makePage(TickoraPage::YearWrap, request));
    ASSERT_TRUE(page);
    auto* view = qobject_cast<YearlyStatsView*>(page->rootView());
    ASSERT_NE(view, nullptr);
    view->resize(540, 860);
    view->show();
    settle();
    ASSERT_NE(view->teaser(), nullptr);
    EXPECT_EQ(view->teaser()->titleLabel()->text(), "Wrap Up 2024");
    ASSERT_NE(view->teaser()->descriptionLabel(), nullptr);
    EXPECT_FALSE(view->teaser()->descriptionLabel()->openExternalLinks());
    EXPECT_FALSE(view->teaser()->descriptionLabel()->text().contains("<b>raw</b>"));
    // Two lines: the stored "\n" breaks the text.
    const QString shown = view->teaser()->descriptionLabel()->text();
    // The break can appear as the end of a paragraph or as a line break, depending on the HTML
    // that QTextDocument produces.
    EXPECT_TRUE(shown.contains("year.</p>") || shown.contains("year.<br")) << shown.toStdString();
    ASSERT_TRUE(uitest::saveScreenshot(view, uitest::screenshotPath("year-wrap-teaser.png")));
    view->teaser()->notNowButton()->click();
    EXPECT_TRUE(dismissed);
    // One "Not Now" click dismisses the page and raises the stored counter to 1.
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("userDefaultsYearKeyNotNowTimesClicked"), 1);
}

TEST_F(YearlyWrapScreenTest, ScreenGeneratesThenShowsTheCardWithTwoButtons) {
    // Logs one session with the preset in March 2025, of length 3600 at tempo 120, and saves it so
    // the calculator can read it from the database.
    auto p = preset("Paradiddles");
    log(p, at("2025-03-10 10:00:00"), 3600, 120);
    ASSERT_TRUE(view->save());
    ScreenRequest request;
    request.parameters["year"] = Value(2025);
    YearlyStatsView::registerPage();
    auto page = std::dynamic_pointer_cast<HostingController>(ScreenRegistry::makePage(TickoraPage::YearWrap, request));
    auto* screen = qobject_cast<YearlyStatsView*>(page->rootView());
    ASSERT_NE(screen, nullptr);
    screen->resize(540, 860);
    screen->show();
    // No "showPreScreen" parameter was given, so no teaser is built.
    EXPECT_EQ(screen->teaser(), nullptr);
    EXPECT_EQ(screen->buttonCount(), 2);  // admin mode off
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen->model().shareImage().empty() && std::chrono::steady_clock::now() < deadline) settle();
    settle();
    ASSERT_FALSE(screen->model().shareImage().empty());
    EXPECT_TRUE(screen->cardView()->isVisible());
    EXPECT_FALSE(screen->generatingLabel()->isVisible());
    EXPECT_DOUBLE_EQ(screen->model().stats()->totalPracticeTime, 3600);
    ASSERT_TRUE(uitest::saveScreenshot(screen, uitest::screenshotPath("year-wrap-screen.png")));
    // The card fills the height it is given, in its 9:16 shape.
    const QRect card = screen->cardView()->cardRect();
    // In this view the card is limited by height, so the scaled card spans the full height at
    // close to 1080:1920.
    EXPECT_EQ(card.height(), screen->cardView()->height());
    EXPECT_NEAR(double(card.width()) / card.height(), 1080.0 / 1920.0, 0.01);
    EXPECT_FALSE(screen->cardView()->geometry().intersects(screen->buttonRow()->geometry()));
}

TEST_F(YearlyWrapScreenTest, YearOutsideTheCalendarGivesTheEmptyRecord) {
    ScreenRequest request;
    // 10000 lies outside the calendar, so the empty record is set synchronously and the stats
    // exist without any settling.
    request.parameters["year"] = Value(10000);
    YearlyStatsView::registerPage();
    auto page = std::dynamic_pointer_cast<HostingController>(ScreenRegistry::makePage(TickoraPage::YearWrap, request));
    auto* screen = qobject_cast<YearlyStatsView*>(page->rootView());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->model().stats());
    EXPECT_EQ(screen->model().stats()->totalPracticeTime, 0);
    EXPECT_TRUE(screen->model().stats()->topTempos.empty());
}

TEST_F(YearlyWrapScreenTest, SavingTwiceKeepsTwoPictures) {
    const auto bytes = ShareableStatsCard::renderJpeg(sampleStats());
    std::vector<std::optional<std::string>> results;
    for (int i = 0; i < 2; ++i)
        YearlyStatsView::saveToPictures(bytes, 2025, [&](std::optional<std::string> error) { results.push_back(error); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0]);
    EXPECT_FALSE(results[1]);
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_TRUE(pictures.exists("Tickora Wrap Up 2025.jpg"));
    EXPECT_TRUE(pictures.exists("Tickora Wrap Up 2025 2.jpg"));
}

}  // namespace
}  // namespace tickora::testing
