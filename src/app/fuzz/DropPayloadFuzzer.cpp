// Feeds arbitrary drop payloads to the readers of what other programs drop on
// the window or on a preset: our own items' packed form, a list of addresses,
// plain text, and the bytes of a document under its declared kind. The first
// byte picks the form, the rest is the payload. A drop never yields more items
// than its cap, a link taken from it reads as a link, and an attachment is
// only ever one of the attachment kinds.
#include <QByteArray>
#include <QMimeData>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/WindowDropHandOff.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/DragDropFile.h"
#include "platform/URLComponents.h"
#include "platform/fuzz/FuzzSupport.h"
#include "platform/ui/DragAndDrop.h"

using namespace tickora;

namespace {

// Declared kinds a drop may carry its bytes under, the attachment kinds among them.
const char* const kDeclaredTypes[] = {
    "application/pdf",    "image/png",       "image/jpeg", "video/mp4",
    "application/msword", "application/zip", "text/plain", "application/octet-stream"};

void checkAttachment(const DragItem& item) {
    const auto object = DragDropFile::objectWithDragItem(item);
    if (!object || !object->extensionName) return;
    const auto& allowed = FilePicker::attachmentExtensions();
    if (std::find(allowed.begin(), allowed.end(), *object->extensionName) == allowed.end())
        fuzz::fail("a drop taken as an attachment of another kind", *object->extensionName);
}

void checkDrop(const QMimeData& mime) {
    const DropSession session = DropSession::fromMimeData(&mime, false);
    if (session.items().size() > std::size_t(DropSession::kMaximumItems))
        fuzz::fail("too many dropped items", "");
    for (const auto& item : session.items()) checkAttachment(item);
    if (const auto link = WindowDropHandOff::linkOf(mime)) {
        if (!URLComponents::parse(*link)) fuzz::fail("a dropped link that is no link", *link);
        if (link->find('\n') != std::string::npos) fuzz::fail("a dropped link of two lines", *link);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray payload(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QMimeData mime;
    switch (data[0] % 4) {
        case 0:
            mime.setData("application/x-tickora-drag-items", payload);
            break;
        case 1:
            mime.setData("text/uri-list", payload);
            break;
        case 2:
            mime.setData("text/plain", payload);
            break;
        default: {
            const std::size_t kinds = sizeof(kDeclaredTypes) / sizeof(kDeclaredTypes[0]);
            mime.setData(kDeclaredTypes[(data[0] / 4) % kinds], payload);
            break;
        }
    }
    checkDrop(mime);
    return 0;
}
