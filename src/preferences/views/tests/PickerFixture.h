// Screen tests of the pickers: a Qt application without a display, the manual main
// queue, and user defaults in a fresh temporary folder with no settings object yet.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include <memory>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"

namespace tickora {

class PickerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        forgetSettings();
        dir_ = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir_->path());
    }
    void TearDown() override {
        forgetSettings();
        Paths::setRootForTesting({});
    }

    // Drops the shared settings object and the open user defaults; the next use
    // reads both again from the files in the current folder.
    static void forgetSettings() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }

    // The menu a picker has open now, or null.
    static QMenu* openMenu() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
        return nullptr;
    }

    std::shared_ptr<ManualMainQueue> queue;

  private:
    DevLogCapture quietLog_;
    std::unique_ptr<TemporaryDirectory> dir_;
};

}  // namespace tickora
