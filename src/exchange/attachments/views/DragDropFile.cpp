/*
 * Turns a dropped item into a DragDropFile. A regular local file is kept by its path; otherwise
 * the first attachment MIME type the item offers supplies the bytes. The extension comes from
 * attachmentExtensionFor, which matches MIME types against a list built once from FilePicker's
 * attachment extensions. writeTo then replaces the destination, either by copying the file or by
 * writing the bytes through QSaveFile.
 */
#include "exchange/attachments/views/DragDropFile.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSaveFile>

#include <algorithm>

#include "exchange/attachments/FilePicker.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"

namespace tickora {

namespace fs = std::filesystem;

const std::vector<std::string>& DragDropFile::readableTypeIdentifiersForItemProvider() {
    // The list is built on the first call and cached for the life of the process. An extension
    // whose type is already listed adds nothing: jpg and jpeg both give image/jpeg.
    static const std::vector<std::string> types = [] {
        std::vector<std::string> names;
        QMimeDatabase db;
        for (const auto& extension : FilePicker::attachmentExtensions()) {
            // The placeholder name "x.<ext>" makes the database answer by the extension alone.
            const QMimeType type =
                db.mimeTypeForFile(QString::fromStdString("x." + extension), QMimeDatabase::MatchExtension);
            // A kind the database does not know is left out.
            if (!type.isValid() || type.isDefault()) continue;
            const std::string name = type.name().toStdString();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        return names;
    }();
    return types;
}

std::optional<std::string> DragDropFile::attachmentExtensionFor(const std::string& contentType,
                                                                const std::string& declaredType) {
    QMimeDatabase db;
    const QMimeType content = db.mimeTypeForName(QString::fromStdString(contentType));
    const QMimeType declared = db.mimeTypeForName(QString::fromStdString(declaredType));
    const auto& readable = readableTypeIdentifiersForItemProvider();
    // This takes the type's preferred suffix when it is an attachment extension. Otherwise it
    // takes the first of the type's suffixes that is one, in the database's order, and gives none
    // when no suffix matches.
    auto suffixOf = [](const QMimeType& type) -> std::optional<std::string> {
        const std::string suffix = type.preferredSuffix().toStdString();
        const auto& allowed = FilePicker::attachmentExtensions();
        if (std::find(allowed.begin(), allowed.end(), suffix) != allowed.end()) return suffix;
        for (const QString& other : type.suffixes())
            if (std::find(allowed.begin(), allowed.end(), other.toStdString()) != allowed.end())
                return other.toStdString();
        return std::nullopt;
    };
    // The first listed type that the content is, or inherits from, wins in list order, and the
    // result is that listed type's extension.
    for (const auto& name : readable)
        if (content.isValid() && content.inherits(QString::fromStdString(name)))
            return suffixOf(db.mimeTypeForName(QString::fromStdString(name)));
    // Content read only as the generic container (a zip, an OLE file) of the
    // declared kind: the declared kind's extension.
    if (declared.isValid() && content.isValid() && declared.inherits(content.name()) &&
        std::find(readable.begin(), readable.end(), declared.name().toStdString()) != readable.end())
        return suffixOf(declared);
    return std::nullopt;
}

std::shared_ptr<DragDropFile> DragDropFile::objectWithItemProviderData(const QByteArray& data,
                                                                       const std::string& typeIdentifier) {
    auto object = std::make_shared<DragDropFile>();
    object->fileData = data;
    // The offered type plays no part in detection. It is used only in the container fallback.
    const QMimeType content = QMimeDatabase().mimeTypeForData(data);
    object->extensionName = attachmentExtensionFor(content.name().toStdString(), typeIdentifier);
    return object;
}

std::shared_ptr<DragDropFile> DragDropFile::objectWithDragItem(const DragItem& item) {
    if (item.isFile()) {
        const fs::path path(item.filePath);
        std::error_code ec;
        // symlink_status does not follow links, so a dropped symlink is not a regular file here
        // and is refused.
        const auto status = fs::symlink_status(path, ec);
        // ec is checked again after file_size, because file_size reports its failure through ec.
        // Files over 256 MiB (268435456 bytes) are refused.
        if (ec || !fs::is_regular_file(status) || fs::file_size(path, ec) > kMaximumFileBytes || ec) {
            DevLog::write("Dropped item is not a regular file within the size limit");
            return nullptr;
        }
        QMimeDatabase db;
        const QString name = QString::fromStdString(path.string());
        auto object = std::make_shared<DragDropFile>();
        object->file = path;
        // Content sniffing gives the content type and the name gives the declared type, so a .docx
        // that is read only as a zip can still match through the fallback.
        object->extensionName =
            attachmentExtensionFor(db.mimeTypeForFile(name, QMimeDatabase::MatchContent).name().toStdString(),
                                   db.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toStdString());
        return object;
    }
    // For items that are not files, the first attachment type with data wins. The object is
    // returned even when no extension follows from it, with extensionName empty.
    for (const auto& type : readableTypeIdentifiersForItemProvider())
        if (auto data = item.dataForTypeIdentifier(type)) return objectWithItemProviderData(*data, type);
    return nullptr;
}

Status DragDropFile::writeTo(const fs::path& destination) const {
    const Error failure(kSaveToCacheErrorDomain, 0, "couldn't save to cache");
    if (file) {
        std::error_code ec;
        // The destination is removed first, with any error ignored, so that the copy replaces an
        // existing target.
        fs::remove(destination, ec);
        const Status copied = FileManagerHelpers::securelyCopyFileWithFileURL(*file, destination);
        // A failed copy returns the copy's own error, not the cache error.
        return copied.ok() ? Status() : copied;
    }
    if (!fileData) return failure;
    QSaveFile out(QString::fromStdString(destination.string()));
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failed or short
    // write leaves the old destination as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(*fileData) != fileData->size() || !out.commit())
        return failure;
    return {};
}

}  // namespace tickora
