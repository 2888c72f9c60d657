// The link editor sheet over EditWebsiteViewModel: "Edit Link" with a form of
// the button title and the address ("Paste in the URL of the website you want
// to link to"), a red trash button that asks before deleting, and "Done". The
// owner hears the result when the sheet goes, whatever closed it.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "exchange/attachments/EditWebsiteViewModel.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class AlertModifier;

class EditWebsiteView : public DeclarativeView {
  public:
    static constexpr const char* kTitle = "Edit Link";
    static constexpr const char* kDeleteMessage = "Are you sure you want to delete this link?";

    using Presenter = std::function<ViewController*()>;

    // Alerts are presented by `presenter` (the hosting screen).
    EditWebsiteView(EditWebsiteViewModel& viewModel, Presenter presenter, QWidget* parent = nullptr);

    EditWebsiteViewModel& viewModel() { return viewModel_; }
    QLineEdit* titleField() const { return titleField_; }
    QLineEdit* urlField() const { return urlField_; }
    QPushButton* trashButton() const { return trash_; }
    // The trash button: asks "Delete" / "Cancel" before deleting.
    void showDeleteConfirmation();
    bool showingDeleteConfirmationDialog() const { return showingDeleteConfirmationDialog_; }

  protected:
    void refresh() override;

  private:
    EditWebsiteViewModel& viewModel_;
    Presenter presenter_;
    QPointer<QLineEdit> titleField_;
    QPointer<QLineEdit> urlField_;
    QPointer<QPushButton> trash_;
    AlertModifier* alerts_ = nullptr;
    bool showingDeleteConfirmationDialog_ = false;
};

// The hosting screen: owns the model, tells it when the sheet has gone.
class EditWebsiteHostingController : public HostingController {
  public:
    explicit EditWebsiteHostingController(std::shared_ptr<EditWebsiteViewModel> model);
    void viewDidDisappear(bool animated) override;
    EditWebsiteViewModel& model() { return *model_; }
    EditWebsiteView& editView() { return *static_cast<EditWebsiteView*>(rootView()); }

  private:
    std::shared_ptr<EditWebsiteViewModel> model_;
};

class EditWebsiteViewInterface {
  public:
    // The sheet in its navigation stack; `dismiss` closes it the way it was shown
    // (none: it dismisses itself).
    static std::shared_ptr<ViewController> makeViewController(const std::optional<std::string>& buttonTitle,
                                                              const std::optional<std::string>& websiteUrl,
                                                              EditWebsiteViewModel::OnDone onDone,
                                                              std::function<void()> dismiss);
};

}  // namespace tickora
