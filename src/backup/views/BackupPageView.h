// The backup page's widgets over BackupPageModel: the store picker ("Save files
// to:", with the rows that choose the synced folder) with the create button, the help text with its inline symbol, the list
// of the shown store, the selected backup's description and its three action
// buttons (restore, share, delete), and the dimmed busy overlay. The two
// questions (delete, restore) are alerts; the share panel is ShareController's.
// Everything it does goes through the model.
#pragma once

#include <QComboBox>
#include <QFileDialog>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <memory>

#include "backup/BackupPageModel.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class BackupListView;
class HUD;

class BackupPageView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr int kActionIconSize = 30;
    static constexpr double kOverlayOpacity = 0.4;

    explicit BackupPageView(std::shared_ptr<BackupPageModel> model, QWidget* parent = nullptr);
    ~BackupPageView() override;

    BackupPageModel& model() { return *model_; }
    QComboBox* storePicker() const { return picker_; }
    QPushButton* createButton() const { return create_; }
    QTextEdit* helpText() const { return help_; }
    BackupListView* cloudList() const { return cloudList_; }
    BackupListView* localList() const { return localList_; }
    BackupListView* shownList() const;
    QWidget* actionRow() const { return actions_; }
    QLabel* selectedDescription() const { return description_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* shareButton() const { return share_; }
    QPushButton* deleteButton() const { return delete_; }
    QWidget* overlay() const { return overlay_; }
    std::string overlayText() const;
    // The folder picker of the synced folder's rows, while it is open.
    QFileDialog* folderDialog() const { return folderDialog_; }

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showQuestion(const std::string& title, const std::string& message, const std::string& action,
                      AlertAction::Style style, std::function<void()> confirm, std::function<void()> cancel);
    void showShare();
    void chooseSyncedFolder();

    std::shared_ptr<BackupPageModel> model_;
    QComboBox* picker_;
    QPushButton* create_;
    QTextEdit* help_;
    QStackedWidget* lists_;
    BackupListView* cloudList_;
    BackupListView* localList_;
    QWidget* actions_;
    QLabel* description_;
    QPushButton* import_;
    QPushButton* share_;
    QPushButton* delete_;
    QWidget* overlay_;
    HUD* hud_ = nullptr;
    std::weak_ptr<AlertController> question_;
    bool sharing_ = false;
    QPointer<QFileDialog> folderDialog_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The factory the shell and older screens use, and the page's registration.
class BackupPageInterface {
  public:
    // The page in its navigation bar (title "Backups", help and close buttons);
    // `dismiss` closes it. The caller presents the controller.
    std::shared_ptr<ViewController> makeBackupPageViewWithDismiss(std::function<void()> dismiss);
    // The same over a given model (tests).
    static std::shared_ptr<ViewController> makeBackupPage(std::shared_ptr<BackupPageModel> model,
                                                          std::function<void()> dismiss);
    // Registers the page `Backups`, this machine's name for backup files and the
    // practice log's HTML-to-PDF step.
    static void registerPage();
};

}  // namespace tickora
