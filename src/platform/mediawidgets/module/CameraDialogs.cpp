// The camera side of the media module (see MediaWidgets.h): a photo and a
// video taken in a dialog over the calling window, with the camera's picture
// live in it. The capture objects are children of the dialog and go with it.
#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "platform/mediawidgets/module/MediaWidgetsParts.h"

namespace tickora {

namespace {

// The parts both dialogs go on to wire. Each is parented to the dialog, so the struct owns nothing
// and its pointers live as long as the dialog does.
struct CameraDialog {
    QDialog* dialog;
    QMediaCaptureSession* session;
    QCamera* camera;
    QPushButton* action;
    QPushButton* cancel;
};

// The dialog with the camera's picture over its two buttons, "Cancel" and `actionTitle`.
CameraDialog makeCameraDialog(QWidget* over, const char* title, const char* actionTitle, QSize size,
                              const MediaWidgetsLog& log) {
    CameraDialog d{};
    d.dialog = new QDialog(over);
    d.dialog->setWindowTitle(title);
    // On close the dialog is deleted, and with it its children: the session, camera, buttons and
    // the capture or recorder added later.
    d.dialog->setAttribute(Qt::WA_DeleteOnClose);
    d.dialog->resize(size);
    d.session = new QMediaCaptureSession(d.dialog);
    d.camera = new QCamera(QMediaDevices::defaultVideoInput(), d.dialog);
    auto* preview = new QVideoWidget(d.dialog);
    d.session->setCamera(d.camera);
    d.session->setVideoOutput(preview);

    d.action = new QPushButton(actionTitle, d.dialog);
    d.cancel = new QPushButton("Cancel", d.dialog);
    // The row has no parent of its own; addLayout below adopts it into the dialog's layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(d.cancel);
    buttons->addWidget(d.action);
    auto* layout = new QVBoxLayout(d.dialog);
    layout->addWidget(preview, 1);
    layout->addLayout(buttons);
    // With the dialog as context, the connection ends when the dialog is deleted. `log` is copied
    // into the lambda, so the caller's copy need not outlive the dialog.
    QObject::connect(d.camera, &QCamera::errorOccurred, d.dialog, [log](QCamera::Error, const QString& text) {
        if (log) log("Camera error: " + text.toStdString());
    });
    return d;
}

}  // namespace

// True when any video input exists. The dialogs themselves always open the default one.
bool hasCamera() {
    return !QMediaDevices::videoInputs().isEmpty();
}

QDialog* openPhotoCapture(QWidget* over, std::function<void(const QImage&)> taken, MediaWidgetsLog log) {
    CameraDialog d = makeCameraDialog(over, "Take Photo", "Use Photo", QSize(640, 520), log);
    auto* capture = new QImageCapture(d.dialog);
    d.session->setImageCapture(capture);
    QObject::connect(d.action, &QPushButton::clicked, capture, [capture] { capture->capture(); });
    QObject::connect(d.cancel, &QPushButton::clicked, d.dialog, &QDialog::reject);
    // The capture id is ignored. The dialog stays open after a capture, so each "Use Photo" press
    // gives `taken` another image.
    QObject::connect(capture, &QImageCapture::imageCaptured, d.dialog,
                     [taken = std::move(taken)](int, const QImage& image) {
                         if (taken) taken(image);
                     });
    // The camera starts before the dialog is shown. open() is window-modal and returns at once, so
    // the caller gets the dialog while it is still up.
    d.camera->start();
    d.dialog->open();
    return d.dialog;
}

QDialog* openVideoRecording(QWidget* over, const std::string& recordingFile,
                            std::function<void(const std::string&)> recorded, std::function<void()> cancelled,
                            MediaWidgetsLog log) {
    CameraDialog d = makeCameraDialog(over, "Record Video", "Record", QSize(640, 540), log);
    auto* recorder = new QMediaRecorder(d.dialog);
    d.session->setRecorder(recorder);
    // An audio input is added only when a default microphone exists; without one the video is
    // recorded without sound.
    if (!QMediaDevices::defaultAudioInput().isNull()) d.session->setAudioInput(new QAudioInput(d.dialog));
    recorder->setQuality(QMediaRecorder::NormalQuality);  // medium
    recorder->setOutputLocation(QUrl::fromLocalFile(QString::fromStdString(recordingFile)));

    QPushButton* record = d.action;
    // A single button toggles the recorder: a click while recording stops it, any other click
    // starts recording and relabels the button "Stop".
    QObject::connect(record, &QPushButton::clicked, recorder, [recorder, record] {
        if (recorder->recorderState() == QMediaRecorder::RecordingState) {
            recorder->stop();
        } else {
            recorder->record();
            record->setText("Stop");
        }
    });
    QObject::connect(recorder, &QMediaRecorder::recorderStateChanged, d.dialog,
                     [recorder, recorded = std::move(recorded)](QMediaRecorder::RecorderState state) {
                         // Only the stop is reported. The path comes from actualLocation(), which
                         // may differ from `recordingFile`. A location that is not a local file
                         // produces no call.
                         if (state != QMediaRecorder::StoppedState) return;
                         const QUrl where = recorder->actualLocation();
                         if (where.isLocalFile() && recorded) recorded(where.toLocalFile().toStdString());
                     });
    QObject::connect(recorder, &QMediaRecorder::errorOccurred, d.dialog,
                     [log](QMediaRecorder::Error, const QString& text) {
                         if (log) log("Video recording error: " + text.toStdString());
                     });
    QObject::connect(d.cancel, &QPushButton::clicked, d.dialog, [cancelled] {
        if (cancelled) cancelled();
    });
    // Rejection also comes from Escape or the window's close button, which is how "closed
    // otherwise" reaches `cancelled`.
    QObject::connect(d.dialog, &QDialog::rejected, d.dialog, [cancelled] {
        if (cancelled) cancelled();
    });
    d.camera->start();
    d.dialog->open();
    return d.dialog;
}

}  // namespace tickora
