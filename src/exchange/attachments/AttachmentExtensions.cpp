// The kinds of file a preset may have attached, by extension. Apart from the
// picker so that the drop reader's fuzz target takes the same list without the
// picker's screens.
#include "exchange/attachments/FilePicker.h"

namespace tickora {

const std::vector<std::string>& FilePicker::attachmentExtensions() {
    static const std::vector<std::string> extensions{"doc", "docx", "pdf",  "png",
                                                     "jpg", "jpeg", "heic", "mp4"};
    return extensions;
}

}  // namespace tickora
