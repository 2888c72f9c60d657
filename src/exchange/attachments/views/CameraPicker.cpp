#include "exchange/attachments/views/CameraPicker.h"

#include "exchange/attachments/views/PickedQImage.h"
#include "platform/DevLog.h"
#include "platform/mediawidgets/MediaWidgetsModule.h"

namespace tickora {

// The camera's window comes from the media module, loaded at the first
// question about a camera; without the module there is no camera to offer.
bool CameraPicker::isSourceTypeAvailable() {
    const auto module = MediaWidgetsModule::load();
    return module.ok() && module.value()->hasCamera();
}

CameraPicker::CameraPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler)
    : callingVC_(callingVC), completionHandler_(std::move(completionHandler)) {
    const auto module = MediaWidgetsModule::load();
    if (!module.ok()) return;
    QWidget* over = callingVC ? callingVC->view()->window() : nullptr;
    imagePicker_ = module.value()->openPhotoCapture(
        over, [this](const QImage& image) { didFinishPickingImage(image); },
        [](const std::string& line) { DevLog::write(line); });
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
