// One photo from the machine's camera (the media module's): a window with the live
// picture and "Use Photo"; the completion gets the one photo taken. Closing the
// window tells nobody. Without a camera the source is disabled and this is not made.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

#include "exchange/attachments/FilePickerPort.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class CameraPicker {
  public:
    using CompletionHandler = std::function<void(PickedImages)>;

    CameraPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler);
    ~CameraPicker();
    CameraPicker(const CameraPicker&) = delete;
    CameraPicker& operator=(const CameraPicker&) = delete;

    // Whether the machine has a camera to take photos with.
    static bool isSourceTypeAvailable();

    QDialog* imagePicker() const { return imagePicker_; }
    // The photo taken: the window closes and the completion gets it; a null photo does nothing.
    void didFinishPickingImage(const QImage& image);

  private:
    QPointer<QDialog> imagePicker_;
    std::weak_ptr<ViewController> callingVC_;
    CompletionHandler completionHandler_;
};

}  // namespace tickora
