/*
 * Opens a file dialog for one video and passes the choice through didFinishPicking, which checks
 * the content and calls complete once. The completed_ flag turns any further reports into no-ops,
 * and the dialog deletes itself on close.
 */
#include "exchange/attachments/views/VideoPicker.h"

#include <QMimeDatabase>
#include <QStandardPaths>

#include "exchange/attachments/views/DocumentPicker.h"
#include "platform/DevLog.h"

namespace tickora {

namespace fs = std::filesystem;

QString VideoPicker::videoNameFilter() {
    return DocumentPicker::nameFilterForExtensions({"mp4", "m4v", "mov", "webm", "mkv", "avi"}, "Videos");
}

bool VideoPicker::isVideoFile(const fs::path& file) {
    std::error_code ec;
    // symlink_status makes a symbolic link count as not regular, and any error also rejects the
    // file.
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) || ec) return false;
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchContent);
    return type.name().startsWith("video/");
}

VideoPicker::VideoPicker(const std::shared_ptr<ViewController>& viewController, CompletionHandler completion)
    : callingVC(viewController), completionHandler(std::move(completion)) {
    QWidget* over = viewController ? viewController->view()->window() : nullptr;
    videoPicker_ = new QFileDialog(over, "Choose Video",
                                   QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    videoPicker_->setFileMode(QFileDialog::ExistingFile);
    videoPicker_->setNameFilter(videoNameFilter());
    // The dialog deletes itself on close, and the QPointer then reads null, so the destructor
    // skips it.
    videoPicker_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(videoPicker_, &QFileDialog::fileSelected, videoPicker_,
                     [this](const QString& file) { didFinishPicking(fs::path(file.toStdString())); });
    QObject::connect(videoPicker_, &QFileDialog::rejected, videoPicker_, [this] { didFinishPicking(std::nullopt); });
    // With no window the dialog is never opened; only a direct didFinishPicking call can complete.
    if (over) videoPicker_->open();
}

VideoPicker::~VideoPicker() {
    if (videoPicker_) {
        videoPicker_->disconnect();
        videoPicker_->deleteLater();
    }
}

void VideoPicker::didFinishPicking(const std::optional<fs::path>& picked) {
    if (!picked) {
        complete(std::nullopt);
        return;
    }
    // A file that is not a video completes with nothing, exactly as a cancel does.
    if (!isVideoFile(*picked)) {
        DevLog::write("Error loading video: not a video file");
        complete(std::nullopt);
        return;
    }
    complete(*picked);
}

void VideoPicker::complete(std::optional<fs::path> file) {
    if (completed_) return;
    completed_ = true;
    if (completionHandler) completionHandler(std::move(file));
}

}  // namespace tickora
