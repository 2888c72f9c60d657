/*
 * Decides what the attachment viewer shows and when it reloads, and reaches the widget only
 * through the Port. showFile changes the address. The port's reloadData calls back into
 * previewItem, which returns the file when it exists. Otherwise it returns a placeholder and
 * queues another reload after kReloadInterval. pendingReload_ and alive_ keep a queued retry from
 * touching a released model.
 */
#include "exchange/attachments/QuickLookPreviewModel.h"

#include "exchange/attachments/FilePicker.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& file) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return !file.empty() && fs::is_regular_file(file, ec);
}

}  // namespace

fs::path QuickLookPreviewModel::fileNotFoundPlaceholder() {
    return FilePicker::resourceURL("fileNotFound", "pdf");
}

fs::path QuickLookPreviewModel::fileNotDownloadedPlaceholder() {
    return FilePicker::resourceURL("fileNotDownloaded", "pdf");
}

QuickLookPreviewModel::QuickLookPreviewModel(Port& port, std::optional<fs::path> fileURL,
                                             std::function<void()> closeHandler, bool fullScreen)
    : port_(port),
      closePreviewHandler_(std::move(closeHandler)),
      fileURL_(fileURL && !fileURL->empty() ? *fileURL : fileNotFoundPlaceholder()),
      fullScreenMode_(fullScreen) {}

QuickLookPreviewModel::~QuickLookPreviewModel() {
    pendingReload_.cancel();
}

void QuickLookPreviewModel::showFile(const fs::path& fileURL) {
    if (!fullScreenMode_) {
        // An embedded viewer ignores the address it already shows.
        if (fileURL == fileURL_) {
            DevLog::write("QL: Don't Reload");
            return;
        }
        fileURL_ = fileURL;
        port_.reloadData();
        return;
    }
    fileURL_ = fileURL;
    // The full-screen form presents only the first time, but it reloads on every call.
    if (!isStandAloneShowing_) {
        isStandAloneShowing_ = true;
        port_.presentFullScreen();
    }
    port_.reloadData();
}

void QuickLookPreviewModel::showFileNamed(const std::string& linkedDoc) {
    showFile(linkedDoc.empty() ? fileNotFoundPlaceholder() : FilePicker::getQuicklookURLForFilename(linkedDoc));
}

fs::path QuickLookPreviewModel::previewItem() {
    // Cancelling first leaves at most one retry queued per model, however often the viewer
    // reloads.
    pendingReload_.cancel();
    if (isRegularFile(fileURL_)) {
        port_.setReloadButtonHidden(true);
        return fileURL_;
    }
    port_.setReloadButtonHidden(false);
    // Once the model is destroyed, alive_ is freed and lock() fails, so a retry already dispatched
    // does not use this.
    std::weak_ptr<bool> alive = alive_;
    pendingReload_ = asyncAfterCancellable(DispatchQueue::main(), kReloadInterval, [this, alive] {
        if (alive.lock()) port_.reloadData();
    });
    return fileNotDownloadedPlaceholder();
}

void QuickLookPreviewModel::performCloseHandler() {
    if (!closePreviewHandler_) return;
    if (!fullScreenMode_) port_.hideEmbeddedViewer();
    // Last: the handler may release the preview and this model with it.
    auto handler = closePreviewHandler_;
    handler();
}

}  // namespace tickora
