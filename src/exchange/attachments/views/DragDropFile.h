// A document, picture or video dropped from another program, as the drop
// handler takes it: the bytes (or, for a dropped file, the file) and the
// extension its content calls for. The extension comes from the content as
// Qt's MIME database reads it, never from the name, and only the attachment
// kinds are taken: doc, docx, pdf, png, jpg, jpeg, heic, mp4.
#pragma once

#include <QByteArray>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/ui/DragAndDrop.h"

namespace tickora {

class DragDropFile {
  public:
    // A dropped file larger than this is not taken.
    static constexpr std::uintmax_t kMaximumFileBytes = 256ull * 1024 * 1024;

    std::optional<QByteArray> fileData;
    std::optional<std::filesystem::path> file;  // a dropped local file, copied rather than read whole
    std::optional<std::string> extensionName;

    // The MIME types of the attachment extensions, in their order, each once.
    static const std::vector<std::string>& readableTypeIdentifiersForItemProvider();
    // Bytes offered under a type: the extension of what the bytes are, when
    // that is an attachment kind (or the type is a special case of it, as a
    // docx is of a zip archive); none otherwise. Never fails.
    static std::shared_ptr<DragDropFile> objectWithItemProviderData(const QByteArray& data,
                                                                    const std::string& typeIdentifier);
    // The object for one dropped item, or none when it offers nothing readable.
    static std::shared_ptr<DragDropFile> objectWithDragItem(const DragItem& item);

    // Writes the content to `destination`, replacing what is there.
    Status writeTo(const std::filesystem::path& destination) const;

  private:
    static std::optional<std::string> attachmentExtensionFor(const std::string& contentType,
                                                             const std::string& declaredType);
};

}  // namespace tickora
