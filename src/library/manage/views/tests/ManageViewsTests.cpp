// The prompts of the preset operations on real alerts, and the label swatch.
#include "ManageViewsFixture.h"
#include "library/manage/views/LibraryManageViews.h"
#include "library/manage/views/ScreenPromptPresenter.h"

namespace tickora::testing {
namespace {

using ManageViewsTest = ManageViewsFixture;

// Renaming to a name already in the library brings a "Whoops" alert with kNameInUse. Dismissing it
// reopens the name prompt still holding "Taken". A padded "  Shuffle  " is then trimmed and taken,
// and the completion gets an empty message.
TEST_F(ManageViewsTest, RenameThroughRealAlertsRefusesALibraryNameThenAccepts) {
    show(std::make_shared<ViewController>());
    preset("Taken");
    auto groove = preset("Groove");
    auto caller = promptCallerOverFrontScreen();
    ASSERT_TRUE(caller);
    std::optional<std::string> message;
    PresetHelpers::renamePreset(groove, caller, [&](const std::string& m) { message = m; });
    // settleMain runs posted events and the main queue, so the next alert is on screen before it
    // is looked up.
    settleMain();
    const auto typeAndOK = [&](const char* text) {
        auto alert = uitest::topAlert(window.get());
        ASSERT_TRUE(alert);
        ASSERT_EQ(alert->textFields().size(), 1u);
        // Each name prompt must offer exactly one text field, with Cancel before OK.
        EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Cancel", "OK"}));
        alert->textFields()[0]->setText(text);
        ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
        settleMain();
    };
    typeAndOK("Taken");
    auto whoops = uitest::topAlert(window.get());
    ASSERT_TRUE(whoops);
    EXPECT_EQ(whoops->title(), "Whoops");
    EXPECT_EQ(whoops->message(), PresetHelpers::kNameInUse);
    ASSERT_TRUE(uitest::tapAlertAction("OK", window.get()));
    settleMain();
    EXPECT_EQ(uitest::topAlert(window.get())->textFields()[0]->text().toStdString(), "Taken");
    typeAndOK("  Shuffle  ");
    EXPECT_EQ(groove->name(), "Shuffle");
    EXPECT_EQ(message, "");
}

// "#FF9500" and "FF9500" both give the orange at the centre, and unreadable text gives black. The
// corner pixel is transparent. The width divided by the device pixel ratio comes to about the 24
// points asked for.
TEST_F(ManageViewsTest, SwatchIsACircleOfTheColourOrBlack) {
    const auto centre = [](const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); };
    const QImage orange = labelColorImage("#FF9500", 24);
    ASSERT_FALSE(orange.isNull());
    EXPECT_EQ(centre(orange), QColor(255, 149, 0));
    EXPECT_EQ(orange.pixelColor(0, 0).alpha(), 0) << "outside the circle is transparent";
    EXPECT_EQ(centre(labelColorImage("FF9500", 24)), QColor(255, 149, 0));
    EXPECT_EQ(centre(labelColorImage("zz", 24)), QColor(0, 0, 0));
    EXPECT_NEAR(orange.width() / orange.devicePixelRatio(), 24.0, 0.5);
}

}  // namespace
}  // namespace tickora::testing
