// The share entry or the save dialog for an exported file.
#include "practice/log/views/ExportedFileOffer.h"

#include <QFileDialog>

#include "platform/DevLog.h"
#include "practice/log/PracticeLogServices.h"

namespace tickora {

void ExportedFileOffer::offer(const std::filesystem::path& file, QWidget* window, const std::string& title,
                              const std::string& filter, const DestinationChooser& chooser) {
    const PracticeLogServices services = PracticeLogServices::installed();
    if (services.shareFile) {
        services.shareFile(file);
        return;
    }
    auto copy = [file](std::optional<std::filesystem::path> destination) {
        if (!destination) return;
        std::error_code error;
        std::filesystem::copy_file(file, *destination, std::filesystem::copy_options::overwrite_existing, error);
        if (error) devlog("Failed to save %s: %s", file.filename().c_str(), error.message().c_str());
    };
    if (chooser)
        chooser(file, copy);
    else
        saveDialog(window, title, filter, file, copy);
}

void ExportedFileOffer::saveDialog(QWidget* window, const std::string& title, const std::string& filter,
                                   const std::filesystem::path& suggested,
                                   std::function<void(std::optional<std::filesystem::path>)> chosen) {
    // Window-modal and answered through signals: the main queue keeps running.
    auto* dialog = new QFileDialog(window, QString::fromStdString(title), QString::fromStdString(suggested.string()),
                                   QString::fromStdString(filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QString::fromStdString(suggested.extension().string()).mid(1));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected,
                     [chosen](const QString& file) { chosen(std::filesystem::path(file.toStdString())); });
    QObject::connect(dialog, &QFileDialog::rejected, [chosen] { chosen(std::nullopt); });
    dialog->open();
}

}  // namespace tickora
