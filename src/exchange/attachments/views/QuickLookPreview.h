// The attached document of the loaded preset or playlist item, previewed either
// inside a panel (the main screen's attached-document panel) or full screen
// (the file picker's View). An embedded preview carries three buttons over the
// document: close, reload ("arrow.clockwise.circle", shown only while the file
// is missing) and a pencil that opens the file in the desktop's own application
// for it; the preview shows the file again when it changes there.
//
// The rules (placeholders, the 3-second retry, reloads, closing) are
// QuickLookPreviewModel's; this class is its widget side. Main thread.
#pragma once

#include <QFileSystemWatcher>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "exchange/attachments/QuickLookPreviewModel.h"
#include "exchange/attachments/views/CustomQuickLookPreviewController.h"
#include "main/state/AttachedDocumentPreview.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"

namespace tickora {

class QuickLookPreview : public AttachedDocumentPreview,
                         private QuickLookPreviewModel::Port,
                         public std::enable_shared_from_this<QuickLookPreview> {
  public:
    static constexpr int kReloadButtonWidth = 30;
    static constexpr int kFullScreenButtonSize = 40;
    static constexpr int kMargin = 8;
    static constexpr int kScrollBarRoom = 16;

    // Embedded in `host` (a panel widget) when `fullScreen` is off; otherwise
    // presented at once from `vc`, filling the window.
    static std::shared_ptr<QuickLookPreview> make(std::optional<std::filesystem::path> fileURL,
                                                  std::weak_ptr<ViewController> vc, QWidget* host,
                                                  std::function<void()> closeHandler, bool fullScreen,
                                                  std::function<void()> onKeyCommandsRequested);
    // The full-screen form, from a screen.
    static std::shared_ptr<QuickLookPreview> make(const std::filesystem::path& fileURL,
                                                  const std::shared_ptr<ViewController>& vc,
                                                  std::function<void()> closeHandler, bool fullScreen,
                                                  std::function<void()> onKeyCommandsRequested);
    ~QuickLookPreview() override;

    void showFile(const std::filesystem::path& fileURL);
    void showFileNamed(const std::string& linkedDoc) override;
    void performCloseHandler() override;

    // The pencil: the file in the desktop's application for it.
    void openInDefaultApplication();

    QuickLookPreviewModel& model() { return *model_; }
    const std::filesystem::path& fileURL() const { return model_->fileURL(); }
    bool fullScreenMode() const { return model_->fullScreenMode(); }
    CustomQuickLookPreviewController& previewController() { return *previewController_; }
    CloseButtonX* closeButton() const { return closeButton_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* fullScreenButton() const { return fullScreenButton_; }

  private:
    QuickLookPreview() = default;
    void setUp(std::optional<std::filesystem::path> fileURL, std::weak_ptr<ViewController> vc, QWidget* host,
               std::function<void()> closeHandler, bool fullScreen, std::function<void()> onKeyCommandsRequested);
    void layoutButtons();
    void watch(const std::filesystem::path& file);
    // The model's port.
    void reloadData() override;
    void setReloadButtonHidden(bool hidden) override;
    void presentFullScreen() override;
    void hideEmbeddedViewer() override;

    std::unique_ptr<QuickLookPreviewModel> model_;
    std::shared_ptr<CustomQuickLookPreviewController> previewController_;
    std::weak_ptr<ViewController> vc_;
    QPointer<QWidget> host_;
    QPointer<CloseButtonX> closeButton_;
    QPointer<QPushButton> refreshButton_;
    QPointer<QPushButton> fullScreenButton_;
    QPointer<QObject> resizeWatch_;
    QPointer<QFileSystemWatcher> fileWatch_;
};

}  // namespace tickora
