/*
 * Wraps a QFileDialog that picks one or more existing files matching the given extensions,
 * starting in the user's Documents folder. The dialog deletes itself on close and is held through
 * a QPointer, so picker_ turns null afterwards. present parents the dialog to a window and opens
 * it. Its filesSelected signal turns the chosen names into paths for
 * documentPickerDidPickDocumentsAt, which logs them and calls the handler.
 */
#include "exchange/attachments/views/DocumentPicker.h"

#include <QStandardPaths>

#include "platform/DevLog.h"

namespace tickora {

DocumentPicker::DocumentPicker(const std::vector<std::string>& extensions, OnFileSelected onFileSelected) {
    DevLog::write("!!initDocumentPicker");
    onFileSelected_ = std::move(onFileSelected);
    DevLog::write("!!createDocumentPicker");
    picker_ = new QFileDialog(nullptr, "Choose File",
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    picker_->setFileMode(QFileDialog::ExistingFiles);
    picker_->setAcceptMode(QFileDialog::AcceptOpen);
    picker_->setNameFilter(nameFilterForExtensions(extensions));
    picker_->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is the context of this connection, and the destructor disconnects it before
    // deleting, so no pick reaches this object after it is gone.
    QObject::connect(picker_, &QFileDialog::filesSelected, picker_, [this](const QStringList& files) {
        std::vector<std::filesystem::path> urls;
        for (const QString& file : files) urls.emplace_back(file.toStdString());
        documentPickerDidPickDocumentsAt(urls);
    });
}

DocumentPicker::~DocumentPicker() {
    if (picker_) {
        picker_->disconnect();
        picker_->deleteLater();
    }
    DevLog::write("!!Document Picker Deinit");
}

void DocumentPicker::present(QWidget* over) {
    if (!picker_) return;
    // The Qt::Dialog flag keeps the chooser a separate window over the caller's top-level window
    // instead of embedding it there.
    if (over) picker_->setParent(over->window(), Qt::Dialog);
    picker_->open();
}

void DocumentPicker::documentPickerDidPickDocumentsAt(const std::vector<std::filesystem::path>& urls) {
    std::string list;
    for (const auto& url : urls) list += (list.empty() ? "" : ", ") + url.string();
    DevLog::write("!!documentPicker didPickDocumentsAt: [" + list + "]");
    if (!onFileSelected_) return;
    // An empty list reaches the handler as nullopt, never as an empty vector.
    if (urls.empty())
        onFileSelected_(std::nullopt);
    else
        onFileSelected_(urls);
}

QString DocumentPicker::nameFilterForExtensions(const std::vector<std::string>& extensions, const QString& label) {
    QStringList patterns;
    for (const auto& extension : extensions) {
        const QString lower = QString::fromStdString(extension).toLower();
        // Each extension gives a lower-case and an upper-case pattern: {"pdf","Doc"} yields
        // "Attachments (*.pdf *.PDF *.doc *.DOC)".
        patterns << "*." + lower << "*." + lower.toUpper();
    }
    return label + " (" + patterns.join(' ') + ")";
}

}  // namespace tickora
