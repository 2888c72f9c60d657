// Pictures from the user's pictures folder (the desktop's photo library): a file
// chooser that takes any number of pictures. Each is read with a size cap on a
// worker thread; one that cannot be read is left out, and the completion runs
// once, on the main thread, with the rest. Nothing picked calls nothing.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "exchange/attachments/FilePickerPort.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class PhotoPicker {
  public:
    using CompletionHandler = std::function<void(PickedImages)>;

    PhotoPicker(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler);
    ~PhotoPicker();
    PhotoPicker(const PhotoPicker&) = delete;
    PhotoPicker& operator=(const PhotoPicker&) = delete;

    QFileDialog* photoPicker() const { return photoPicker_; }
    // What the chooser reports (tests call it directly).
    void didFinishPicking(const QStringList& files);

    static QString imageNameFilter();

  private:
    QPointer<QFileDialog> photoPicker_;
    std::weak_ptr<ViewController> callingVC_;
    CompletionHandler completionHandler_;
};

}  // namespace tickora
