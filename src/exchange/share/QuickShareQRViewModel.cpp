/*
 * Holds the quick-share QR screen's state as published values, together with the actions the
 * screen calls. Making and saving pictures goes through the port, and each call to it is skipped
 * while no port is set. A typed address is cleaned, checked and turned into a download-page link
 * before its code is made. Whether a code is shown depends on both the cleaned url and the editing
 * flag.
 */
#include "exchange/share/QuickShareQRViewModel.h"

#include <algorithm>
#include <cctype>

#include "app/shell/MakerWebsite.h"
#include "exchange/share/SanitizeURLString.h"
#include "platform/Pasteboard.h"
#include "platform/URLComponents.h"

namespace tickora {

namespace {

// Lowercases byte by byte in ASCII. The cast to unsigned char keeps bytes above 127 from reaching
// tolower as negative values.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Gives the extension of the last path segment: "/lib/song.ZEF" gives "ZEF". A dot only in a
// directory name, or a segment ending in a dot, gives "".
std::string pathExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

}  // namespace

QuickShareQRViewModel::QuickShareQRViewModel(std::string stringToEncode, std::string shortURL, bool allowGenerate,
                                             std::string messageText, std::string title)
    : stringToEncode_(std::move(stringToEncode)),
      shortURL_(std::move(shortURL)),
      allowGenerate_(allowGenerate),
      messageText_(std::move(messageText)),
      title_(std::move(title)) {}

std::string QuickShareQRViewModel::cleanedLink() const {
    return sanitizeURLString(url.get());
}

std::optional<std::string> QuickShareQRViewModel::navigationTitle() const {
    if (shortURL_.empty()) return std::string(kNavigationTitle);
    return std::nullopt;
}

std::optional<std::string> QuickShareQRViewModel::generatorButtonTitle() const {
    if (isCodeShown()) return std::string(kCreateAnother);
    // The Generate button appears only when a cleaned link exists and no code is shown.
    if (!cleanedLink().empty()) return std::string(kGenerate);
    return std::nullopt;
}

void QuickShareQRViewModel::onAppear() {
    // The url is reset to the given string at every appearance, so an edit from an earlier showing
    // is dropped.
    url = stringToEncode_;
    generateQRCode();
}

void QuickShareQRViewModel::generateQRCode() {
    // With no port, nothing is made and hasCodeImage becomes false.
    const bool made = port_ && port_->generateCode(cleanedLink(), title_);
    hasCodeImage = made;
    // Editing ends only when a code was made; a failed attempt leaves the editing state as it was.
    if (made) isEditingCustomURL = false;
}

void QuickShareQRViewModel::beginEditing() {
    isEditingCustomURL = true;
}

void QuickShareQRViewModel::endEditing() {
    generateFromTypedLink();
}

void QuickShareQRViewModel::generateFromTypedLink() {
    // Editing is cleared before the check, so a rejected address leaves the field out of editing
    // with the url still as typed.
    isEditingCustomURL = false;
    const auto link = typedAddressPageLink(cleanedLink(), std::nullopt, std::nullopt);
    if (!link) return;
    url = *link;
    if (port_) port_->endEditingEverywhere();
    generateQRCode();
}

void QuickShareQRViewModel::generatorButtonTapped(const std::string& shownTitle) {
    // The title compared is the one shown when the button was pressed. If the field's loss of
    // focus already made the code, isCodeShown() is true and nothing is generated again. Clearing
    // the url hides the code.
    if (shownTitle == kCreateAnother)
        url = std::string();
    else if (!isCodeShown() && !cleanedLink().empty())
        generateFromTypedLink();
}

void QuickShareQRViewModel::copyShortLink() {
    Pasteboard::generalPasteboard().setString(shortURL_);
    alertItem = AlertItem::make(kCopied, kCopiedMessage, kOk);
}

void QuickShareQRViewModel::copyLink() {
    Pasteboard::generalPasteboard().setString(cleanedLink());
    alertItem = AlertItem::make(kCopied, kCopiedMessage, kOk);
}

void QuickShareQRViewModel::saveToPhotos() {
    if (!port_) return;
    // Said only once the file is there; otherwise why it is not.
    const auto saved = port_->saveCodeImage();
    // On failure, the error's description is appended to the fixed message.
    alertItem = saved.ok() ? AlertItem::make(kSaved, kSavedMessage, kOk)
                           : AlertItem::make(kNotSaved, kNotSavedMessage + saved.error().localizedDescription, kOk);
}

void QuickShareQRViewModel::share(ShareTarget target) {
    // The target is set before the flag, so the screen reacting to isShare already sees the
    // target.
    shareTarget = target;
    isShare = true;
}

std::optional<std::string> QuickShareQRViewModel::typedAddressPageLink(
    const std::string& url, const std::optional<std::string>& title,
    const std::optional<std::string>& youtubeVideoID) {
    const auto parsed = URLComponents::parse(url);
    // Only web addresses: another scheme could open another program from a scanned code.
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https") || !parsed->hasAuthority ||
        parsed->host.empty())
        return std::nullopt;
    const auto page = MakerWebsite::urlForPath(kDownloadFolderPath);
    if (!page) return std::nullopt;
    // A path ending in ".zef", in any case, gives the kind "f"; every other address gives "w".
    const std::string kind = lowercased(pathExtension(parsed->path)) == "zef" ? "f" : "w";
    // The address is one query value: its own "&" must not start another parameter.
    std::string address;
    for (const char c : url) address += c == '&' ? std::string("%26") : std::string(1, c);
    return *page + "?e=0&" + kind + "=" + address + "&t=" + URLComponents::percentEncode(title.value_or("")) +
           "&yt=" + URLComponents::percentEncode(youtubeVideoID.value_or(""));
}

}  // namespace tickora
