/*
 * Keeps the last copied text locally, forwards copies to an optional writer, and reads through an
 * optional reader first.
 */
#include "platform/Pasteboard.h"

namespace tickora {

Pasteboard& Pasteboard::generalPasteboard() {
    static Pasteboard shared;
    return shared;
}

std::optional<std::string> Pasteboard::pastedString() const {
    if (reader_) return reader_();
    // With no reader, an empty copy reads as nullopt.
    if (string_.empty()) return std::nullopt;
    return string_;
}

void Pasteboard::setString(const std::string& text) {
    string_ = text;
    if (writer_) writer_(text);
}

}  // namespace tickora
