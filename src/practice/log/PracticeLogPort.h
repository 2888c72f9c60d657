// What the practice-log screen's model asks of the widget that shows it. The
// widget answers every call; tests share one recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class PracticeLogListPage;
class PracticeLogStatisticsPage;

class PracticeLogPort {
  public:
    virtual ~PracticeLogPort() = default;
    // The header's texts changed; the widget reads them from the model.
    virtual void headerChanged() = 0;
    // The indeterminate progress display over the pages, with its text.
    virtual void showProgress(const std::string& text) = 0;
    virtual void hideProgress() = 0;
    // The dark overlay over the header (show-all and detail view); a tap on it
    // goes to the model's overlayTapped.
    virtual void showDarkOverlay(const std::string& text) = 0;
    virtual void hideDarkOverlay() = 0;
    virtual void setShowAllButtonHidden(bool hidden) = 0;
    // Paging (the paged layout only).
    virtual std::int64_t currentPage() const = 0;
    virtual void scrollToPage(std::int64_t page) = 0;
    // Leaving: the screen is the root of the navigation it was presented in
    // (then it is dismissed), or was pushed onto one (then it is popped).
    virtual bool isRootOfPresentedNavigation() const = 0;
    virtual void dismissScreen() = 0;
    virtual void popSelf() = 0;
    // Pops an editor or picker the screen pushed.
    virtual void popPushedScreen() = 0;
    // The hosted pages, when they are there and speak the screen's interface.
    virtual PracticeLogListPage* listPage() = 0;
    virtual PracticeLogStatisticsPage* statisticsPage() = 0;
};

}  // namespace tickora
