/*
 * Keeps the last copied text in one shared pasteboard and hands it to the writer, if one is set.
 */
#include "settings/diagnostics/Pasteboard.h"

namespace tickora {

Pasteboard& Pasteboard::generalPasteboard() {
    static Pasteboard shared;
    return shared;
}

void Pasteboard::setString(const std::string& text) {
    string_ = text;
    if (writer_) writer_(text);
}

}  // namespace tickora
