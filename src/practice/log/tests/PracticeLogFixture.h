// A fresh store, user defaults, global state, goal manager and practice-log
// engine, in London with "now" pinned, and the practice log on screen.
#pragma once

#include <chrono>
#include <thread>

#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/StreakCalculator.h"
#include "practice/log/DatabaseManager.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {

// Every test gets a fresh engine, goal manager and global state, with the practice log marked as
// on screen and "now" pinned to 15:00 on 20 March 2024. TearDown releases the engine before
// settle() and before clearing the state it reads, then lifts the date pin last of all.
class PracticeLogFixture : public EntitiesFixture {
  protected:
    void SetUp() override {
        EntitiesFixture::SetUp();
        AppData::resetForTesting();
        TKState::resetForTesting();
        GoalManager::resetSharedForTesting();
        DatabaseManager::resetSharedForTesting();
        Goal::setGoalForFilter(nullptr);
        TKState::setIsViewingPracticeLog(true);
        setNow("2024-03-20 15:00:00");
    }
    void TearDown() override {
        DatabaseManager::resetSharedForTesting();
        settle();
        GoalManager::resetSharedForTesting();
        Goal::setGoalForFilter(nullptr);
        AppData::resetForTesting();
        TKState::resetForTesting();
        now_.reset();
        EntitiesFixture::TearDown();
    }
    void setNow(const std::string& when) {
        // The old pinned date is ended before the new one starts, so only one pin is ever live.
        now_.reset();
        now_ = std::make_unique<ScopedCurrentDate>(at(when));
    }
    void save() { ASSERT_TRUE(view->save()); }
    DatabaseManager& db() { return DatabaseManager::sharedInstance(); }
    // The engine's defaults, with the filter's dates over the whole log.
    void setUpFilter(std::int32_t type) {
        db().defaultSetup();
        db().presetFilterType = type;
        // The tempo range 1 to 999 and dates from 2000 up to "now" keep the tempo and date limits
        // from hiding any event in the test logs, so only the filter type decides the result.
        db().minBPM = 1;
        db().maxBPM = 999;
        db().filterStartDate = at("2000-01-01 00:00:00");
        db().filterEndDate = CurrentDate::now();
        db().resetFilterPredicates();
    }
    template <class Done>
    bool pumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (mainQueue->runPending() == 0) std::this_thread::yield();
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }
    // Recalculates and waits for the result.
    void recalculate() {
        bool done = false;
        db().recalculate([&] { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
    }
    // Returns -1 when no summary has been calculated yet. Otherwise it returns the period total of
    // the index-th record filed under the key.
    std::int64_t totalOf(const char* key, int index = 0) {
        const auto& summary = db().summaryTimeStatsForCurrentFilterSettings;
        if (!summary) return -1;
        const Value& records = summary->at(key);
        return records.asArray()->at(static_cast<std::size_t>(index)).asDictionary()->at(kStatsKey_periodTotalSeconds)
            .toInt();
    }

    std::unique_ptr<ScopedCurrentDate> now_;
};

}  // namespace tickora::testing
