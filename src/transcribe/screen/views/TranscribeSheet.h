// How the transcribe screen shows its sheets: the sheet's content in a hosting
// screen with a navigation bar, presented as a page sheet, telling the screen
// when it has gone however it was closed (its own button, Escape, a click
// outside), so the flag that presented it can be cleared.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

class TranscribeSheetController : public NavigationController {
  public:
    TranscribeSheetController(std::shared_ptr<HostingController> root, std::function<void()> onDismissed);

    HostingController& hosting() const { return *hosting_; }
    QWidget* content() const { return hosting_->rootView(); }
    // Closes the sheet as its own "Done" or "Cancel" does.
    std::function<void()> dismissAction() { return hosting_->dismissAction(); }

    void viewDidDisappear(bool animated) override;

  private:
    std::shared_ptr<HostingController> hosting_;
    std::function<void()> onDismissed_;
};

// `content` (owned by the sheet) titled `title`, or with no navigation bar when
// the title is empty.
std::shared_ptr<TranscribeSheetController> makeTranscribeSheet(QWidget* content, const std::string& title,
                                                               std::function<void()> onDismissed = {});

}  // namespace tickora
