// Fresh user defaults in a temporary folder and the developer log captured.
#pragma once

#include <gtest/gtest.h>

#include "messaging/TKToolTip.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora::testing {

// Test base that points the file paths at this test's temporary directory and starts every test
// from empty user defaults.
class MessagingFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::setRootForTesting(temp.path());
        UserDefaults::resetForTesting();
    }
    // Both tip switches are turned off before the defaults are cleared, so a test that flipped
    // them cannot change what the next test's tips show.
    void TearDown() override {
        TKToolTip::setShowAllTipsForTesting(false);
        TKToolTip::setSilenceAllTipsForDemo(false);
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    TemporaryDirectory temp;
    DevLogCapture log;
};

}  // namespace tickora::testing
