// A practice-log screen that records what its pages ask of it.
#pragma once

#include <string>
#include <vector>

#include "practice/log/PracticeLogPages.h"

namespace tickora::testing {

// Records each host call, in order, as its method name in calls. Detail-list requests are kept
// whole in detailRequests instead, so tests can check their sort type, direction, calling page and
// notes flag.
class FakePracticeLogHost : public PracticeLogHost {
  public:
    struct DetailRequest {
        std::int64_t sortType;
        bool ascending;
        std::int64_t callingPage;
        bool notesOnly;
    };
    std::vector<std::string> calls;
    std::vector<DetailRequest> detailRequests;
    bool forcePreviousView = false;

    void scrollToPage(std::int64_t) override { calls.push_back("scrollToPage"); }
    void recalcRanges() override { calls.push_back("recalcRanges"); }
    void filterSettingsChanged() override { calls.push_back("filterSettingsChanged"); }
    void refreshView() override { calls.push_back("refreshView"); }
    void toggleChartView() override { calls.push_back("toggleChartView"); }
    void showJournal() override { calls.push_back("showJournal"); }
    void scrollToLogViewAndDetailEvents(std::int64_t sortType, bool ascending, std::int64_t callingPage,
                                        bool notesOnly) override {
        detailRequests.push_back({sortType, ascending, callingPage, notesOnly});
    }
    void showPDFofPracticeEventsShowingDetail(bool details, bool notesOnly) override {
        // The report call is recorded with its flags spelled out, for example "report detail
        // notes" or "report summary".
        calls.push_back(std::string("report ") + (details ? "detail" : "summary") + (notesOnly ? " notes" : ""));
    }
    void showGoalController() override { calls.push_back("showGoalController"); }
    void deleteGoal() override { calls.push_back("deleteGoal"); }
    void goalSettingDidCancel(const std::shared_ptr<Goal>&) override { calls.push_back("goalSettingDidCancel"); }
    void goalSettingDidFinish(const std::shared_ptr<Goal>&) override { calls.push_back("goalSettingDidFinish"); }
    void goalSettingDidFinishDeletingGoal(const std::shared_ptr<Goal>&) override {
        calls.push_back("goalSettingDidFinishDeletingGoal");
    }
    void addOrEditPracticeEvent(std::shared_ptr<PracticeEvent>, std::shared_ptr<Preset>) override {
        calls.push_back("addOrEditPracticeEvent");
    }
    // The first-load flag is held in a plain field, so a test can set it beforehand and check
    // afterwards whether the model cleared it.
    bool forcePreviousViewForFirstLoad() const override { return forcePreviousView; }
    void setForcePreviousViewForFirstLoad(bool force) override { forcePreviousView = force; }
};

}  // namespace tickora::testing
