// Shows notation driven by a view model: the notation page in a scroll area,
// joined to the model by a WebViewCoordinator. Setting a model (also the same
// one again) cancels the running subscription and starts reading its commands
// anew; commands reach the page on the main queue.
#pragma once

#include <QWidget>
#include <memory>

#include "notation/views/NotationPage.h"
#include "notation/views/WebViewCoordinator.h"

class QScrollArea;

namespace tickora::notation {

class MusicView : public QWidget {
  public:
    explicit MusicView(std::shared_ptr<MusicViewModelProtocol> viewModel, QWidget* parent = nullptr);
    ~MusicView() override;

    const std::shared_ptr<MusicViewModelProtocol>& viewModel() const { return viewModel_; }
    // The view's update: installs the model and restarts the subscription.
    void setViewModel(std::shared_ptr<MusicViewModelProtocol> viewModel);

    NotationPage* page() const { return page_; }
    const std::shared_ptr<WebViewCoordinator>& coordinator() const { return coordinator_; }

  private:
    std::shared_ptr<MusicViewModelProtocol> viewModel_;
    std::shared_ptr<WebViewCoordinator> coordinator_;
    QScrollArea* scroll_ = nullptr;
    NotationPage* page_ = nullptr;
};

}  // namespace tickora::notation
