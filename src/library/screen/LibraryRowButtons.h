// The buttons inside the library's rows and what they open: a preset row's
// strip (text notes, more info, settings), the extra content of a preset (an
// attached document, a video, a website, a recording code) as a banner or as
// the more-info alert, the detail pages, the text notes of a preset or of the
// loaded playlist, and an item row's own buttons (the link to another
// playlist, the website or video, the gear, the repeats picker).
//
// Addresses and video codes come from imported files: an address opens only
// when it is an http or https link, and the "Don't Show Again" memory made from
// one is kept under its own prefix with a length cap, so no address can name,
// and so overwrite, another setting. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "library/screen/LibraryScreenContext.h"
#include "library/screen/LibraryTables.h"

namespace tickora {

inline constexpr const char* kHasExtraContent = "has extra content";
inline constexpr const char* kHasAVideo = "has a video";
inline constexpr const char* kHasAnAttachment = "has an attachment";
inline constexpr const char* kExtraContentMessage = "This Preset has extra content associated with it.";
inline constexpr const char* kViewFile = "\xF0\x9F\x93\x84 View File";
inline constexpr const char* kRemoveFile = "\xF0\x9F\x97\x91\xEF\xB8\x8F Remove File";
inline constexpr const char* kWatchVideo = "\xF0\x9F\x96\xA5 Watch Video";
inline constexpr const char* kDontShowAgainForPreset = "Don't Show Again For Preset";
inline constexpr const char* kCantFindPlaylist = "Can't find Playlist";
inline constexpr const char* kTapToGoBack = "Tap to go back";
inline constexpr const char* kRemoveFileTitle = "Are you sure?";
inline constexpr const char* kRemoveFileMessage =
    "Only the Tickora copy will be deleted - the original file will not be affected.";
// The prefix of the "Don't Show Again" memory of a preset's video or address.
inline constexpr const char* kExtraContentDoneKeyPrefix = "kDefault_presetExtraContentShown_";

class LibraryRowButtons {
  public:
    static constexpr double kStripButtonWidth = 30.0;
    static constexpr double kStripSpacing = 5.0;
    static constexpr double kStripContainerExtra = 10.0;
    static constexpr std::size_t kDoneKeyMaximumBytes = 256;
    static constexpr double kGoBackTipSeconds = 4.0;
    static constexpr double kNotesRefreshDelay = 0.1;
    // The help page of the playlist time row.
    static constexpr const char* kPlaylistTimeHelpPage = "URL_HelpPlaylistTime";

    // The strip: which buttons show and how wide the stack and its container are.
    struct ButtonStrip {
        bool notesButton = false;
        bool moreButton = false;
        double stackWidth = 0.0;
        double containerWidth = 0.0;
    };
    static ButtonStrip makeNotesButtonIsPopulated(bool populated, bool hasMoreButton, bool hasGoal);
    // The key that remembers "Don't Show Again" for a preset's video (else address).
    static std::optional<std::string> doNotShowAgainKey(const Preset& preset);
    // An attachment is one file name inside the attachments folder: no folders, no "." or "..".
    static bool isPlainAttachmentName(const std::string& fileName);
    // Only web links leave the application from a row.
    static bool isOpenableWebAddress(const std::string& address);

    explicit LibraryRowButtons(LibraryScreenContext& context) : c_(context) {}

    // ------------------------------------------------------------ preset rows
    void moreInfoTappedForPreset(const Preset::Ptr& preset) { checkMoreInfoForPreset(preset, false, true); }
    // A banner (`shouldShowAlert` false) or the alert of the preset's extra content.
    void checkMoreInfoForPreset(const Preset::Ptr& preset, bool autoShowing, bool shouldShowAlert);
    void displayAttachmentBannerIfHasAttachment(const SetlistSong::Ptr& item);
    void removeFileForPreset(const Preset::Ptr& preset);
    // A small "More Info" alert: the address and the video, each when given.
    void moreInfoWithWebpage(const std::string& address, const std::string& videoCode,
                             const std::string& subtitle);
    void showTextNoteForPreset(const Preset::Ptr& preset);
    // The loaded playlist's notes.
    void notesButtonTapped();
    // The strip's buttons, by the row they sit in.
    void notesButtonTappedForRow(const IndexPath& indexPath);
    void moreButtonTappedForRow(const IndexPath& indexPath);
    void detailButtonTappedForRow(LibraryTable table, const IndexPath& indexPath);

    // ------------------------------------------------------------ item rows
    void setlistLinkButtonTouched(std::int64_t row);
    void setlistWebsiteButtonTouched(std::int64_t row);
    void setlistItemMoreInfoButtonTouched(std::int64_t row);
    void accessoryButtonTappedForRowWithIndexPath(LibraryTable table, const IndexPath& indexPath);
    // The chosen repeat count for the listed items.
    void repeatsPicked(const std::vector<SetlistSong::Ptr>& items, std::int64_t repeats);

  private:
    void openLink(const std::string& address);
    void playVideo(const Preset::Ptr& preset);
    void showAttachedFile(const Preset& preset);
    void markDone(const Preset& preset);
    SetlistSong::Ptr itemAtRow(std::int64_t row);

    LibraryScreenContext& c_;
};

}  // namespace tickora
