// The inbox page. With no message service it says so in place of a list; on
// every appearance its model counts the unread messages, which tells the
// badges. `dismiss` closes it (its Done button).
#pragma once

#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>

#include "messaging/InboxViewModel.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class InboxView : public ViewController {
  public:
    InboxView(std::shared_ptr<InboxViewModel> viewModel, std::function<void()> dismiss);
    // The page in a navigation bar, as the coordinator shows it.
    static std::shared_ptr<ViewController> makeController(std::shared_ptr<InboxViewModel> viewModel,
                                                          std::function<void()> dismiss);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    InboxViewModel& viewModel() { return *viewModel_; }
    QLabel* emptyTitleLabel() const { return emptyTitle_; }
    QLabel* emptyMessageLabel() const { return emptyMessage_; }

  private:
    std::shared_ptr<InboxViewModel> viewModel_;
    std::function<void()> dismiss_;
    QPointer<QLabel> emptyTitle_;
    QPointer<QLabel> emptyMessage_;
};

}  // namespace tickora
