// The "Tempo Automation" page of the loaded playlist: a static page that says
// what the per-loop tempo change and the tempo boundaries do and where they are
// set (the playlist settings sheet). It holds and writes nothing, so Done and
// Cancel mean the same: both tell the delegate the page was cancelled, and the
// library screen closes it.
#pragma once

#include <memory>

#include "platform/ui/StaticTableViewController.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"

namespace tickora {

class TempoAutomationTableViewControllerDelegate {
  public:
    virtual ~TempoAutomationTableViewControllerDelegate() = default;
    virtual void tempoAutomationTableViewControllerDelegateDidFinish() = 0;
    virtual void tempoAutomationTableViewControllerDelegateDidCancel() = 0;
};

class TempoAutomationTableViewController : public StaticTableViewController,
                                           public Storyboarded<TempoAutomationTableViewController> {
  public:
    static constexpr const char* storyboardName = "PresetsPlaylistsStoryboard";
    static constexpr const char* kTitle = "Tempo Automation";

    TempoAutomationTableViewController();

    std::weak_ptr<TempoAutomationTableViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TempoAutomationTableViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void doneTouched();
    void cancelTouched();

  private:
    std::weak_ptr<TempoAutomationTableViewControllerDelegate> delegate_;
};

}  // namespace tickora
