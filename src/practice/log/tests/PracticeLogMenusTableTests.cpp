// Every entry of the statistics page's goal menu, walked one by one in each
// state the page can be in: no goal for the filter, a goal not being viewed,
// and a goal being viewed. Each entry must, chosen, reach the practice log's
// host (the goal page, a recalculation, a delete) or ask first.
#include "FakePracticeLogHost.h"
#include "PracticeLogFixture.h"
#include "practice/log/LogStatisticsModel.h"

namespace tickora::testing {
namespace {

class LogStatisticsMenusTableTest : public PracticeLogFixture {
  protected:
    void SetUp() override {
        PracticeLogFixture::SetUp();
        setUpFilter(kFilterEverything);
        db().filterStartDate = CurrentDate::now().addingTimeInterval(-10 * 86400.0);
    }
    // A fresh page in the named state.
    void arrange(int state) {
        Goal::turnOffGoalView();
        Goal::setGoalForFilter(nullptr);
        if (state > 0) {
            auto goal = Goal::make();
            goal->openGoalPeriod = 7;
            goal->minsPerOpenGoalPeriod = 70;
            Goal::setGoalForFilter(goal);
        }
        if (state > 1) Goal::turnOnGoalView();
        statistics = std::make_unique<LogStatisticsModel>(db(), &host);
        statistics->confirmDeleteGoal = [this] { ++confirmations; };
        statistics->updateGoalButtonTitle();
        statistics->reloadData();
    }

    FakePracticeLogHost host;
    std::unique_ptr<LogStatisticsModel> statistics;
    int confirmations = 0;
};

TEST_F(LogStatisticsMenusTableTest, EveryEntryOfTheGoalMenuDoesSomething) {
    const char* states[] = {"no goal", "a goal, not viewed", "a goal, viewed"};
    for (int state = 0; state < 3; ++state) {
        arrange(state);
        const std::size_t count = statistics->goalEditMenu().size();
        EXPECT_GT(count, 0u) << states[state];
        for (std::size_t i = 0; i < count; ++i) {
            arrange(state);
            const auto entry = statistics->goalEditMenu().at(i);
            const std::size_t callsBefore = host.calls.size();
            const int confirmationsBefore = confirmations;
            statistics->perform(entry.action);
            EXPECT_TRUE(host.calls.size() > callsBefore || confirmations > confirmationsBefore)
                << states[state] << ": " << entry.title << " did nothing";
        }
    }
    Goal::setGoalForFilter(nullptr);
}

}  // namespace
}  // namespace tickora::testing
