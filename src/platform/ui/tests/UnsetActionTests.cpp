// A click on a control never calls an action that is not there, and a control
// whose action closes the screen it sits on is not touched after that.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QTest>

#include "platform/DevLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

TEST(UnsetActionTest, ControlsGivenAnEmptyActionDoNothingAndSaySo) {
    uitest::ensureApplication();
    DevLogCapture log;
    int runs = 0;

    Button button("Share");
    button.setObjectName("shareButton");
    button.addAction({});
    button.addAction([&] { ++runs; });
    button.resize(80, 30);
    button.show();
    ASSERT_TRUE(uitest::tap(&button));
    EXPECT_EQ(runs, 1) << "the action that is there runs; the empty one is not called";
    EXPECT_TRUE(log.contains("Button shareButton \"Share\" was given no action"));

    SegmentedControl control({"Presets", "Playlists"});
    control.setObjectName("pageSwitch");
    control.addAction({});
    control.resize(200, 32);
    control.show();
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(1).center());
    EXPECT_EQ(control.selectedSegmentIndex(), 1);
    EXPECT_TRUE(log.contains("Segmented control pageSwitch was given no action"));

    auto item = MenuAction::actionWithTitle("Later");
    item->perform();
    EXPECT_TRUE(log.contains("Menu item \"Later\" has no action"));
}

TEST(UnsetActionTest, ASegmentThatClosesItsScreenEndsTheClickThere) {
    uitest::ensureApplication();
    for (const bool momentary : {false, true}) {
        auto* screen = new QWidget;
        auto* control = new SegmentedControl({"Presets", "Playlists", "Goals"}, screen);
        control->setMomentary(momentary);
        control->resize(300, 32);
        int runs = 0;
        // The first action closes the screen at once; the second must not run on the freed control.
        control->addAction([&](SegmentedControl&) {
            ++runs;
            delete screen;
        });
        control->addAction([&](SegmentedControl&) { ++runs; });
        screen->show();
        QPointer<SegmentedControl> alive(control);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rectForSegmentAtIndex(0).center());
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(runs, 1) << (momentary ? "momentary" : "selecting");
    }
}

}  // namespace
}  // namespace tickora
