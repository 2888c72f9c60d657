#include "exchange/attachments/views/CameraPicker.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "exchange/attachments/views/PickedQImage.h"
#include "platform/DevLog.h"

namespace tickora {

bool CameraPicker::isSourceTypeAvailable() {
    return !QMediaDevices::videoInputs().isEmpty();
}

CameraPicker::CameraPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler)
    : callingVC_(callingVC), completionHandler_(std::move(completionHandler)) {
    QWidget* over = callingVC ? callingVC->view()->window() : nullptr;
    imagePicker_ = new QDialog(over);
    imagePicker_->setWindowTitle("Take Photo");
    imagePicker_->setAttribute(Qt::WA_DeleteOnClose);
    imagePicker_->resize(640, 520);

    // The capture objects live as children of the window and go with it.
    auto* session = new QMediaCaptureSession(imagePicker_);
    auto* camera = new QCamera(QMediaDevices::defaultVideoInput(), imagePicker_);
    auto* capture = new QImageCapture(imagePicker_);
    auto* preview = new QVideoWidget(imagePicker_);
    session->setCamera(camera);
    session->setImageCapture(capture);
    session->setVideoOutput(preview);

    auto* take = new QPushButton("Use Photo", imagePicker_);
    auto* cancel = new QPushButton("Cancel", imagePicker_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(take);
    auto* layout = new QVBoxLayout(imagePicker_);
    layout->addWidget(preview, 1);
    layout->addLayout(buttons);

    QObject::connect(take, &QPushButton::clicked, capture, [capture] { capture->capture(); });
    QObject::connect(cancel, &QPushButton::clicked, imagePicker_, &QDialog::reject);
    QObject::connect(capture, &QImageCapture::imageCaptured, imagePicker_,
                     [this](int, const QImage& image) { didFinishPickingImage(image); });
    QObject::connect(camera, &QCamera::errorOccurred, imagePicker_, [](QCamera::Error, const QString& text) {
        DevLog::write("Camera error: " + text.toStdString());
    });
    camera->start();
    imagePicker_->open();
}

CameraPicker::~CameraPicker() {
    if (imagePicker_) {
        imagePicker_->disconnect();
        imagePicker_->deleteLater();
    }
}

void CameraPicker::didFinishPickingImage(const QImage& image) {
    if (image.isNull()) return;
    if (imagePicker_) imagePicker_->accept();
    if (completionHandler_) completionHandler_({PickedQImage::make(image)});
}

}  // namespace tickora
