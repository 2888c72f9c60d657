// Scanning paper pages with the camera. No Linux desktop offers a document
// scanner, so this is the path of a device without one: the source shows
// disabled, creating a scanner presents nothing and nobody is told.
#pragma once

#include <functional>
#include <memory>

#include "exchange/attachments/FilePickerPort.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class DocumentScanner {
  public:
    using CompletionHandler = std::function<void(PickedImages)>;

    DocumentScanner(const std::shared_ptr<ViewController>& callingVC, CompletionHandler completionHandler);

    static bool isSupported() { return false; }
    void displayScanningController();

  private:
    std::weak_ptr<ViewController> callingVC_;
    CompletionHandler completionHandler_;
};

}  // namespace tickora
