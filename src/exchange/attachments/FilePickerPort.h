// What a preset's file picker asks of the screens: the desktop's file and
// picture choosers, the camera and the scanner, turning pictures into JPEG or
// PDF data, and the picker's alerts and preview. The views implement it over Qt
// for one calling screen (held weakly, so a closed screen gets nothing); tests
// implement it with a fake.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/attachments/FilePicker.h"
#include "platform/Value.h"

namespace tickora {

// One captured or picked picture, as the capture side holds it.
class PickedImage {
  public:
    virtual ~PickedImage() = default;
};

class FilePickerPort {
  public:
    using ImagesHandler = std::function<void(PickedImages)>;
    using FilesHandler = std::function<void(std::optional<std::vector<std::filesystem::path>>)>;

    virtual ~FilePickerPort() = default;

    // Whether the machine has a camera and a document scanner.
    virtual bool canTakePhoto() const = 0;
    virtual bool canScanDocuments() const = 0;

    // Each presents its chooser at once and reports only a pick; a cancel tells nobody.
    virtual void presentDocumentPicker(const std::vector<std::string>& extensions, FilesHandler onFileSelected) = 0;
    virtual void presentPhotoPicker(ImagesHandler completion) = 0;
    virtual void presentCamera(ImagesHandler completion) = 0;
    virtual void presentDocumentScanner(ImagesHandler completion) = 0;

    // The picture as JPEG at `quality` (0 to 1); none when it cannot be encoded.
    virtual std::optional<Data> jpegData(const PickedImage& image, double quality) = 0;
    // A PDF with one page per picture.
    virtual Data pdfWithImages(const PickedImages& images) = 0;

    virtual void showAlert(const std::string& title, const std::string& message, const std::string& button) = 0;
    // The sources as an alert without a cancel button.
    virtual void showSourceChoices(const std::string& title, const std::vector<FilePicker::ActionItem>& items) = 0;
    // The sheet asking before an attachment is removed; `remove` runs on "Remove".
    virtual void confirmRemove(const std::string& message, std::function<void()> remove) = 0;
    virtual void showCopied(const std::string& title, const std::string& message) = 0;
    // The full-screen preview of an attachment (or its placeholder).
    virtual void showPreview(const std::filesystem::path& file) = 0;
};

}  // namespace tickora
