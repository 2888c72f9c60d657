// Registered factories make their screens; everything else gets the placeholder.
#include <gtest/gtest.h>

#include "app/navigation/PlaceholderScreen.h"
#include "app/navigation/ScreenRegistry.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

class ScreenRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        ScreenRegistry::resetForTesting();
    }
    void TearDown() override { ScreenRegistry::resetForTesting(); }
};

// Without a factory, makePage returns a PlaceholderScreen titled with the page's display name,
// whose message says that page is not available yet. makeScreen by name does the same.
TEST_F(ScreenRegistryTest, UnregisteredPagesAndScreensAnswerAPlaceholderThatSaysSo) {
    auto screen = ScreenRegistry::makePage(TickoraPage::PracticeLog);
    auto* placeholder = dynamic_cast<PlaceholderScreen*>(screen.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->title(), "Practice Log");
    EXPECT_EQ(uitest::labelText(screen->view(), "placeholderMessage"), "Practice Log is not available yet.");

    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(ScreenRegistry::makeScreen(screens::kTagList).get()), nullptr);
}

// Registering a second factory for the same page replaces the first, which would have returned
// null. The request's parameters reach the factory as given, and the factory's own screen is
// returned.
TEST_F(ScreenRegistryTest, ARegisteredFactoryGetsTheRequestAndALaterOneReplacesIt) {
    auto made = std::make_shared<ViewController>();
    std::string seenYear;
    ScreenRegistry::registerPage(TickoraPage::YearWrap, [](const ScreenRequest&) { return nullptr; });
    ScreenRegistry::registerPage(TickoraPage::YearWrap, [&](const ScreenRequest& request) {
        seenYear = request.parameters.at("year").toString();
        return made;
    });
    EXPECT_TRUE(ScreenRegistry::hasPage(TickoraPage::YearWrap));
    // Registering a page does not make hasScreen true for the page's name.
    EXPECT_FALSE(ScreenRegistry::hasScreen("YearWrap")) << "pages and screen names do not meet";
    ScreenRequest request;
    request.parameters["year"] = Value("2023");
    EXPECT_EQ(ScreenRegistry::makePage(TickoraPage::YearWrap, request), made);
    EXPECT_EQ(seenYear, "2023");
}

// A factory that returns null counts as missing, so the placeholder comes back instead.
TEST_F(ScreenRegistryTest, AFactoryThatMakesNothingGivesThePlaceholder) {
    ScreenRegistry::registerScreen(screens::kAbout, [](const ScreenRequest&) { return nullptr; });
    EXPECT_NE(dynamic_cast<PlaceholderScreen*>(ScreenRegistry::makeScreen(screens::kAbout).get()), nullptr);
}

}  // namespace
}  // namespace tickora
