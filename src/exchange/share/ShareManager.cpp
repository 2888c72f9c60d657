// The steps of a share, in the order a request meets them:
//   showShareOptions -> (title prompt) -> shareFile -> prepareFile
//     -> share panel                       (a file)
//     -> uploadFile -> showUploadChoices   (the website)
//          -> public library page + QR screen, or short link + QR screen
// Demo uploads stop after the upload with their own alert.
#include "exchange/share/ShareManager.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "app/shell/AdminMenu.h"
#include "app/shell/AppDetails.h"
#include "app/shell/HelpPages.h"
#include "app/shell/MakerWebsite.h"
#include "backup/ZEFExporter.h"
#include "exchange/files/BackupFileName.h"
#include "exchange/share/DemoExportSnapshot.h"
#include "exchange/share/SanitizeURLString.h"
#include "exchange/share/TickoraWebsiteUploadAndAPI.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Pasteboard.h"
#include "platform/URLComponents.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/StoreServices.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

namespace {

using API = TickoraWebsiteUploadAndAPI;

// Text for the admin demo button; any type other than playlists reads as "presets".
const char* caseName(TKImportExportDataType type) {
    return type == TKImportExportDataType::playlists ? "playlists" : "presets";
}

bool isPlaylists(const SharePackage& package) {
    return package.type == TKImportExportDataType::playlists;
}

// The store's escaper, and the single quote too: the link sits in a
// single-quoted attribute.
std::string escapedHTML(const std::string& text) {
    std::string out;
    // Quotes are replaced after the store's escaping, so the ampersand of "&#39;" is never escaped
    // a second time.
    for (const char c : StoreServices::escapedRichText(text)) out += c == '\'' ? std::string("&#39;") : std::string(1, c);
    return out;
}

// Shows a message with a single cancel-style OK button that runs nothing; without a presenter
// nothing is shown.
void alertOK(const SharePackage& package, const std::string& title, const std::string& message) {
    if (!package.presenter) return;
    AlertRequest alert;
    alert.title = title;
    alert.message = message;
    alert.buttons.push_back(AlertButton::cancel(ShareManager::kOK));
    package.presenter->presentOnKeyWindow(alert);
}

void presentQRScreen(const SharePackage& package, const std::string& link, const std::string& shortLink,
                     const std::string& message) {
    if (package.presenter) package.presenter->showQRcode(link, shortLink, message, package.title);
}

// Opens the contribution page in the browser and, in the same step, the QR screen for the
// non-expiring download page; only an admin also gets that link in the short-link slot, others get
// an empty one.
void addToPublicLibrary(const SharePackage& package) {
    if (package.presenter)
        package.presenter->openPublicLibraryUpload(package.libraryURL, package.title, package.description);
    const std::string permanent = API::downloadPageLink(package.libraryURL, package.title, false, package.youtubeVideoID);
    presentQRScreen(package, permanent, AdminMenu::isAdmin() ? permanent : std::string(),
                    ShareManager::kPermanentLinkMessage);
}

// Asks the website for a short link, then re-posts the answer to the main queue before showing
// anything. An answer of zero or one character ends in the Whoops alert, as does the empty result
// when the website has no short-link script. Otherwise the QR screen encodes the expiring download
// page with the short link beside it.
void quickShare(const SharePackage& package) {
    API::shortLinkForFileURL(package.libraryURL, package.title, package.youtubeVideoID,
                             [package](const std::string& shortLink) {
                                 DispatchQueue::main().async([package, shortLink] {
                                     if (shortLink.size() > 1) {
                                         const std::string link = API::downloadPageLink(
                                             package.libraryURL, package.title, true, package.youtubeVideoID);
                                         presentQRScreen(package, link, shortLink, ShareManager::kQuickShareMessage);
                                     } else {
                                         alertOK(package, ShareManager::kWhoops, ShareManager::kShortLinkTooShort);
                                     }
                                 });
                             });
}

// Registers the upload with the typed Instagram address. An answer message longer than one
// character counts as success: it is shown as an alert and followed by the contribution page. An
// empty answer gives the failure alert.
void addToInstagram(const SharePackage& package, const std::string& instagramURL) {
    API::addToInstagramLinks(package.libraryURL, package.title, instagramURL, [package](const std::string& message) {
        if (message.size() > 1) {
            alertOK(package, ShareManager::kInstagramLink, message);
            if (package.presenter)
                package.presenter->openPublicLibraryUpload(package.libraryURL, package.title, package.description);
        } else {
            alertOK(package, ShareManager::kInstagramLinkFailed, ShareManager::kInstagramUnknownError);
        }
    });
}

// Reads the whole file as bytes; nullopt when it cannot be opened or a read error occurs, while an
// empty file yields empty data.
std::optional<Data> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

void ShareManager::showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                               const std::vector<std::shared_ptr<Preset>>& presets,
                                               std::shared_ptr<SharePresenter> presenter,
                                               std::function<void()> completion) {
    // With no presenter there is nowhere to show the menu, so the call ends without running the
    // completion.
    if (!presenter || (setlists.empty() && presets.empty())) return;
    SharePackage package;
    package.presenter = std::move(presenter);
    if (!setlists.empty()) {
        package.type = TKImportExportDataType::playlists;
        // The title is set only for a lone item, and stays empty if that entry is null; linked
        // setlists are added afterwards, so itemCount can exceed the selection.
        if (setlists.size() == 1 && setlists.front()) package.title = setlists.front()->cleanedName();
        package.playlists = Setlist::addLinkedSetlistsToSetlists(setlists);
        package.itemCount = static_cast<std::int64_t>(package.playlists.size());
    } else {
        package.type = TKImportExportDataType::presets;
        if (presets.size() == 1 && presets.front()) {
            package.title = presets.front()->cleanedName();
            package.youtubeVideoID = presets.front()->youTubeVideoID();
        }
        package.presets = presets;
        package.itemCount = static_cast<std::int64_t>(presets.size());
    }
    package.description =
        std::to_string(package.itemCount) + " " + displayNameForCount(package.type, package.itemCount);
    package.originalClipboardContents = Pasteboard::generalPasteboard().pastedString().value_or("");

    // Each button captures this package by value and changes only its own copy, so one choice
    // never affects another.
    AlertRequest options;
    // Example: one setlist linking two others gives itemCount 3, so the menu shows "3 Playlists"
    // although title holds that setlist's name.
    options.title = package.itemCount < 2 ? package.title : package.description;
    // A demo goes to the maker's website: without one there is nowhere to send it.
    if (AdminMenu::isAdmin() && MakerWebsite::isAvailable())
        options.buttons.push_back(AlertButton::plain(
            kUploadAsDemoPrefix + std::string(caseName(package.type)) + kUploadAsDemoSuffix, [package] {
                SharePackage demo = package;
                demo.destination = TKDataSourceOrDestination::demo;
                shareFile(demo);
            }));
    if (MakerWebsite::isAvailable())
        options.buttons.push_back(
            AlertButton::plain(kShareViaPrefix + std::string(kWebsiteDisplayName), [package, completion] {
                SharePackage upload = package;
                upload.destination = TKDataSourceOrDestination::library;
                // A title of one character or none still goes through the prompt; the completion
                // runs once shareFile returns, which for an upload is before the network answer.
                if (upload.title.size() > 1) {
                    shareFile(upload);
                    if (completion) completion();
                    return;
                }
                // If the prompt cannot be shown, nothing is shared and the completion never runs;
                // an empty typed title falls back to the description, such as "2 Presets".
                getUserDescriptionWithCompletion(upload.presenter, [upload, completion](const std::string& typed) {
                    SharePackage titled = upload;
                    titled.title = typed.empty() ? titled.description : typed;
                    shareFile(titled);
                    if (completion) completion();
                });
            }));
    options.buttons.push_back(AlertButton::plain(kShareAsFile, [package, completion] {
        SharePackage file = package;
        file.destination = TKDataSourceOrDestination::shared;
        shareFile(file);
        if (completion) completion();
    }));
    options.buttons.push_back(AlertButton::cancel(kCancel));
    package.presenter->presentOptions(options, !package.presenter->isPad());
}

bool ShareManager::getUserDescriptionWithCompletion(const std::shared_ptr<SharePresenter>& presenter,
                                                    std::function<void(const std::string&)> completion) {
    if (!presenter) return false;
    AlertRequest prompt;
    prompt.message = kTitlePrompt;
    prompt.textField = AlertTextField{};
    // Only the Share button forwards the field's text to the completion.
    prompt.buttons.push_back({kShare, AlertButton::Style::Default, [completion](const std::string& typed) {
                                  if (completion) completion(typed);
                              }});
    prompt.buttons.push_back(AlertButton::cancel(kCancel));
    return presenter->presentOnKeyWindow(prompt);
}

// Uses the first item's raw name, sanitized, or the type word when that entry is null. Example:
// presets "My Song #2", "B" and "C" give "My%20Song%202 + 2 Presets"; the joining blanks are added
// after sanitizing.
std::string ShareManager::contentsName(const SharePackage& package) {
    std::string first = isPlaylists(package) ? "Playlist" : "Preset";
    if (isPlaylists(package) && !package.playlists.empty() && package.playlists.front())
        first = package.playlists.front()->name();
    if (!isPlaylists(package) && !package.presets.empty() && package.presets.front())
        first = package.presets.front()->name();
    const std::string cleaned = sanitizeURLString(first);
    const std::size_t count = isPlaylists(package) ? package.playlists.size() : package.presets.size();
    if (count == 1) return cleaned;
    return cleaned + " + " + std::to_string(static_cast<std::int64_t>(count) - 1) + " " +
           (isPlaylists(package) ? "Playlists" : "Presets");
}

namespace {

// Applies the demo export changes to the records. It runs once before zipping, where the snapshot
// undoes it, and again after a successful demo upload.
void prepareForDemo(const SharePackage& package) {
    if (isPlaylists(package))
        Setlist::prepareSetlistsForDemoExport(package.playlists);
    else
        Preset::preparePresetsForDemoExport(package.presets);
}

}  // namespace

SharePackage ShareManager::prepareFile(SharePackage package) {
    const std::string stamp = BackupFileName::stringForDate(CurrentDate::now());
    std::optional<std::string> label;
    // The demo's dates and labels go into the file only; the records get them
    // once the upload succeeded.
    std::optional<DemoExportSnapshot> beforeDemo;
    // A demo keeps no attachments and no label, while library and file shares include all
    // attachments and carry their label. A missing site root leaves uploadURL empty, which
    // uploadFile then refuses.
    switch (package.destination) {
        case TKDataSourceOrDestination::demo:
            // The snapshot must be taken before prepareForDemo changes the records.
            beforeDemo.emplace(package.presets, package.playlists);
            prepareForDemo(package);
            package.fileName = std::string("Tickora_") + (isPlaylists(package) ? "Playlists" : "Presets") + "_" +
                               stamp + ".zef";
            package.uploadURL = MakerWebsite::urlForPath(API::kDemoUploadPath).value_or("");
            break;
        case TKDataSourceOrDestination::library:
            package.fileName = "Tickora_Files_" + stamp + ".zef";
            package.uploadURL = MakerWebsite::urlForPath(API::kUserUploadPath).value_or("");
            package.includeFileAttachments = SharePackage::kAllAttachments;
            label = kLibraryLabel;
            break;
        // Covers the file share and any unset destination; the share panel's file name embeds the
        // contents and the app version.
        default:
            package.fileName =
                "{shr}" + contentsName(package) + "[v" + AppDetails::shortVersionString() + "]_" + stamp + ".zef";
            package.includeFileAttachments = SharePackage::kAllAttachments;
            label = kSharedLabel;
            break;
    }
    const auto data = isPlaylists(package)
                          ? Setlist::zipSetlists(package.playlists, label, package.includeFileAttachments)
                          : Preset::zipPresets(package.presets, label, package.includeFileAttachments);
    // Restoring comes before the data check, so the records are put back even when zipping failed.
    if (beforeDemo) beforeDemo->restore();
    // On either failure, here or in the export below, dataURL stays unset and shareFile stops.
    if (!data) {
        devlog(isPlaylists(package) ? "Couldn't zip setlists when exporting" : "Couldn't zip presets when exporting");
        return package;
    }
    auto written = ZEFExporter::convert(*data, package.fileName);
    if (written.ok()) package.dataURL = written.value();
    return package;
}

void ShareManager::shareFile(SharePackage package) {
    package = prepareFile(std::move(package));
    if (!package.dataURL) {
        devlog("Couldn't get dataURL when exporting");
        return;
    }
    // A file share ends at the share panel; every other destination uploads.
    if (package.destination == TKDataSourceOrDestination::shared) {
        if (package.presenter) package.presenter->presentShareSheet(*package.dataURL, package.description);
        return;
    }
    uploadFile(std::move(package));
}

// Example: "2 Presets" and a library address give the description, three newlines, then an anchor
// to the escaped address labelled with the quoted description, then the version note.
std::string ShareManager::pasteboardText(const SharePackage& package) {
    return package.description + "\n\n\n<a href='" + escapedHTML(package.libraryURL) + "' target='_blank'>'" +
           escapedHTML(package.description) + "'</a> \n(Created with version: " + AppDetails::shortVersionString();
}

void ShareManager::uploadFile(SharePackage package) {
    // The package is boxed so the asynchronous continuation can record libraryURL on the same copy
    // that the later steps use.
    auto box = std::make_shared<SharePackage>(std::move(package));
    const auto data = box->dataURL ? readFile(*box->dataURL) : std::nullopt;
    const auto destination = URLComponents::parse(box->uploadURL);
    // A missing or unreadable file, or an upload address that is not https, ends here with a log
    // and nothing shown.
    if (!data || !destination || destination->scheme != "https") {
        devlog("SHARE ERROR! Can't zip data");
        return;
    }
    API::uploadToTickoraServer(*data, box->uploadURL, [box](std::int64_t status, const std::string& fileURL) {
        // The failure alert carries the numeric status and the support address.
        if (status != API::kUploadSucceeded) {
            alertOK(*box, kWhoops,
                    kUploadFailedStart + std::to_string(status) + kUploadFailedMiddle +
                        HelpPages::urlString(HelpPages::kSupportEmail));
            return;
        }
        DispatchQueue::main().async([box, fileURL] {
            // The website answers with a path relative to the upload folder, so the full address
            // is the folder's URL plus that path.
            box->libraryURL = MakerWebsite::urlForPath(API::kUploadFolderPath).value_or("") + fileURL;
            // This overwrites the user's clipboard, which is why its earlier contents were saved
            // in the package.
            Pasteboard::generalPasteboard().setString(pasteboardText(*box));
            // Only after a successful demo upload do the records keep the demo changes; no choices
            // follow.
            if (box->destination == TKDataSourceOrDestination::demo) {
                prepareForDemo(*box);
                alertOK(*box, kDemosUploaded, kDemosUploadedMessage);
                return;
            }
            showUploadChoices(*box);
        });
    });
}

void ShareManager::showUploadChoices(SharePackage package) {
    if (!package.presenter) return;
    AlertRequest choices;
    choices.title = kFileUploaded;
    choices.message = kFileUploadedMessage;
    // Admins get a text field prefilled with the clipboard as it was before this share, and its
    // text is used as the Instagram address.
    if (AdminMenu::isAdmin()) {
        AlertTextField field;
        field.text = package.originalClipboardContents;
        choices.textField = field;
        choices.buttons.push_back({kAddToLibraryAndInstagram, AlertButton::Style::Default,
                                   [package](const std::string& typed) { addToInstagram(package, typed); }});
    }
    choices.buttons.push_back(AlertButton::plain(kAddToPublicLibrary, [package] { addToPublicLibrary(package); }));
    choices.buttons.push_back(AlertButton::plain(kQuickShare, [package] { quickShare(package); }));
    choices.buttons.push_back(AlertButton::cancel(kCancel));
    package.presenter->presentOnKeyWindow(choices);
}

}  // namespace tickora
