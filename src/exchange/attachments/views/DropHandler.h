// Drops onto a preset: whether a drop can become an attachment, and storing
// its one item for the preset. The caller (the library screen) accepts one
// item only, attaches the stored name on success and shows its own alert on a
// failure; a drop whose content is no attachment kind is logged and ends
// without a word, as nothing was stored.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/DragAndDrop.h"

namespace tickora {

class DropHandler {
  public:
    using Completion = std::function<void(bool ok, const std::string& fileName)>;

    static bool canHandle(const DropSession& session);
    static void droppedWithCoordinator(const DropCoordinator& coordinator, const std::string& presetName,
                                       Completion completionHandler);
    // The library's road: a file dropped on a preset row.
    static void storeDroppedFile(const std::filesystem::path& file, const std::string& presetName,
                                 Completion completionHandler);
};

}  // namespace tickora
