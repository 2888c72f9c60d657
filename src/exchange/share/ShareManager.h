// Sharing a selection of presets or playlists as a library file (".zef"):
// handed to another program through the share panel, or uploaded to the
// maker's website and then offered for the public library or as a temporary
// quick-share link with a QR code. Admin mode (AdminMenu::isAdmin, off unless
// the developer switch is given) adds uploading the selection as a demo
// library and registering an upload with an Instagram post.
//
// Callers: the playlist manager's share button (the selected playlists), the
// library's share button (the selected presets) and the loaded playlist's
// title menu (that one playlist). They refuse an empty selection first.
//
// Class operations only; each request lives in its SharePackage copies. The
// file is built by the store's archive writers and written by ZEFExporter into
// the temporary folder; the website traffic is TickoraWebsiteUploadAndAPI's;
// everything shown goes through the request's SharePresenter. Without a site
// root the website action is not offered. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/share/SharePackage.h"
#include "exchange/share/SharePresenter.h"

namespace tickora {

class ShareManager {
  public:
    static constexpr const char* kWebsiteDisplayName = "Tickora Website";
    static constexpr const char* kShareViaPrefix = "Share via ";
    static constexpr const char* kShareAsFile = "Share as File";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kUploadAsDemoPrefix = "Upload As Demo ";
    static constexpr const char* kUploadAsDemoSuffix = " (restart for SoundSets!)";
    static constexpr const char* kTitlePrompt = "Title what you're sharing";
    static constexpr const char* kShare = "Share";
    static constexpr const char* kWhoops = "Whoops!";
    static constexpr const char* kUploadFailedStart = "There was a problem: error";
    static constexpr const char* kUploadFailedMiddle =
        ". Please try again later and make sure you have a good internet connection. If this continues to "
        "happen, please send a screen shot to ";
    static constexpr const char* kOK = "OK";
    static constexpr const char* kDemosUploaded = "Demos Uploaded";
    static constexpr const char* kDemosUploadedMessage =
        "To newUploads folder in default install. REMEMBER TO CLEAR SUCURI CACHE AFTER MAKING CHANGES!!!";
    static constexpr const char* kFileUploaded = "File Uploaded";
    static constexpr const char* kFileUploadedMessage =
        "Contribute to the Public Library\nor\nQuick Share a temporary link\n(expires in 30 days)";
    static constexpr const char* kAddToLibraryAndInstagram = "Add To Library & Instagram";
    static constexpr const char* kAddToPublicLibrary = "Add To Public Library";
    static constexpr const char* kQuickShare = "Quick Share";
    static constexpr const char* kShortLinkTooShort = "There was a problem sharing short link. Please try again later";
    static constexpr const char* kInstagramLink = "Instagram Link";
    static constexpr const char* kInstagramLinkFailed = "Instagram Link Failed";
    static constexpr const char* kInstagramUnknownError = "Error: Unknown";
    static constexpr const char* kPermanentLinkMessage =
        "If you successfully added a post to the Library, this QR code will be a permanent link to the file.";
    static constexpr const char* kQuickShareMessage = "Download will be available for 30 days";
    static constexpr const char* kLibraryLabel = "📚";
    static constexpr const char* kSharedLabel = "📥";

    // Playlists win when both lists are given; with neither (or both empty)
    // nothing happens. The completion runs once a website or file share has
    // started, never for "Cancel" or a demo upload.
    static void showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                            const std::vector<std::shared_ptr<Preset>>& presets,
                                            std::shared_ptr<SharePresenter> presenter,
                                            std::function<void()> completion);
    // The title prompt; the completion gets the typed text (maybe empty).
    // "Cancel" calls nothing; false when there was no screen to ask on.
    static bool getUserDescriptionWithCompletion(const std::shared_ptr<SharePresenter>& presenter,
                                                 std::function<void(const std::string&)> completion);

    // The steps, each on its own copy of the package.
    // Builds and writes the file: `dataURL` is set on success.
    static SharePackage prepareFile(SharePackage package);
    static void shareFile(SharePackage package);
    static void uploadFile(SharePackage package);
    static void showUploadChoices(SharePackage package);

    // "{shr}" + contents + "[v" + version + "]_" + stamp + ".zef" and its kin.
    static std::string contentsName(const SharePackage& package);
    // The text put on the pasteboard after an upload (names HTML-escaped).
    static std::string pasteboardText(const SharePackage& package);
};

}  // namespace tickora
