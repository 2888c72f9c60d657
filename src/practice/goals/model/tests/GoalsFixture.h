// A fresh store and fresh user defaults in London, "now" pinned to a wall-clock
// time, a fresh goal manager and an empty list of pending notifications.
#pragma once

#include <chrono>
#include <thread>

#include "messaging/notifications/LocalNotificationManager.h"
#include "practice/goals/model/GoalManager.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {

class GoalsFixture : public EntitiesFixture {
  protected:
    void SetUp() override {
        EntitiesFixture::SetUp();
        GoalManager::resetSharedForTesting();
        LocalNotificationManager::sharedInstance().resetForTesting();
    }
    void TearDown() override {
        settle();
        GoalManager::resetSharedForTesting();
        LocalNotificationManager::sharedInstance().resetForTesting();
        now_.reset();
        EntitiesFixture::TearDown();
    }
    void setNow(const std::string& when) {
        now_.reset();
        now_ = std::make_unique<ScopedCurrentDate>(at(when));
    }
    // Runs the main queue until `done` holds; background jobs may be waiting on it.
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (mainQueue->runPending() == 0) std::this_thread::yield();
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }

    std::unique_ptr<ScopedCurrentDate> now_;
};

}  // namespace tickora::testing
