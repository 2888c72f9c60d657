// Drag and drop between rows, between screens and from other programs. A dragged
// item carries representations by type identifier (our own types, such as a
// sound of the catalogue, as JSON or any bytes) and, from a file manager, a local
// file's path. Items travel in a QMimeData; what arrives from outside is checked:
// only local files count, and item counts and sizes are capped, so a hostile drop
// gives an empty session instead of unbounded memory.
#pragma once

#include <QByteArray>
#include <QMimeData>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace tickora {

struct DragItem {
    std::map<std::string, QByteArray> representations;  // type identifier -> data
    std::string filePath;                               // a local file, when the item is one
    std::string suggestedName;

    static DragItem withData(std::string typeIdentifier, QByteArray data);
    static DragItem withFile(std::string path);

    bool hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const;
    std::optional<QByteArray> dataForTypeIdentifier(const std::string& typeIdentifier) const;
    bool isFile() const { return !filePath.empty(); }
};

class DropSession {
  public:
    static constexpr int kMaximumItems = 1000;
    static constexpr qsizetype kMaximumBytes = 16 * 1024 * 1024;

    DropSession() = default;
    explicit DropSession(std::vector<DragItem> items, bool local = false)
        : items_(std::move(items)), local_(local) {}

    // The items of a drop; `fromThisApplication` marks drags that our own tables began.
    static DropSession fromMimeData(const QMimeData* mime, bool fromThisApplication);

    const std::vector<DragItem>& items() const { return items_; }
    // True when the drag began in this application.
    bool isLocal() const { return local_; }
    bool hasItemsConformingToTypeIdentifiers(const std::vector<std::string>& typeIdentifiers) const;
    // The paths of the dropped files, in order.
    std::vector<std::string> filePaths() const;

  private:
    std::vector<DragItem> items_;
    bool local_ = false;
};

// Packs items for QDrag (or for a test that plays a drop).
QMimeData* mimeDataForDragItems(const std::vector<DragItem>& items);

struct DropProposal {
    enum class Operation { Cancel, Forbidden, Copy, Move };
    enum class Intent {
        Unspecified,
        InsertAtDestinationIndexPath,
        InsertIntoDestinationIndexPath,
        Automatic
    };

    Operation operation = Operation::Cancel;
    Intent intent = Intent::Unspecified;
};

class DropCoordinator {
  public:
    DropCoordinator(DropSession session, std::optional<IndexPath> destination, DropProposal proposal)
        : session_(std::move(session)), destination_(destination), proposal_(proposal) {}

    const DropSession& session() const { return session_; }
    const std::vector<DragItem>& items() const { return session_.items(); }
    // The row under the drop; none over empty space.
    std::optional<IndexPath> destinationIndexPath() const { return destination_; }
    DropProposal proposal() const { return proposal_; }

  private:
    DropSession session_;
    std::optional<IndexPath> destination_;
    DropProposal proposal_;
};

}  // namespace tickora
