// The remembered screen layout and the safe-area offsets.
#include "ShellFixture.h"
#include "app/shell/TKLayout.h"
#include "ui/helpers/DeviceInfo.h"

namespace tickora::testing {
namespace {

class TKLayoutTest : public ShellFixture {
  protected:
    // TKLayout is shared and the idiom is global, so both are put back after each test; Tablet is
    // the idiom the tests assume at their start.
    void TearDown() override {
        TKLayout::resetForTesting();
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        ShellFixture::TearDown();
    }
};

TEST_F(TKLayoutTest, TheSavedLayoutIsReadBackOnlyWhenItIsOneOfTheThree) {
    auto& layout = TKLayout::shared();
    EXPECT_EQ(layout.savedScreenLayout(), TKLayout::kSideBySide) << "the desktop's default";
    layout.setScreenLayout(TKLayout::kMetronomeOnly);
    layout.saveLayout();
    EXPECT_EQ(layout.savedScreenLayout(), TKLayout::kMetronomeOnly);
    // 3 lies past the three known layouts and -1 lies below them, so each falls back to the
    // idiom's default: the library alone on a phone, side by side on a tablet.
    for (std::int64_t stored : {3, -1}) {
        UserDefaults::standardUserDefaults().setInteger(stored, TKLayout::kDefaultLastScreenLayout);
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Phone);
        EXPECT_EQ(layout.savedScreenLayout(), TKLayout::kLibraryOnly) << stored;
        DeviceInfo::setIdiom(DeviceInfo::Idiom::Tablet);
        EXPECT_EQ(layout.savedScreenLayout(), TKLayout::kSideBySide) << stored;
    }
    layout.setScreenLayout(TKLayout::kSideBySide);
    EXPECT_TRUE(layout.isLibraryPageVisible());
    EXPECT_TRUE(layout.isSequencerPageVisible());
    EXPECT_FALSE(layout.isFullScreenLayout());
}

TEST_F(TKLayoutTest, TheSideWithoutTheHousingKeepsOnlyThePaddingForTheCurve) {
    bool notchOnRight = true;
    // The reader is asked on each query, so flipping notchOnRight changes the next answer without
    // a new safe area.
    TKLayout::setNotchOnRightReader([&] { return notchOnRight; });
    auto& layout = TKLayout::shared();
    layout.updateSafeArea({.top = 20, .left = 44});
    EXPECT_EQ(layout.fullSafeOffsetVertical(), 20);
    // From a left inset of 44, the notch side gets the full 44 and the other side 10. With no
    // inset both sides are 0, so the 10 applies only while there is an inset.
    EXPECT_EQ(layout.leftSafeOffsetLessWithNoNotch(), 10);
    EXPECT_EQ(layout.rightSafeOffsetLessWithNoNotch(), 44);
    notchOnRight = false;
    EXPECT_EQ(layout.leftSafeOffsetLessWithNoNotch(), 44);
    EXPECT_EQ(layout.rightSafeOffsetLessWithNoNotch(), 10);
    layout.updateSafeArea({});
    EXPECT_EQ(layout.leftSafeOffsetLessWithNoNotch(), 0);
    EXPECT_EQ(layout.rightSafeOffsetLessWithNoNotch(), 0);

    // 568 and 569 straddle the threshold: up to 568 the pop-up is 320 high, and from 569 on it is
    // 365; the width stays 267.
    EXPECT_EQ(TKLayout::sizeForLabelsPopUpFor(568), (TKLayout::Size{267, 320}));
    EXPECT_EQ(TKLayout::sizeForLabelsPopUpFor(569), (TKLayout::Size{267, 365}));
}

}  // namespace
}  // namespace tickora::testing
