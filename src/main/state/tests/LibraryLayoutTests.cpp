// The library pane's size flag: absent reads regular, toggles flip it, and the
// completion runs once, before the call returns.
#include <gtest/gtest.h>

#include "main/state/LibraryLayout.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

class LibraryLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(dir.path());
        UserDefaults::resetForTesting();
    }
    void TearDown() override {
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    TemporaryDirectory dir;
};

TEST_F(LibraryLayoutTest, TogglesFromAbsentAndBackWithOneCompletionEach) {
    EXPECT_FALSE(LibraryLayout::isLibraryPaneMinimized());
    int completions = 0;
    LibraryLayout::toggleLibraryMinimizedSizeWithCompletion([&] {
        ++completions;
        EXPECT_TRUE(LibraryLayout::isLibraryPaneMinimized());  // stored before the completion
    });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(kDefault_LibraryMinimizedOniPad));
    LibraryLayout::toggleLibraryMinimizedSizeWithCompletion([&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(LibraryLayout::isLibraryPaneMinimized());

    LibraryLayout::setLibraryPaneSizeMinimized(true, [&] { ++completions; });
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(LibraryLayout::isLibraryPaneMinimized());
}

}  // namespace
}  // namespace tickora
