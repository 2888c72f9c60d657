/*
 * Lets the user pick pictures from the pictures folder in a file dialog and passes the decoded
 * images to the completion handler. The constructor opens the dialog, and its selection reaches
 * didFinishPicking. That method decodes each file off the main thread and calls the handler once,
 * after every file has been tried.
 */
#include "exchange/attachments/views/PhotoPicker.h"

#include <QStandardPaths>

#include "exchange/attachments/views/DocumentPicker.h"
#include "exchange/attachments/views/PickedQImage.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

QString PhotoPicker::imageNameFilter() {
    return DocumentPicker::nameFilterForExtensions(
        {"png", "jpg", "jpeg", "heic", "gif", "bmp", "webp", "tif", "tiff"}, "Pictures");
}

PhotoPicker::PhotoPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler)
    : callingVC_(callingVC), completionHandler_(std::move(completionHandler)) {
    QWidget* over = callingVC ? callingVC->view()->window() : nullptr;
    // The dialog is a child of the calling window and deletes itself on close; with no calling
    // window it is built but never opened.
    photoPicker_ = new QFileDialog(over, "Photo Library",
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    photoPicker_->setFileMode(QFileDialog::ExistingFiles);
    photoPicker_->setNameFilter(imageNameFilter());
    photoPicker_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(photoPicker_, &QFileDialog::filesSelected, photoPicker_,
                     [this](const QStringList& files) { didFinishPicking(files); });
    if (over) photoPicker_->open();
}

PhotoPicker::~PhotoPicker() {
    if (photoPicker_) {
        // Cutting the dialog's connections keeps a later selection from reaching this destroyed
        // picker.
        photoPicker_->disconnect();
        photoPicker_->deleteLater();
    }
}

void PhotoPicker::didFinishPicking(const QStringList& files) {
    DevLog::write("didFinishPicking called");
    // With no files, the completion handler is not called.
    if (files.isEmpty()) return;
    // Pictures decode on worker threads; each result joins the list on the main
    // queue, so the list and its count are touched by the main thread alone.
    // They stand in the order their loads finished.
    struct Loads {
        PickedImages images;
        qsizetype handled = 0;
        qsizetype total = 0;
        CompletionHandler completion;
    };
    auto loads = std::make_shared<Loads>();
    loads->total = files.size();
    loads->completion = completionHandler_;
    for (const QString& file : files) {
        DispatchQueue::global().async([loads, file] {
            QImage image = PickedQImage::readLimited(file);
            DispatchQueue::main().async([loads, image = std::move(image)]() mutable {
                if (!image.isNull()) loads->images.push_back(PickedQImage::make(std::move(image)));
                // Unreadable files are skipped but still counted: with three files and one
                // unreadable, the handler runs after the third result with two images.
                if (++loads->handled == loads->total && loads->completion) loads->completion(loads->images);
            });
        });
    }
}

}  // namespace tickora
