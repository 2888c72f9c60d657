// What the practice-log screen's model asks of the widget that shows it. Every
// call defaults to nothing, so tests implement only what they look at.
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
    virtual void headerChanged() {}
    // The indeterminate progress display over the pages, with its text.
    virtual void showProgress(const std::string& /*text*/) {}
    virtual void hideProgress() {}
    // The dark overlay over the header (show-all and detail view); a tap on it
    // goes to the model's overlayTapped.
    virtual void showDarkOverlay(const std::string& /*text*/) {}
    virtual void hideDarkOverlay() {}
    virtual void setShowAllButtonHidden(bool /*hidden*/) {}
    // Paging (the paged layout only).
    virtual std::int64_t currentPage() const { return 0; }
    virtual void scrollToPage(std::int64_t /*page*/) {}
    // Leaving: the screen is the root of the navigation it was presented in
    // (then it is dismissed), or was pushed onto one (then it is popped).
    virtual bool isRootOfPresentedNavigation() const { return true; }
    virtual void dismissScreen() {}
    virtual void popSelf() {}
    // Pops an editor or picker the screen pushed.
    virtual void popPushedScreen() {}
    // The hosted pages, when they are there and speak the screen's interface.
    virtual PracticeLogListPage* listPage() { return nullptr; }
    virtual PracticeLogStatisticsPage* statisticsPage() { return nullptr; }
};

}  // namespace tickora
