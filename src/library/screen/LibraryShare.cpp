/*
 * Holds the library screen's sharing and playlist actions: renaming the loaded playlist, copying
 * selected items' presets into the clipboard playlist, and turning a playlist into a PDF, HTML,
 * plain text or a mail link. Work outside the screen goes through the hooks of
 * LibraryScreenServices::current(). When a hook is empty, the action does nothing, except the
 * HTML, which falls back to a built-in list. Text sharing runs htmlTextOfSetlist, then
 * plainTextFromHtml, then mailLinkForSetlist and finally emailTextSetlist.
 */
#include "library/screen/LibraryShare.h"

#include <set>

#include "app/shell/EmailHelper.h"
#include "app/shell/Tracking.h"
#include "library/screen/LibraryItemLists.h"
#include "platform/Paths.h"
#include "platform/data/AtomicFile.h"
#include "store/StoreServices.h"

namespace tickora {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never scanned again:
    // "&amp;lt;" becomes "&lt;", not "<".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string TextItemProvider::itemForActivityType(const std::string& activityType) const {
    if (activityType == kActivityFacebook) return "Some text for Facebook";
    if (activityType == kActivityTwitter) return "Some text for Twitter";
    if (activityType == kActivityWeibo) return "Some text for Weibo";
    // Only mail receives someText. Every other type gets a fixed string.
    if (activityType == kActivityMail) return someText;
    return "Some default text";
}

void LibraryShare::renamePlaylist() {
    auto playlist = c_.loadedPlaylist();
    auto services = LibraryScreenServices::current();
    // Without a loaded playlist or a rename hook, nothing happens.
    if (!playlist || !services->renamePlaylist) return;
    services->renamePlaylist(playlist, [this](const std::string& message) {
        c_.view->showPlaylistPane();
        // The title is read again after the rename; with no loaded playlist it is empty.
        c_.view->setPlaylistTitle(c_.loadedPlaylist() ? c_.loadedPlaylist()->name() : std::string());
        // An empty message shows no alert.
        if (!message.empty()) c_.view->presentAlert("", message, {});
    });
}

void LibraryShare::copySelectedPlaylistItems() {
    const auto& selected = c_.state.selectedSetlistSongs;
    auto context = c_.appData.managedObjectContext();
    // With nothing selected or no context, nothing is copied and no alert appears.
    if (selected.empty() || !context) return;
    // The clipboard playlist is emptied first. If it cannot be retrieved, nothing is copied.
    auto clipboard = Setlist::emptyAndRetrieveClipboardPlaylistInMoc(*context);
    if (!clipboard) return;
    std::set<SetlistSong*> seen;
    std::int64_t copied = 0;
    for (const auto& item : LibraryItemLists::setlistSongsByAddingAnySectionChildrenTo(selected)) {
        // After section children are added, an item may appear twice. The pointer set copies it
        // only once.
        if (!item || !seen.insert(item.get()).second) continue;
        auto preset = item->preset();
        if (!preset) continue;
        c_.appData.duplicatePreset(preset, clipboard, preset->name(), copied, true);
        // Items without a preset are skipped and not counted.
        ++copied;
    }
    std::string message = kCopiedMessage;
    // Both "%ld" and "%@" must be in kCopiedMessage. With 3 copies, the text gets "3" and an empty
    // hint; with 1 copy, it gets kCopiedOneHint.
    message.replace(message.find("%ld"), 3, std::to_string(copied));
    message.replace(message.find("%@"), 2, copied == 1 ? kCopiedOneHint : "");
    c_.view->presentAlert(kCopiedTitle, message, {});
}

std::string LibraryShare::savePDF(const std::vector<std::uint8_t>& data, const std::string& name) {
    const auto file = Paths::safeChild(Paths::temporary(), name + ".pdf");
    // An empty path means the name was rejected or the write failed, and callers treat "" as
    // failure.
    if (file.empty() || !AtomicFile::write(file, data)) return "";
    return file.string();
}

void LibraryShare::displayPDFofSetlist(const Setlist::Ptr& playlist) {
    if (!playlist) return;
    // The event is logged even when no PDF hook exists.
    Tracking::logEventWithName(kPlaylistPdfEvent);
    auto services = LibraryScreenServices::current();
    if (!services->makeSetlistPdf) return;
    services->makeSetlistPdf(playlist, [this](std::optional<std::vector<std::uint8_t>> pdf) {
        // A missing or empty PDF shows nothing.
        if (!pdf || pdf->empty()) return;
        const std::string path = savePDF(*pdf, kSetlistPdfName);
        if (!path.empty()) view_->showPdfDocument(path);
    });
}

std::string LibraryShare::htmlTextOfSetlist(const Setlist::Ptr& playlist) {
    if (!playlist) return {};
    auto services = LibraryScreenServices::current();
    // A hook, when set, replaces the built-in HTML.
    if (services->setlistHtmlText) return services->setlistHtmlText(playlist);
    // Names are escaped. An item without a preset yields an empty list entry.
    std::string html = "<h2>" + StoreServices::escapedRichText(playlist->name()) + "</h2>\n<ol>\n";
    for (const auto& item : playlist->setlistSongs()) {
        auto preset = item ? item->preset() : nullptr;
        html += "<li>" + StoreServices::escapedRichText(preset ? preset->name() : std::string()) + "</li>\n";
    }
    return html + "</ol>\n";
}

std::string LibraryShare::plainTextFromHtml(const std::string& html, std::size_t limit) {
    std::string text;
    bool inTag = false;
    std::string tag;
    for (char ch : html) {
        if (inTag) {
            if (ch == '>') {
                inTag = false;
                // Block ends become line breaks.
                if (tag == "br" || tag == "br/" || tag == "/li" || tag == "/p" || tag == "/h1" ||
                    tag == "/h2" || tag == "/h3" || tag == "/tr" || tag == "/div")
                    text += '\n';
            } else if (ch != ' ' || tag.empty() || tag.back() != ' ') {
                tag += char(std::tolower(static_cast<unsigned char>(ch)));
                if (tag.find(' ') != std::string::npos) tag.erase(tag.find(' '));
            }
            continue;
        }
        if (ch == '<') {
            inTag = true;
            tag.clear();
            continue;
        }
        text += ch;
    }
    replaceAll(text, "&lt;", "<");
    replaceAll(text, "&gt;", ">");
    replaceAll(text, "&quot;", "\"");
    replaceAll(text, "&#39;", "'");
    replaceAll(text, "&nbsp;", " ");
    // "&amp;" comes last, so an escaped entity such as "&amp;lt;" ends as "&lt;" and is not
    // decoded twice.
    replaceAll(text, "&amp;", "&");
    // The limit counts bytes. With limit 5, "abcdé" (6 bytes) has a continuation byte at 5, so it
    // is cut to 4, giving "abcd".
    if (text.size() > limit) {
        std::size_t cut = limit;
        // Back to the start of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

std::string LibraryShare::mailLinkForSetlist(const Setlist::Ptr& playlist) const {
    // The recipient is empty, and the body is the playlist's plain text cut to kMailBodyLimit
    // bytes.
    return EmailHelper::mailtoURL("", kSendingSetlistSubject,
                                  plainTextFromHtml(htmlTextOfSetlist(playlist), kMailBodyLimit));
}

void LibraryShare::emailTextSetlist(const Setlist::Ptr& playlist) {
    if (!playlist) return;
    const std::string link = mailLinkForSetlist(playlist);
    auto services = LibraryScreenServices::current();
    // The external-link hook is preferred, then the browser hook. Without either, the link is
    // built but never opened.
    if (services->openExternalLink)
        services->openExternalLink(link);
    else if (services->openLinkInSafari)
        services->openLinkInSafari(link);
}

}  // namespace tickora
