// The library's chart action over a real store: offered only with the setting on
// and a chart on the clipboard; choosing it stores the encoded link and shows the banner.
#include <gtest/gtest.h>

#include "AppDataFixture.h"
#include "exchange/attachments/views/ForScoreHelpers.h"
#include "platform/Pasteboard.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// The banner hook is set after the app data fixture has started. It records each banner instead of
// showing it, so the test can check the banner's fields.
class ForScoreHelpersTest : public testing::AppDataFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        AppDataFixture::SetUp();
        ForScoreHelpers::setBannerPresenter([this](const ForScoreHelpers::Banner& banner) { banners.push_back(banner); });
    }
    // Clears the hook and the clipboard, so a later test does not find this test's chart.
    void TearDown() override {
        ForScoreHelpers::setBannerPresenter(nullptr);
        Pasteboard::generalPasteboard().setString("");
        AppDataFixture::TearDown();
    }
    std::vector<ForScoreHelpers::Banner> banners;
};

TEST_F(ForScoreHelpersTest, TheChartOnTheClipboardBecomesThePresetsLinkWhenTheSettingIsOn) {
    auto song = preset("Song");
    // The padded "  My Chart  " is trimmed: the title shows "My Chart", and the link encodes the
    // space as %20 and appends ".pdf".
    Pasteboard::generalPasteboard().setString("  My Chart  ");
    // With the setting off, no action is offered even though a chart is on the clipboard.
    prefs().forScoreMode.set(false);
    EXPECT_EQ(ForScoreHelpers::optionalForScoreFromClipboardActionFor(song), nullptr);

    prefs().forScoreMode.set(true);
    auto action = ForScoreHelpers::optionalForScoreFromClipboardActionFor(song);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->title, "Add forScore chart: My Chart");
    EXPECT_FALSE(action->image.empty());
    action->perform();
    EXPECT_EQ(song->extraInfoWebsiteURL(), std::optional<std::string>("forscore://open?path=My%20Chart.pdf"));
    // Once the store settles it reports no unsaved changes, so the link was stored and not just
    // set in memory.
    settle();
    EXPECT_FALSE(view->hasChanges());  // stored
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].title, "Chart added as External Link");
    EXPECT_EQ(banners[0].subtitle, "");
    EXPECT_EQ(banners[0].systemImageName, "checkmark.circle.fill");
    EXPECT_DOUBLE_EQ(banners[0].delayShowing, 0.1);
    EXPECT_DOUBLE_EQ(banners[0].autoDismissAfter, 3.0);

    // A name ending in ".txt", one containing ":/", and an empty clipboard each give no action.
    for (const char* unsuitable : {"a.txt", "x:/y", ""}) {
        Pasteboard::generalPasteboard().setString(unsuitable);
        EXPECT_EQ(ForScoreHelpers::optionalForScoreFromClipboardActionFor(song), nullptr) << unsuitable;
    }
}

}  // namespace
}  // namespace tickora
