/*
 * Records a video through a dialog from the media widgets module and keeps the result as two
 * copies. The constructor either completes at once on a machine with no camera or opens the
 * dialog. The dialog's finish and cancel callbacks lead to complete, which the completed_ flag
 * lets run only once. keepRecording returns the documents copy and only logs the result of the
 * videos-folder copy.
 */
#include "exchange/attachments/views/VideoCapture.h"

#include <QStandardPaths>

#include "exchange/attachments/views/CameraPicker.h"
#include "exchange/files/FileManagerHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/mediawidgets/MediaWidgetsModule.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// A function-local static holds the test override; when it is empty, videosFolder falls back to
// the system movies location.
fs::path& testVideosFolder() {
    static fs::path folder;
    return folder;
}

}  // namespace

fs::path VideoCapture::videosFolder() {
    if (!testVideosFolder().empty()) return testVideosFolder();
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation).toStdString();
}

void VideoCapture::setVideosFolderForTesting(const fs::path& folder) {
    testVideosFolder() = folder;
}

VideoCapture::VideoCapture(const std::shared_ptr<ViewController>& viewController, CompletionHandler completion)
    : callingVC(viewController), completionHandler(std::move(completion)) {
    // The completion can run inside the constructor, before the caller has stored this object.
    if (!CameraPicker::isSourceTypeAvailable()) {
        complete(std::nullopt);
        return;
    }
    present(viewController);
}

VideoCapture::~VideoCapture() {
    if (videoCaptureController_) {
        videoCaptureController_->disconnect();
        videoCaptureController_->deleteLater();
    }
}

void VideoCapture::present(const std::shared_ptr<ViewController>& viewController) {
    if (!viewController) return;
    const auto module = MediaWidgetsModule::load();
    if (!module.ok()) return;
    // A fresh UUID in each temporary name keeps recordings from overwriting one another.
    const fs::path recording = Paths::temporary() / ("capture-" + notation::UUID().uuidString() + ".mp4");
    // The callbacks capture this, so the destructor disconnects the dialog before scheduling its
    // deletion.
    videoCaptureController_ = module.value()->openVideoRecording(
        viewController->view()->window(), recording.string(),
        [this](const std::string& recorded) { didFinishRecordingTo(recorded); }, [this] { didCancel(); },
        [](const std::string& line) { DevLog::write(line); });
}

std::optional<fs::path> VideoCapture::keepRecording(const fs::path& recorded) {
    std::optional<fs::path> kept;
    const auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(recorded, Paths::documents(),
                                                                              recorded.filename().string());
    // A failed documents copy leaves kept empty, so the completion receives nothing even if the
    // videos copy succeeds.
    if (copied.ok())
        kept = *copied;
    else
        DevLog::write("Error copying file to documents directory: " + copied.error().localizedDescription);

    // The photo library's stand-in: a copy under a new name, never over another video.
    const fs::path videos = videosFolder();
    std::error_code ec;
    fs::create_directories(videos, ec);
    std::string name = recorded.filename().string();
    // Numbering starts at 2 and counts up until a name is free: with clip.mp4 and clip_2.mp4
    // present, the copy becomes clip_3.mp4.
    for (int n = 2; fs::exists(videos / name, ec); ++n)
        name = recorded.stem().string() + "_" + std::to_string(n) + recorded.extension().string();
    const auto saved = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(recorded, videos, name);
    if (saved.ok())
        DevLog::write("Video saved to photo library.");
    else
        DevLog::write("Error saving video to photo library: " + saved.error().localizedDescription);
    return kept;
}

void VideoCapture::didFinishRecordingTo(const fs::path& recorded) {
    if (completed_) return;
    // The dialog's signals are disconnected before it is accepted, so closing it cannot reach this
    // object again.
    if (videoCaptureController_) {
        videoCaptureController_->disconnect();
        videoCaptureController_->accept();
    }
    complete(keepRecording(recorded));
}

void VideoCapture::didCancel() {
    if (videoCaptureController_) {
        videoCaptureController_->disconnect();
        videoCaptureController_->close();
    }
    complete(std::nullopt);
}

void VideoCapture::complete(std::optional<fs::path> file) {
    // Later calls, such as a cancel after a finished recording, are ignored.
    if (completed_) return;
    completed_ = true;
    if (completionHandler) completionHandler(std::move(file));
}

}  // namespace tickora
