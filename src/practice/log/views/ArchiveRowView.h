// The archive row of the statistics page: three buttons (archive the oldest
// year, show the archived events, clean up archived days) over ArchiveRowModel,
// with its alerts, progress display and file offer.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "practice/log/ArchiveRowModel.h"

namespace tickora {

class ArchiveRowView : public QWidget, public ArchiveRowPort {
    Q_OBJECT
  public:
    static constexpr const char* kArchiveButtonTitle = "Archive Old Events";
    static constexpr const char* kShowArchiveButtonTitle = "Archived Events";
    static constexpr const char* kCleanUpButtonTitle = "Clean Up";

    // `presenter` answers the screen that presents the row's alerts.
    ArchiveRowView(PracticeLogHost* host, std::function<std::shared_ptr<ViewController>()> presenter,
                   QWidget* parent = nullptr);
    ~ArchiveRowView() override;

    ArchiveRowModel& model() { return model_; }
    Button* archiveButton() const { return archiveButton_; }
    Button* showArchiveButton() const { return showArchiveButton_; }
    Button* cleanUpButton() const { return cleanUpButton_; }

    // ArchiveRowPort
    void showAlert(const std::string& title, const std::string& description) override;
    void showChoices(const std::string& title, const std::string& message,
                     std::vector<Choice> choices) override;
    void showProgress(const std::string& title) override;
    void hideProgress() override;
    void shareFile(const std::filesystem::path& file, const std::string& title) override;
    void openHelpPage(const std::string& key) override;
    ArchiveAlertPresenter alertPresenter() override;

  private:
    ArchiveRowModel model_;
    std::function<std::shared_ptr<ViewController>()> presenter_;
    Button* archiveButton_ = nullptr;
    Button* showArchiveButton_ = nullptr;
    Button* cleanUpButton_ = nullptr;
};

}  // namespace tickora
