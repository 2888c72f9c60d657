// The desktop's side of a preset's file picker for one calling screen: the
// choosers, the camera, JPEG and PDF making and the picker's alerts. The
// screen is held weakly; once it has gone, alerts and choosers show nothing.
// The running chooser of each kind is kept here, replaced when the same
// source starts again; the file chooser is dropped after its pick.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "exchange/attachments/FilePickerPort.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class CameraPicker;
class DocumentPicker;
class DocumentScanner;
class PhotoPicker;
class QuickLookPreview;

class FilePickerPresenter : public FilePickerPort {
  public:
    explicit FilePickerPresenter(const std::shared_ptr<ViewController>& callingVC);
    ~FilePickerPresenter() override;

    bool canTakePhoto() const override;
    bool canScanDocuments() const override;
    void presentDocumentPicker(const std::vector<std::string>& extensions, FilesHandler onFileSelected) override;
    void presentPhotoPicker(ImagesHandler completion) override;
    void presentCamera(ImagesHandler completion) override;
    void presentDocumentScanner(ImagesHandler completion) override;
    std::optional<Data> jpegData(const PickedImage& image, double quality) override;
    Data pdfWithImages(const PickedImages& images) override;
    void showAlert(const std::string& title, const std::string& message, const std::string& button) override;
    void showSourceChoices(const std::string& title, const std::vector<FilePicker::ActionItem>& items) override;
    void confirmRemove(const std::string& message, std::function<void()> remove) override;
    void showCopied(const std::string& title, const std::string& message) override;
    void showPreview(const std::filesystem::path& file) override;

    // Where the Remove and Copy sheets point on a tablet.
    void setRemoveAnchor(QWidget* anchor) { removeAnchor_ = anchor; }
    void setCopyAnchor(QWidget* anchor) { copyAnchor_ = anchor; }

    DocumentPicker* documentPicker() const { return documentPicker_.get(); }
    PhotoPicker* photoPicker() const { return photoPicker_.get(); }

  private:
    std::weak_ptr<ViewController> callingVC_;
    std::unique_ptr<PhotoPicker> photoPicker_;
    std::unique_ptr<CameraPicker> cameraPicker_;
    std::unique_ptr<DocumentScanner> documentScanner_;
    std::unique_ptr<DocumentPicker> documentPicker_;
    std::shared_ptr<QuickLookPreview> preview_;
    QPointer<QWidget> removeAnchor_;
    QPointer<QWidget> copyAnchor_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
