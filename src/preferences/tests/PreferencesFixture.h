// Every test starts from a fresh user-defaults file in a temporary folder, with
// no settings object created yet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/CloudKeyValueStore.h"
#include "platform/data/UserDefaults.h"
#include "preferences/DefaultsCloudSynchronizer.h"
#include "preferences/Preferences.h"

namespace tickora {

class PreferencesFixture : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override {
        resetAll();
        Paths::setRootForTesting({});
    }

    // Forgets every shared object and moves to a new, empty folder.
    void resetAll() {
        Preferences::resetSharedForTesting();
        DefaultsCloudSynchronizer::resetSharedForTesting();
        UserDefaults::resetForTesting();
        CloudKeyValueStore::resetForTesting();
        dir_ = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir_->path());
    }
    const std::filesystem::path& dir() const { return dir_->path(); }

    UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    // A settings object over the standard defaults; no resource unless one is named.
    std::unique_ptr<Preferences> create(const std::filesystem::path& resource = {}) {
        return std::make_unique<Preferences>(defaults(), resource);
    }

    DevLogCapture quietLog_;  // keeps the developer log out of the test output
    std::unique_ptr<TemporaryDirectory> dir_;
};

// Records the names posted while it lives, leaving out the user defaults' own
// change notifications.
class PostedNames {
  public:
    PostedNames()
        : observer_(observe("", [this](const Notification& n) {
              if (n.name.rfind("UserDefaultsDidChange", 0) == 0 ||
                  n.name == kUserDefaultsDidChangeNotification)
                  return;
              names.push_back(n.name);
              last = n;
          })) {}
    std::vector<std::string> names;
    Notification last;

  private:
    ScopedObserver observer_;
};

}  // namespace tickora
