/*
 * Carries out the file picker's screen work for one calling screen. It starts the document, photo,
 * camera and scanner choosers, turns picked images into JPEG or a multi-page PDF, and shows the
 * picker's alerts and preview. Most entry points lock the weak calling screen first and show
 * nothing if it is gone. Each chooser and the preview sit in their own member, so starting the
 * same kind again destroys the earlier one.
 */
#include "exchange/attachments/views/FilePickerPresenter.h"

#include <QBuffer>

#include "exchange/attachments/views/CameraPicker.h"
#include "exchange/attachments/views/DocumentPicker.h"
#include "exchange/attachments/views/DocumentScanner.h"
#include "exchange/attachments/views/PDFHelpers.h"
#include "exchange/attachments/views/PhotoPicker.h"
#include "exchange/attachments/views/PickedQImage.h"
#include "exchange/attachments/views/QuickLookPreview.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PresentationController.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {

// Copies the array's bytes into a Data; an empty array gives empty data.
Data toData(const QByteArray& bytes) {
    return Data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
}

void pointAt(AlertController& alert, QWidget* anchor) {
    // Only an alert that has a popover controller gets a source view, and a null or destroyed
    // anchor leaves it unpointed.
    if (!anchor) return;
    if (auto* popover = alert.popoverPresentationController()) popover->setSourceView(anchor);
}

}  // namespace

FilePickerPresenter::FilePickerPresenter(const std::shared_ptr<ViewController>& callingVC)
    : callingVC_(callingVC) {}

FilePickerPresenter::~FilePickerPresenter() = default;

bool FilePickerPresenter::canTakePhoto() const {
    return CameraPicker::isSourceTypeAvailable();
}

bool FilePickerPresenter::canScanDocuments() const {
    return DocumentScanner::isSupported();
}

void FilePickerPresenter::presentDocumentPicker(const std::vector<std::string>& extensions,
                                                FilesHandler onFileSelected) {
    auto vc = callingVC_.lock();
    if (!vc) return;
    // Only this presenter holds alive_, so this weak copy fails to lock once the presenter is
    // destroyed, and the queued reset then touches nothing.
    std::weak_ptr<bool> alive = alive_;
    documentPicker_ = std::make_unique<DocumentPicker>(
        extensions, [this, alive, onFileSelected = std::move(onFileSelected)](auto files) {
            onFileSelected(files);
            // Dropped after its pick, but not inside its own report.
            DispatchQueue::main().async([this, alive] {
                if (alive.lock()) documentPicker_.reset();
            });
        });
    documentPicker_->present(vc->view());
}

void FilePickerPresenter::presentPhotoPicker(ImagesHandler completion) {
    auto vc = callingVC_.lock();
    if (!vc) return;
    photoPicker_ = std::make_unique<PhotoPicker>(vc, std::move(completion));
}

void FilePickerPresenter::presentCamera(ImagesHandler completion) {
    auto vc = callingVC_.lock();
    // With no camera source nothing is started, and the completion is not called here.
    if (!vc || !CameraPicker::isSourceTypeAvailable()) return;
    cameraPicker_ = std::make_unique<CameraPicker>(vc, std::move(completion));
}

void FilePickerPresenter::presentDocumentScanner(ImagesHandler completion) {
    // Unlike the other choosers, this one is made even when the calling screen is gone; it then
    // receives a null screen.
    documentScanner_ = std::make_unique<DocumentScanner>(callingVC_.lock(), std::move(completion));
}

std::optional<Data> FilePickerPresenter::jpegData(const PickedImage& picked, double quality) {
    const QImage image = PickedQImage::imageOf(picked);
    if (image.isNull()) return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality runs from 0 to 1 and is scaled to Qt's 0 to 100, so 0.7 becomes 70; a null picture
    // or a failed encode gives no data.
    if (!image.save(&buffer, "JPEG", int(quality * 100))) return std::nullopt;
    return toData(jpeg);
}

Data FilePickerPresenter::pdfWithImages(const PickedImages& images) {
    std::vector<QImage> pictures;
    // A missing entry becomes a null picture, which PDFHelpers leaves as a blank page, so the page
    // count equals the number of entries.
    for (const auto& picked : images) pictures.push_back(picked ? PickedQImage::imageOf(*picked) : QImage());
    return toData(PDFHelpers::createPDFWithImages(pictures));
}

void FilePickerPresenter::showAlert(const std::string& title, const std::string& message,
                                    const std::string& button) {
    if (auto vc = callingVC_.lock()) InfoAlert::alertFromVC(vc, title, message, button);
}

void FilePickerPresenter::showSourceChoices(const std::string& title,
                                            const std::vector<FilePicker::ActionItem>& items) {
    auto alert = AlertController::alertControllerWithTitle(title, std::nullopt, AlertController::Style::Alert);
    for (const auto& item : items) {
        // Each action keeps its item's enabled flag, so an unavailable source is shown but cannot
        // be chosen.
        auto action = AlertAction::actionWithTitle(item.title, AlertAction::Style::Default,
                                                   [handler = item.handler](AlertAction&) {
                                                       if (handler) handler();
                                                   });
        action->setEnabled(item.enabled);
        alert->addAction(action);
    }
    // Over the key window's screen; none there, none shown.
    InfoAlert::presentAlertGlobally(alert);
}

void FilePickerPresenter::confirmRemove(const std::string& message, std::function<void()> remove) {
    auto vc = callingVC_.lock();
    if (!vc) return;
    // The sheet has the message but no title; Remove runs the removal and Cancel does nothing.
    auto sheet = AlertController::alertControllerWithTitle(std::nullopt, message, AlertController::Style::ActionSheet);
    sheet->addAction(AlertAction::actionWithTitle(FilePicker::kRemove, AlertAction::Style::Destructive,
                                                  [remove = std::move(remove)](AlertAction&) {
                                                      if (remove) remove();
                                                  }));
    sheet->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    // removeAnchor_ is a QPointer, so a Remove button destroyed since configuration reads as null
    // and the sheet gets no source view.
    pointAt(*sheet, removeAnchor_);
    vc->present(sheet, true);
}

void FilePickerPresenter::showCopied(const std::string& title, const std::string& message) {
    auto vc = callingVC_.lock();
    if (!vc) return;
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    // OK is the only action and uses the cancel style.
    alert->addAction(AlertAction::actionWithTitle(FilePicker::kOK, AlertAction::Style::Cancel));
    pointAt(*alert, copyAnchor_);
    vc->present(alert, true);
}

void FilePickerPresenter::showPreview(const std::filesystem::path& file) {
    // The new preview replaces any held one in preview_.
    auto vc = callingVC_.lock();
    if (!vc) return;
    // Full screen, without a close or key-command handler of its own.
    preview_ = QuickLookPreview::make(file, vc, {}, true, {});
}

}  // namespace tickora
