// The share entry or the save dialog for an exported file.
#include "practice/log/views/ExportedFileOffer.h"

#include "platform/DevLog.h"
#include "platform/ui/SaveFileDialog.h"
#include "practice/log/PracticeLogServices.h"

namespace tickora {

void ExportedFileOffer::offer(const std::filesystem::path& file, QWidget* window, const std::string& title,
                              const std::string& filter, const DestinationChooser& chooser) {
    const PracticeLogServices services = PracticeLogServices::installed();
    // An installed share entry takes the file and no dialog is shown.
    if (services.shareFile) {
        services.shareFile(file);
        return;
    }
    // No destination, as when the user cancels, does nothing. An existing file there is
    // overwritten, and a failed copy is only logged.
    auto copy = [file](std::optional<std::filesystem::path> destination) {
        if (!destination) return;
        std::error_code error;
        std::filesystem::copy_file(file, *destination, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) devlog("Failed to save %s: %s", file.filename().c_str(), error.message().c_str());
    };
    // The caller's chooser, when given, replaces the save dialog.
    if (chooser)
        chooser(file, copy);
    else
        SaveFileDialog::ask(window, title, filter, file, copy);
}

}  // namespace tickora
