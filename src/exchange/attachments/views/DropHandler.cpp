/*
 * Builds a DragDropFile from the first dropped item. On the next turn of the main queue it writes
 * the item to "droppedFile.<ext>" in the caches folder and passes that path to
 * FilePicker::saveToAppropriatePlace for the preset, then reports the stored name.
 * storeDroppedFile wraps a local file in a one-item session, so it takes the same road.
 */
#include "exchange/attachments/views/DropHandler.h"

#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/DragDropFile.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {

bool DropHandler::canHandle(const DropSession& session) {
    // This returns true as soon as one item maps to an attachment extension, and later items are
    // not looked at.
    for (const auto& item : session.items()) {
        auto object = DragDropFile::objectWithDragItem(item);
        if (object && object->extensionName) return true;
    }
    return false;
}

void DropHandler::droppedWithCoordinator(const DropCoordinator& coordinator, const std::string& presetName,
                                         Completion completionHandler) {
    // Loaded now, finished on the next turn of the main queue, as a drop's
    // loading reports there.
    std::shared_ptr<DragDropFile> object;
    if (!coordinator.items().empty()) object = DragDropFile::objectWithDragItem(coordinator.items().front());
    DispatchQueue::main().async([object, presetName, completionHandler = std::move(completionHandler)] {
        if (!object || (!object->fileData && !object->file) || !object->extensionName) {
            DevLog::write("Couldn't get file data or extension");
            return;
        }
        // Every drop of a given kind uses the same cache name, so a later drop of that kind
        // overwrites the earlier cache file.
        const std::string cacheName = "droppedFile." + *object->extensionName;
        const auto target = FileManagerHelpers::childInsideFolder(FileManagerHelpers::cachesDirectory(), cacheName);
        // An empty path from childInsideFolder is treated as a failed write.
        Status written = target.empty() ? Status(FileManagerHelpers::fileManagerError("couldn't save to cache"))
                                        : object->writeTo(target);
        Result<std::string> stored =
            written.ok() ? FilePicker::saveToAppropriatePlace(target, presetName) : Result<std::string>(written.error());
        if (!stored.ok()) {
            DevLog::write("Drop Error: " + stored.error().localizedDescription);
            if (completionHandler) completionHandler(false, "");
            return;
        }
        if (completionHandler) completionHandler(true, *stored);
    });
}

void DropHandler::storeDroppedFile(const std::filesystem::path& file, const std::string& presetName,
                                   Completion completionHandler) {
    DropSession session({DragItem::withFile(file.string())});
    droppedWithCoordinator(DropCoordinator(session, std::nullopt, {}), presetName, std::move(completionHandler));
}

}  // namespace tickora
