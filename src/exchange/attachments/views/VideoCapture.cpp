#include "exchange/attachments/views/VideoCapture.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QHBoxLayout>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "exchange/attachments/views/CameraPicker.h"
#include "exchange/files/FileManagerHelpers.h"
#include "notation/UUID.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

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
    videoCaptureController_ = new QDialog(viewController->view()->window());
    QDialog* dialog = videoCaptureController_;
    dialog->setWindowTitle("Record Video");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(640, 540);

    auto* session = new QMediaCaptureSession(dialog);
    auto* camera = new QCamera(QMediaDevices::defaultVideoInput(), dialog);
    auto* recorder = new QMediaRecorder(dialog);
    auto* preview = new QVideoWidget(dialog);
    session->setCamera(camera);
    session->setRecorder(recorder);
    session->setVideoOutput(preview);
    if (!QMediaDevices::defaultAudioInput().isNull()) session->setAudioInput(new QAudioInput(dialog));
    recorder->setQuality(QMediaRecorder::NormalQuality);  // medium
    const fs::path recording = Paths::temporary() / ("capture-" + notation::UUID().uuidString() + ".mp4");
    recorder->setOutputLocation(QUrl::fromLocalFile(QString::fromStdString(recording.string())));

    auto* record = new QPushButton("Record", dialog);
    auto* cancel = new QPushButton("Cancel", dialog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(record);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(preview, 1);
    layout->addLayout(buttons);

    QObject::connect(record, &QPushButton::clicked, recorder, [recorder, record] {
        if (recorder->recorderState() == QMediaRecorder::RecordingState) {
            recorder->stop();
        } else {
            recorder->record();
            record->setText("Stop");
        }
    });
    QObject::connect(recorder, &QMediaRecorder::recorderStateChanged, dialog,
                     [this, recorder](QMediaRecorder::RecorderState state) {
                         if (state != QMediaRecorder::StoppedState) return;
                         const QUrl where = recorder->actualLocation();
                         if (where.isLocalFile()) didFinishRecordingTo(where.toLocalFile().toStdString());
                     });
    QObject::connect(recorder, &QMediaRecorder::errorOccurred, dialog,
                     [](QMediaRecorder::Error, const QString& text) {
                         DevLog::write("Video recording error: " + text.toStdString());
                     });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [this] { didCancel(); });
    QObject::connect(dialog, &QDialog::rejected, dialog, [this] { didCancel(); });
    camera->start();
    dialog->open();
}

std::optional<fs::path> VideoCapture::keepRecording(const fs::path& recorded) {
    std::optional<fs::path> kept;
    const auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(recorded, Paths::documents(),
                                                                              recorded.filename().string());
    if (copied.ok())
        kept = *copied;
    else
        DevLog::write("Error copying file to documents directory: " + copied.error().localizedDescription);

    // The photo library's stand-in: a copy under a new name, never over another video.
    const fs::path videos = videosFolder();
    std::error_code ec;
    fs::create_directories(videos, ec);
    std::string name = recorded.filename().string();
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
    if (completed_) return;
    completed_ = true;
    if (completionHandler) completionHandler(std::move(file));
}

}  // namespace tickora
