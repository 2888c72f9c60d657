/*
 * Packs drag items into a QMimeData and unpacks drops back into a DropSession. Our own payload
 * writes every item (path, name, each representation) into a QDataStream under one private format,
 * and also offers the first item's representations under MIME names. On a drop that private format
 * wins, then file URLs, and otherwise every format becomes a representation of a single item.
 * Reading is bounded by the session's byte and item caps and a per-item representation cap, and a
 * malformed stream gives an empty list.
 */
#include "platform/ui/DragAndDrop.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>
#include <QUrl>

#include <algorithm>

namespace tickora {
namespace {

// Our own items travel whole in one format; other programs see the first item's
// representations under their own MIME names too.
constexpr const char* kItemsFormat = "application/x-tickora-drag-items";

// A type that already looks like a MIME name (it has a slash) is used as is; others get the
// private prefix, e.g. "sound" becomes "application/x-tickora-sound", which the fallback branch of
// fromMimeData strips again.
QString mimeFormatFor(const std::string& typeIdentifier) {
    if (typeIdentifier.find('/') != std::string::npos) return QString::fromStdString(typeIdentifier);
    return QString::fromStdString("application/x-tickora-" + typeIdentifier);
}

std::vector<DragItem> decodeOwnItems(const QByteArray& payload) {
    std::vector<DragItem> items;
    QDataStream in(payload);
    // Must match the version mimeDataForDragItems writes with, or the stream layout differs.
    in.setVersion(QDataStream::Qt_6_0);
    qint32 count = 0;
    in >> count;
    // The count comes from the payload itself, so it is checked before any loop: a negative count
    // or one above kMaximumItems gives an empty list.
    if (in.status() != QDataStream::Ok || count < 0 || count > DropSession::kMaximumItems) return {};
    for (qint32 i = 0; i < count; ++i) {
        DragItem item;
        QString path, name;
        qint32 representations = 0;
        in >> path >> name >> representations;
        // Each item may carry at most 64 representations; a stream error part way through discards
        // the whole payload, not just that item.
        if (in.status() != QDataStream::Ok || representations < 0 || representations > 64) return {};
        item.filePath = path.toStdString();
        item.suggestedName = name.toStdString();
        for (qint32 r = 0; r < representations; ++r) {
            QString type;
            QByteArray data;
            in >> type >> data;
            if (in.status() != QDataStream::Ok) return {};
            // A type repeated within one item keeps its last data.
            item.representations[type.toStdString()] = data;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

DragItem DragItem::withData(std::string typeIdentifier, QByteArray data) {
    DragItem item;
    item.representations[std::move(typeIdentifier)] = std::move(data);
    return item;
}

DragItem DragItem::withFile(std::string path) {
    DragItem item;
    // The name is taken from the path before the path is moved into the item.
    item.suggestedName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    item.filePath = std::move(path);
    return item;
}

bool DragItem::hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const {
    return representations.count(typeIdentifier) != 0;
}

std::optional<QByteArray> DragItem::dataForTypeIdentifier(const std::string& typeIdentifier) const {
    const auto it = representations.find(typeIdentifier);
    if (it == representations.end()) return std::nullopt;
    return it->second;
}

DropSession DropSession::fromMimeData(const QMimeData* mime, bool fromThisApplication) {
    // A null QMimeData gives an empty, non-local session.
    if (!mime) return {};
    // Nothing of a payload larger than the cap is read at all.
    qsizetype total = 0;
    for (const QString& format : mime->formats()) {
        // The URL list is left out of the sum; the files it names are only checked with QFileInfo,
        // never read here.
        if (format == "text/uri-list") continue;
        total += mime->data(format).size();
    }
    // For example, formats adding up to 20 MiB exceed the 16 MiB cap, and the session comes back
    // empty.
    if (total > kMaximumBytes) return {};

    std::vector<DragItem> items;
    if (mime->hasFormat(kItemsFormat)) {
        items = decodeOwnItems(mime->data(kItemsFormat));
        // Paths inside our own payload came from another window; only regular files count.
        for (auto& item : items) {
            // A path that is not a regular file is cleared; the item stays, with its
            // representations only.
            if (!item.filePath.empty() && !QFileInfo(QString::fromStdString(item.filePath)).isFile())
                item.filePath.clear();
        }
    } else if (mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            // Once kMaximumItems files are taken, one more gives an empty session rather than a
            // truncated one; skipped remote or non-file URLs do not count.
            if (int(items.size()) >= kMaximumItems) return {};
            // Remote addresses are not files of this machine; they are left out.
            if (!url.isLocalFile()) continue;
            const QFileInfo info(url.toLocalFile());
            if (!info.isFile()) continue;
            items.push_back(DragItem::withFile(info.absoluteFilePath().toStdString()));
        }
    } else {
        // A drop from another program with neither our format nor URLs: one item holding every
        // format, with the private prefix removed so identifiers match those withData used.
        DragItem item;
        for (const QString& format : mime->formats()) {
            std::string type = format.toStdString();
            const std::string prefix = "application/x-tickora-";
            if (type.rfind(prefix, 0) == 0) type = type.substr(prefix.size());
            item.representations[type] = mime->data(format);
        }
        if (!item.representations.empty()) items.push_back(std::move(item));
    }
    return DropSession(std::move(items), fromThisApplication);
}

bool DropSession::hasItemsConformingToTypeIdentifiers(const std::vector<std::string>& typeIdentifiers) const {
    // True when any item carries any of the identifiers; no items or an empty list gives false.
    return std::any_of(items_.begin(), items_.end(), [&](const DragItem& item) {
        return std::any_of(typeIdentifiers.begin(), typeIdentifiers.end(), [&](const std::string& type) {
            return item.hasItemConformingToTypeIdentifier(type);
        });
    });
}

std::vector<std::string> DropSession::filePaths() const {
    std::vector<std::string> paths;
    for (const auto& item : items_)
        if (item.isFile()) paths.push_back(item.filePath);
    return paths;
}

QMimeData* mimeDataForDragItems(const std::vector<DragItem>& items) {
    // Allocated with new; the caller owns it, or hands it to QDrag, which takes ownership.
    auto* mime = new QMimeData();
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // The count comes first, then per item its path, name, representation count and type/data
    // pairs: the layout decodeOwnItems reads back.
    out << qint32(items.size());
    QList<QUrl> urls;
    for (const auto& item : items) {
        out << QString::fromStdString(item.filePath) << QString::fromStdString(item.suggestedName)
            << qint32(item.representations.size());
        for (const auto& [type, data] : item.representations) out << QString::fromStdString(type) << data;
        // File items are also listed as URLs so file managers receive them as files.
        if (item.isFile()) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(item.filePath)));
    }
    mime->setData(kItemsFormat, payload);
    // Only the first item's representations appear under MIME names; the others travel in the
    // private payload alone.
    if (!items.empty()) {
        for (const auto& [type, data] : items.front().representations)
            mime->setData(mimeFormatFor(type), data);
    }
    if (!urls.isEmpty()) mime->setUrls(urls);
    return mime;
}

}  // namespace tickora
