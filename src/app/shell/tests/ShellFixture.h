// Fresh settings, documents and credentials in a temporary folder, the manual
// main queue with virtual time, and the developer log captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/AppDetails.h"
#include "app/shell/StartupCode.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/net/Credentials.h"
#include "preferences/Preferences.h"

namespace tickora::testing {

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(temp.path());
        resetSettings();
        Credentials::setStore(nullptr);
        StartupServices::resetForTesting();
        StartupCode::resetSharedInstanceForTesting();
        AppDetails::setBundleInfoForTesting(std::nullopt);
    }
    void TearDown() override {
        StartupCode::resetSharedInstanceForTesting();
        StartupServices::resetForTesting();
        AppDetails::setBundleInfoForTesting(std::nullopt);
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
        Paths::setRootForTesting({});
    }
    // As the next process finds them: reread from the files.
    void resetSettings() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    bool logged(const std::string& text) const {
        const auto lines = log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    TemporaryDirectory temp;
    std::shared_ptr<ManualMainQueue> mainQueue;
    DevLogCapture log;
};

}  // namespace tickora::testing
