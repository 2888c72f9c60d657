// A preset's file picker: its sources, storing what they give, and the View,
// Remove and Copy taps. The storage operations it ends in are FilePicker.cpp's.
#include <system_error>

#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/FilePickerPort.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

// A name or document that is present but empty counts as absent.
bool nonEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A picked file must be one regular file of a bounded size; a link is not followed.
Status checkPickedFile(const fs::path& file) {
    std::error_code ec;
    // symlink_status describes the link itself, so a link to a regular file is refused.
    const auto status = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(status))
        return FileManagerHelpers::fileManagerError("\"" + file.filename().string() + "\" is not a regular file");
    // A size that cannot be read is refused like one over kMaximumPickedFileBytes.
    const auto size = fs::file_size(file, ec);
    if (ec || size > FilePicker::kMaximumPickedFileBytes)
        return FileManagerHelpers::fileManagerError("\"" + file.filename().string() +
                                                    "\" is larger than 256 MB and was not attached");
    return {};
}

}  // namespace

// The port is shared with the views; the picker keeps it for its whole life and never replaces it.
FilePicker::FilePicker(std::shared_ptr<FilePickerPort> port, std::string callingPresetName,
                       CompletionHandler completionHandler)
    : port_(std::move(port)),
      callingPresetName_(std::move(callingPresetName)),
      completionHandler_(std::move(completionHandler)) {}

FilePicker::~FilePicker() {
    DevLog::write("Document Picker Deinit");
}

std::vector<FilePicker::ActionItem> FilePicker::sourceItems(
    const std::optional<std::string>& clipboardPresetName,
    const std::optional<std::string>& clipboardPresetLinkedDoc, std::function<void()> pasteCompletionHandler) {
    auto self = weakSelf();
    // Each source captures the picker weakly, so a menu item kept after the picker is gone does
    // nothing instead of keeping it alive.
    auto run = [self](void (FilePicker::*source)()) {
        return [self, source] {
            if (auto picker = self.lock()) (picker.get()->*source)();
        };
    };
    // Camera and scanner items stay in the list but take their enabled flag from the port, so the
    // menu order never changes.
    std::vector<ActionItem> items{
        {kChooseFile, "folder", run(&FilePicker::chooseFiles), true},
        {kPhotoLibrary, "photo.on.rectangle", run(&FilePicker::openPhotos), true},
        {kTakePhoto, "camera", run(&FilePicker::openCamera), port_->canTakePhoto()},
        {kScanDocument, "doc.viewfinder", run(&FilePicker::scanDocument), port_->canScanDocuments()},
    };
    // The paste source is appended last and runs the owner's handler directly, without the weak
    // guard.
    if (nonEmpty(clipboardPresetName) && nonEmpty(clipboardPresetLinkedDoc))
        items.push_back({kUseFileFromCopiedPreset, "doc.on.clipboard", std::move(pasteCompletionHandler), true});
    return items;
}

void FilePicker::showPickerAlertWithClipboardPresetName(const std::optional<std::string>& clipboardPresetName,
                                                        const std::optional<std::string>& clipboardPresetLinkedDoc,
                                                        std::function<void()> pasteCompletionHandler) {
    // The alert shows exactly the items the menu would, built fresh from the clipboard state
    // passed in.
    port_->showSourceChoices(kAttachFile, sourceItems(clipboardPresetName, clipboardPresetLinkedDoc,
                                                      std::move(pasteCompletionHandler)));
}

void FilePicker::chooseFiles() {
    auto self = weakSelf();
    DevLog::write("!!presentDocumentPicker");
    // The extension list comes from attachmentExtensions, the same list drops use.
    port_->presentDocumentPicker(attachmentExtensions(),
                                 [self](std::optional<std::vector<fs::path>> files) {
                                     if (auto picker = self.lock())
                                         picker->documentsPicked(files);
                                     else
                                         DevLog::write("Nothing selected, or self disappeard");
                                 });
}

void FilePicker::documentsPicked(const std::optional<std::vector<fs::path>>& files) {
    // A missing list and an empty one are treated alike: nothing is stored and no alert appears.
    if (!files || files->empty()) {
        DevLog::write("Nothing selected, or self disappeard");
        return;
    }
    // Only the first picked file is checked and stored; the others are ignored.
    const fs::path& file = files->front();
    Status checked = checkPickedFile(file);
    // A failed check takes the same route as a failed save, so both end in the "Failed" alert.
    Result<std::string> stored = checked.ok() ? saveToAppropriatePlace(file, callingPresetName_)
                                              : Result<std::string>(checked.error());
    if (stored.ok()) {
        if (completionHandler_) completionHandler_(*stored);
    } else {
        port_->showAlert(kFailed, stored.error().localizedDescription, kOK);
    }
}

void FilePicker::openPhotos() {
    auto self = weakSelf();
    port_->presentPhotoPicker([self](PickedImages images) {
        if (auto picker = self.lock()) picker->saveImages(images);
    });
}

void FilePicker::openCamera() {
    // Mirrors scanDocument: without a camera, starting this source does nothing.
    if (!port_->canTakePhoto()) return;
    auto self = weakSelf();
    port_->presentCamera([self](PickedImages images) {
        if (auto picker = self.lock()) picker->saveImages(images);
    });
}

void FilePicker::scanDocument() {
    // No scanner: the source is shown disabled and starting it does nothing.
    if (!port_->canScanDocuments()) return;
    auto self = weakSelf();
    port_->presentDocumentScanner([self](PickedImages images) {
        if (auto picker = self.lock()) picker->saveImages(images);
    });
}

void FilePicker::saveImages(const PickedImages& images) {
    // No picture at all (every load failed) would store an empty document.
    if (images.empty()) {
        DevLog::write("No images to save");
        return;
    }
    Data data;
    std::string fileName;
    if (images.size() == 1) {
        // A null picture is handled like one that cannot be encoded: logged, nothing stored, no
        // alert.
        auto jpeg = images.front() ? port_->jpegData(*images.front(), kSingleImageJpegQuality) : std::nullopt;
        if (!jpeg) {
            DevLog::write("Error converting to jpg");
            return;
        }
        data = std::move(*jpeg);
        fileName = kSingleImageFileName;
    } else {
        // Two or more pictures always become one PDF, one page per picture, under
        // kScannedFileName.
        data = port_->pdfWithImages(images);
        fileName = kScannedFileName;
    }
    const Status saved = saveFileToCacheAndCopyAndCompleteWithNewFileNameWithData(data, fileName);
    if (!saved.ok()) port_->showAlert(kFailed, saved.error().localizedDescription, kOK);
}

Status FilePicker::saveFileToCacheAndCopyAndCompleteWithNewFileNameWithData(const Data& data,
                                                                            const std::string& fileName) {
    // The data is first written to the cache under the fixed name, and that cached file is the
    // source of the stored copy.
    const auto cached = FileManagerHelpers::saveToCacheWithData(data, fileName);
    if (!cached.ok()) return cached.error();
    const auto stored = saveToAppropriatePlace(*cached, callingPresetName_);
    if (!stored.ok()) return stored.error();
    // The owner hears only the new attachment name, and only after both the cache write and the
    // copy succeeded.
    if (completionHandler_) completionHandler_(*stored);
    return {};
}

void FilePicker::viewFileNamed(const std::string& fileName) {
    // An empty name gets the "Not Ready" alert instead of a preview of a placeholder.
    if (fileName.empty()) {
        port_->showAlert(kNotReady, kNotReadyMessage, kOK);
        return;
    }
    // getQuicklookURLForFilename never fails, so a missing file still opens a placeholder preview.
    port_->showPreview(getQuicklookURLForFilename(fileName));
}

void FilePicker::confirmRemove(std::function<void()> removeCompletionHandler) {
    // The handler runs only from the port's sheet on "Remove"; the picker itself deletes nothing.
    port_->confirmRemove(kRemoveMessage, std::move(removeCompletionHandler));
}

void FilePicker::copyTapped(std::function<void()> copyCompletionHandler) {
    port_->showCopied(kCopied, kCopiedMessage);
    // The confirmation is shown before the owner's handler runs; a missing handler is skipped.
    if (copyCompletionHandler) copyCompletionHandler();
}

}  // namespace tickora
