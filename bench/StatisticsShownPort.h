// The practice-log screen's port for benchmarks that time the screen's model
// until its statistics are shown: the statistics count as shown when the
// progress display goes. Every other call lands nowhere and the widget hosts no
// pages, so only the model's and the store's own work is measured.
#pragma once

#include <cstdint>
#include <string>

#include "practice/log/PracticeLogPort.h"

namespace tickora::bench {

struct StatisticsShownPort : PracticeLogPort {
    bool shown = false;
    void hideProgress() override { shown = true; }

    void headerChanged() override {}
    void showProgress(const std::string&) override {}
    void showDarkOverlay(const std::string&) override {}
    void hideDarkOverlay() override {}
    void setShowAllButtonHidden(bool) override {}
    std::int64_t currentPage() const override { return 0; }
    void scrollToPage(std::int64_t) override {}
    bool isRootOfPresentedNavigation() const override { return false; }
    void dismissScreen() override {}
    void popSelf() override {}
    void popPushedScreen() override {}
    PracticeLogListPage* listPage() override { return nullptr; }
    PracticeLogStatisticsPage* statisticsPage() override { return nullptr; }
};

}  // namespace tickora::bench
