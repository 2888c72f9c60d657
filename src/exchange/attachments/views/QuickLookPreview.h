// The attached document of the loaded preset or playlist item, previewed either
// inside a panel (the main screen's attached-document panel) or full screen
// (the file picker's View). An embedded preview carries three buttons over the
// document: close, reload ("arrow.clockwise.circle", shown only while the file
// is missing) and a pencil that opens the file in the desktop's own application
// for it; the preview shows the file again when it changes there.
//
// A file that is not on this machine (yet) shows the "fileNotDownloaded"
// placeholder and is asked for again every 3 seconds until it is there; no
// file at all shows "fileNotFound". Main thread.
#pragma once

#include <QFileSystemWatcher>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "exchange/attachments/views/CustomQuickLookPreviewController.h"
#include "main/state/AttachedDocumentPreview.h"
#include "platform/DispatchTimer.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"

namespace tickora {

class QuickLookPreview : public AttachedDocumentPreview, public std::enable_shared_from_this<QuickLookPreview> {
  public:
    static constexpr double kReloadInterval = 3.0;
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

    // The data source's item: the file when it is there, else the placeholder
    // (and a reload 3 s later).
    std::filesystem::path previewItem();
    // The pencil: the file in the desktop's application for it.
    void openInDefaultApplication();

    const std::filesystem::path& fileURL() const { return fileURL_; }
    bool fullScreenMode() const { return fullScreenMode_; }
    CustomQuickLookPreviewController& previewController() { return *previewController_; }
    CloseButtonX* closeButton() const { return closeButton_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* fullScreenButton() const { return fullScreenButton_; }

    static std::filesystem::path fileNotFoundPlaceholder();
    static std::filesystem::path fileNotDownloadedPlaceholder();

  private:
    QuickLookPreview() = default;
    void setUp(std::optional<std::filesystem::path> fileURL, std::weak_ptr<ViewController> vc, QWidget* host,
               std::function<void()> closeHandler, bool fullScreen, std::function<void()> onKeyCommandsRequested);
    void layoutButtons();
    void watch(const std::filesystem::path& file);

    std::shared_ptr<CustomQuickLookPreviewController> previewController_;
    std::function<void()> closePreviewHandler_;
    std::filesystem::path fileURL_;
    std::weak_ptr<ViewController> vc_;
    QPointer<QWidget> host_;
    bool fullScreenMode_ = false;
    bool isStandAloneShowing_ = false;
    QPointer<CloseButtonX> closeButton_;
    QPointer<QPushButton> refreshButton_;
    QPointer<QPushButton> fullScreenButton_;
    QPointer<QObject> resizeWatch_;
    QPointer<QFileSystemWatcher> fileWatch_;
    CancelToken pendingReload_;
};

}  // namespace tickora
