#include "exchange/attachments/views/PhotoPicker.h"

#include <QStandardPaths>

#include "exchange/attachments/views/DocumentPicker.h"
#include "exchange/attachments/views/PickedQImage.h"
#include "platform/DevLog.h"

namespace tickora {

QString PhotoPicker::imageNameFilter() {
    return DocumentPicker::nameFilterForExtensions(
        {"png", "jpg", "jpeg", "heic", "gif", "bmp", "webp", "tif", "tiff"}, "Pictures");
}

PhotoPicker::PhotoPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler)
    : callingVC_(callingVC), completionHandler_(std::move(completionHandler)) {
    QWidget* over = callingVC ? callingVC->view()->window() : nullptr;
    photoPicker_ = new QFileDialog(over, "Photo Library",
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    photoPicker_->setFileMode(QFileDialog::ExistingFiles);
    photoPicker_->setNameFilter(imageNameFilter());
    photoPicker_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(photoPicker_, &QFileDialog::filesSelected, photoPicker_,
                     [this](const QStringList& files) { didFinishPicking(files); });
    photoPicker_->open();
}

PhotoPicker::~PhotoPicker() {
    if (photoPicker_) {
        photoPicker_->disconnect();
        photoPicker_->deleteLater();
    }
}

void PhotoPicker::didFinishPicking(const QStringList& files) {
    DevLog::write("didFinishPicking called");
    if (files.isEmpty()) return;
    PickedImages images;
    for (const QString& file : files) {
        QImage image = PickedQImage::readLimited(file);
        if (!image.isNull()) images.push_back(PickedQImage::make(std::move(image)));
    }
    if (completionHandler_) completionHandler_(std::move(images));
}

}  // namespace tickora
