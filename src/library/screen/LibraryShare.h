// The loaded playlist as a whole: renaming it, copying chosen items to the
// clipboard playlist, showing it as a PDF ("Setlist.pdf", written atomically in
// the private folder) and sending it as the text of a mail. The desktop has no
// mail composer: the mail goes out as a mailto: link, subject "Sending Setlist",
// whose body is the playlist as plain text, through the allow-listed opener; a
// link that does not open shows nothing, as a phone without a mail account.
// Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library/screen/LibraryCommandsViewPort.h"
#include "library/screen/LibraryScreenContext.h"

namespace tickora {

inline constexpr const char* kCopiedTitle = "Copied";
inline constexpr const char* kCopiedMessage =
    "%ld items copied.\nTap the pencil on a Playlist, then the insert button and 'Insert Copied Preset(s)' "
    "to insert them%@";
inline constexpr const char* kCopiedOneHint =
    ", or use Paste Attributes to paste selected attributes to other Presets.";
inline constexpr const char* kSendingSetlistSubject = "Sending Setlist";
inline constexpr const char* kSetlistPdfName = "Setlist";
inline constexpr const char* kPlaylistPdfEvent = "F_Playlist_PDF";
// A mail link longer than this would not open in most mail programs.
inline constexpr std::size_t kMailBodyLimit = 64 * 1024;

// The text handed to each kind of sharing, by activity type (no share sheet on
// the desktop; the mail activity's text is the one that is used).
class TextItemProvider {
  public:
    static constexpr const char* kActivityFacebook = "postToFacebook";
    static constexpr const char* kActivityTwitter = "postToTwitter";
    static constexpr const char* kActivityWeibo = "postToWeibo";
    static constexpr const char* kActivityMail = "mail";

    std::string someText;
    std::string item() const { return {}; }
    std::string itemForActivityType(const std::string& activityType) const;
};

class LibraryShare {
  public:
    // The HTML-to-PDF step's own file, before the PDF is saved as "Setlist".
    static constexpr const char* kSetlistPdfDraftName = "SetlistDraft";

    LibraryShare(LibraryScreenContext& context, LibraryCommandsViewPort*& view) : c_(context), view_(view) {}

    void renamePlaylist();
    void copySelectedPlaylistItems();
    // Writes `<name>.pdf` in the private folder; the full path, or "" when it failed.
    std::string savePDF(const std::vector<std::uint8_t>& data, const std::string& name);
    void displayPDFofSetlist(const Setlist::Ptr& playlist);
    void emailTextSetlist(const Setlist::Ptr& playlist);

    // The mail link for a playlist; exposed for the menus and tests.
    std::string mailLinkForSetlist(const Setlist::Ptr& playlist) const;
    // The playlist's HTML text: the installed creator's, else a short escaped list.
    static std::string htmlTextOfSetlist(const Setlist::Ptr& playlist);
    // Tags dropped, line breaks kept, the common entities decoded, cut to
    // `limit` bytes at a character boundary.
    static std::string plainTextFromHtml(const std::string& html, std::size_t limit);

  private:
    LibraryScreenContext& c_;
    LibraryCommandsViewPort*& view_;
};

}  // namespace tickora
