// The rules of an attachment preview, without its widgets: which item the
// viewer shows (the file when it is on this machine, else the
// "fileNotDownloaded" placeholder and another try 3 seconds later; no file at
// all shows "fileNotFound"), when a new address reloads it, when the full-screen
// form presents itself, and that closing hides the viewer before the owner's
// handler runs (the handler may release the preview). QuickLookPreview (views)
// is the widget side behind the port. Main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/DispatchTimer.h"

namespace tickora {

class QuickLookPreviewModel {
  public:
    static constexpr double kReloadInterval = 3.0;

    class Port {
      public:
        virtual ~Port() = default;
        // The viewer asks for its item again (previewItem) and shows it.
        virtual void reloadData() = 0;
        virtual void setReloadButtonHidden(bool hidden) = 0;
        // The full-screen form comes on screen.
        virtual void presentFullScreen() = 0;
        // An embedded viewer leaves its panel.
        virtual void hideEmbeddedViewer() = 0;
    };

    QuickLookPreviewModel(Port& port, std::optional<std::filesystem::path> fileURL,
                          std::function<void()> closeHandler, bool fullScreen);
    ~QuickLookPreviewModel();
    QuickLookPreviewModel(const QuickLookPreviewModel&) = delete;
    QuickLookPreviewModel& operator=(const QuickLookPreviewModel&) = delete;

    void showFile(const std::filesystem::path& fileURL);
    // The attachment of that name (its placeholder while it is missing).
    void showFileNamed(const std::string& linkedDoc);
    // The viewer's item now.
    std::filesystem::path previewItem();
    void performCloseHandler();

    const std::filesystem::path& fileURL() const { return fileURL_; }
    bool fullScreenMode() const { return fullScreenMode_; }
    bool isStandAloneShowing() const { return isStandAloneShowing_; }
    bool hasCloseHandler() const { return static_cast<bool>(closePreviewHandler_); }

    static std::filesystem::path fileNotFoundPlaceholder();
    static std::filesystem::path fileNotDownloadedPlaceholder();

  private:
    Port& port_;
    std::function<void()> closePreviewHandler_;
    std::filesystem::path fileURL_;
    bool fullScreenMode_;
    bool isStandAloneShowing_ = false;
    CancelToken pendingReload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
