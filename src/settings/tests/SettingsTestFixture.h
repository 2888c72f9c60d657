// A fresh settings world for the settings models: the manual main queue with
// virtual time, user defaults in a new temporary folder and no settings object
// yet, so each test reads only what it stored.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"

namespace tickora::settingstest {

class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::install();
        forget();
        dir_ = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir_->path());
    }
    void TearDown() override {
        forget();
        Paths::setRootForTesting({});
    }
    static void forget() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    std::shared_ptr<ManualMainQueue> queue;

  private:
    DevLogCapture quietLog_;
    std::unique_ptr<TemporaryDirectory> dir_;
};

}  // namespace tickora::settingstest
