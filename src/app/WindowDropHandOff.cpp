/*
 * Lets the main window take dropped links and files and pass them on through the share hand-off.
 * The event filter accepts a drag only when linkOf finds one parseable link in its data. On the
 * drop, that link is stored with ShareExtensionHelper::saveURLString, and then the opener callback
 * runs so the program picks the stored link up.
 */
#include "app/WindowDropHandOff.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "exchange/import/ShareExtensionHelper.h"
#include "platform/DevLog.h"
#include "platform/URLComponents.h"

namespace tickora {

namespace {
// A dropped text longer than this is no link.
constexpr qsizetype kMaximumLinkLength = 8 * 1024;
}  // namespace

WindowDropHandOff::WindowDropHandOff(QWidget* window, std::function<void()> openAppURL)
    : QObject(window), openAppURL_(std::move(openAppURL)) {
    // The window is made this object's Qt parent, so the filter is destroyed along with the
    // window.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

std::optional<std::string> WindowDropHandOff::linkOf(const QMimeData& data) {
    std::string link;
    if (data.hasUrls() && !data.urls().isEmpty()) {
        const QUrl url = data.urls().first();
        // A local file is rebuilt from its path, so its address comes out as a percent-encoded
        // file URL.
        link = (url.isLocalFile() ? QUrl::fromLocalFile(url.toLocalFile()).toString(QUrl::FullyEncoded)
                                  : url.toString(QUrl::FullyEncoded))
                   .toStdString();
    } else if (data.hasText()) {
        const QString text = data.text().trimmed();
        // Trimmed text longer than 8 KiB or spanning lines is refused outright.
        if (text.size() > kMaximumLinkLength || text.contains('\n')) return std::nullopt;
        link = text.toStdString();
    }
    const auto parsed = URLComponents::parse(link);
    if (link.empty() || !parsed) return std::nullopt;
    return link;
}

bool WindowDropHandOff::eventFilter(QObject* watched, QEvent* event) {
    // Both enter and move must be accepted, or the drop cursor is lost mid-drag; drags without a
    // link fall through to other handlers.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData() && linkOf(*drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto link = drop->mimeData() ? linkOf(*drop->mimeData()) : std::nullopt;
        if (!link) return false;
        drop->acceptProposedAction();
        devlog("%s", ShareExtensionHelper::saveURLString(*link).c_str());
        if (openAppURL_) openAppURL_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tickora
