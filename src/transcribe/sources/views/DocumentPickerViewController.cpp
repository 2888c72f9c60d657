// One audio file from the desktop's file chooser.
#include "transcribe/sources/views/DocumentPickerViewController.h"

#include "exchange/attachments/views/DocumentPicker.h"

namespace tickora {

DocumentPickerViewController::DocumentPickerViewController(OnFileSelected onFileSelected)
    : onFileSelected_(std::move(onFileSelected)) {}

DocumentPickerViewController::~DocumentPickerViewController() = default;

const std::vector<std::string>& DocumentPickerViewController::audioExtensions() {
    static const std::vector<std::string> extensions = {"mp3", "m4a", "aac", "wav", "flac", "ogg", "opus", "aif", "aiff"};
    return extensions;
}

void DocumentPickerViewController::present(QWidget* over) {
    // The chooser is made on the first present and reused afterwards. A cancel reports no files,
    // so onFileSelected_ hears nothing.
    if (!picker_)
        picker_ = std::make_unique<DocumentPicker>(
            audioExtensions(), [this](std::optional<std::vector<std::filesystem::path>> files) {
                if (files) documentPickerDidPickDocumentsAt(*files);
            });
    picker_->present(over);
}

void DocumentPickerViewController::documentPickerDidPickDocumentsAt(const std::vector<std::filesystem::path>& urls) {
    // An empty list or no handler calls nothing. Otherwise only the first path is passed on, as
    // given.
    if (!urls.empty() && onFileSelected_) onFileSelected_(urls.front());
}

}  // namespace tickora
