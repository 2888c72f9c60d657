// The banner's times on virtual time, its title rule and its tap; the help
// button opening the provider's address.
#include "WindowFixture.h"
#include "app/navigation/Coordinator.h"
#include "messaging/views/HelpButton.h"
#include "messaging/views/OnboardingTip.h"
#include "messaging/views/TKBanner.h"

namespace tickora {
namespace {

using BannerTest = testing::WindowFixture;

// The title is the name, a blank and the suffix. A name of exactly 20 characters stays whole, and
// a longer one keeps 20 characters plus "…". The accented case checks that counting is by
// characters, not UTF-8 bytes.
TEST(PresetBannerTitle, CutsLongNamesByCharacters) {
    struct Case {
        std::string name;
        std::string title;
    };
    for (const Case& c : {Case{"Short", "Short loaded"}, Case{"Exactly twenty chars", "Exactly twenty chars loaded"},
                          Case{"A name of twenty-eight chars", "A name of twenty-eig… loaded"},
                          Case{"Étude für Übungszwecke Nr. 1", "Étude für Übungszwec… loaded"}})
        EXPECT_EQ(TKBanner::presetBannerTitle(c.name, "loaded"), c.title) << c.name;
}

// On virtual time, the preset shows after 0.4 s, so it is absent at 0.39 and present at 0.41. It
// then lasts 5 s from showing.
TEST_F(BannerTest, APresetBannerComesAfterADelayGoesByItselfAndTapsOnce) {
    int taps = 0;
    TKBanner::showBannerWithPresetName("A name of twenty-eight chars", "loaded", "checkmark.circle", [&] { ++taps; });
    queue->advance(0.39);
    EXPECT_EQ(TKBanner::currentBanner(window.get()), nullptr);
    queue->advance(0.02);
    TKBanner* banner = TKBanner::currentBanner(window.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->title(), "A name of twenty-eig… loaded");
    EXPECT_EQ(banner->subtitle(), "Tap to View");
    // Above the screens, inside the window, at the top.
    EXPECT_TRUE(window->rect().contains(banner->geometry()));
    EXPECT_LT(banner->geometry().top(), 40);
    EXPECT_EQ(window->children().last(), banner);
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("banner-main-window.png")));

    // 0.41 + 4.98 = 5.39 s, just under the 5.4 s end; another 0.02 passes it.
    queue->advance(4.98);
    EXPECT_NE(TKBanner::currentBanner(window.get()), nullptr) << "still there just before 5.4 s";
    queue->advance(0.02);
    EXPECT_EQ(TKBanner::currentBanner(window.get()), nullptr);
    EXPECT_EQ(taps, 0);

    // Zero delay, no subtitle and no icon; advance(0) runs the queued show.
    TKBanner::showBannerWithTitle("Saved", "", QImage(), "", 0, 5, [&] { ++taps; });
    queue->advance(0);
    banner = TKBanner::currentBanner(window.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(uitest::tap(banner));
    // A tap hides the banner at once, so currentBanner no longer finds it.
    EXPECT_EQ(TKBanner::currentBanner(window.get()), nullptr);
    // Going past the old auto-dismiss time runs nothing more, so the action ran exactly once.
    queue->advance(10);
    EXPECT_EQ(taps, 1);
}

TEST_F(BannerTest, TheHelpButtonOpensTheProvidersAddressWhenTapped) {
    std::vector<std::string> opened;
    Coordinator::shared().setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::string address = "https://tickora.example/help/library";
    // The provider is asked at tap time: the address changes after the widget is made, and the new
    // one is opened.
    auto item = HelpButton::initWithUrlProvider([&] { return address; });
    QWidget* button = item->makeWidget(root->view());
    button->show();
    address = "https://tickora.example/help/goals";
    EXPECT_TRUE(uitest::tap(button));
    EXPECT_EQ(opened, std::vector<std::string>{"https://tickora.example/help/goals"});
    // Clearing the opener stops the shared coordinator from calling a lambda that refers to this
    // test's locals.
    Coordinator::shared().setURLOpener({});
    // An empty address from the provider yields no item at all.
    EXPECT_EQ(HelpButton::initWithUrlProvider([] { return std::string(); }), nullptr)
        << "a page without an address gets no button";
}

TEST_F(BannerTest, AnOnboardingTipRowKeepsItsIconColumnBesideItsTexts) {
    // The 50 passed here is the icon column's width. The checks that follow keep the title right
    // of the icon and the icon at least kIconPadding from the left.
    OnboardingTip row("Find any song", "Search the catalogue for its tempo and key.", "magnifyingglass", 50,
                      root->view());
    row.resize(420, row.sizeHint().height());
    row.show();
    EXPECT_EQ(row.iconView()->width(), 50);
    EXPECT_EQ(uitest::labelText(&row, "onboardingTipTitle"), "Find any song");
    QWidget* title = row.findChild<QWidget*>("onboardingTipTitle");
    EXPECT_GE(title->geometry().left(), row.iconView()->geometry().right());
    EXPECT_GE(row.iconView()->geometry().left(), OnboardingTip::kIconPadding);
    EXPECT_TRUE(uitest::saveScreenshot(&row, uitest::screenshotPath("onboarding-tip.png")));
}

}  // namespace
}  // namespace tickora
