/*
 * Gives the general pasteboard a writer and a reader backed by the desktop clipboard, so copying
 * sets its plain text and pasting reads back only text.
 */
#include "platform/ui/DesktopPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/Pasteboard.h"

namespace tickora {

void installDesktopPasteboard() {
    auto& pasteboard = Pasteboard::generalPasteboard();
    pasteboard.setWriter(
        [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); });
    pasteboard.setReader([]() -> std::optional<std::string> {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // A clipboard with no data or no text format reads as nothing, not as an empty string.
        if (!data || !data->hasText()) return std::nullopt;
        return data->text().toStdString();
    });
}

}  // namespace tickora
