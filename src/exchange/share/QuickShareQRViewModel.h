// The quick-share QR screen's rules, without widgets. Share mode shows the
// link it is given as a QR code with its heading, message and (when given) a
// short-link block; generator mode lets the user type the address of a
// library file or web page and turns it into a link to the maker's download
// page that opens it in the application. The screen copies links, saves the
// code's picture and shares either item through its own share state.
//
// What needs pictures (making the code, saving it) goes through the port the
// screen implements; the rest is here, with its texts as named constants.
#pragma once

#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Observable.h"
#include "ui/helpers/AlertItem.h"
#include "ui/helpers/NumberHelpers.h"

namespace tickora {

class QuickShareQRPort {
  public:
    virtual ~QuickShareQRPort() = default;
    // Makes the code of `link` with `caption` under it (none when empty);
    // false when no picture could be made (the screen then shows an empty one).
    virtual bool generateCode(const std::string& link, const std::string& caption) = 0;
    // Saves the current picture to the user's pictures folder: the saved
    // file's path, or why nothing was written.
    virtual Result<std::string> saveCodeImage() = 0;
    // The keyboard goes away.
    virtual void endEditingEverywhere() = 0;
};

class QuickShareQRViewModel : public ObservableObject {
  public:
    static constexpr const char* kNavigationTitle = "QR Generator";
    static constexpr const char* kURLPlaceholder = "URL";
    static constexpr const char* kGeneratorFooter =
        "If you have a .zef file stored on your own server, or a website containing .zef files, you can generate a QR "
        "code and link here which will open the file/website directly in Tickora.";
    static constexpr const char* kGenerate = "Generate QR Code & Link";
    static constexpr const char* kCreateAnother = "Create another";
    static constexpr const char* kCopyLink = "Copy Link";
    static constexpr const char* kSaveToPhotos = "Save to Photos";
    static constexpr const char* kCopied = "✅ Copied";
    static constexpr const char* kCopiedMessage = "URL was copied to your clipboard";
    static constexpr const char* kSaved = "✅ Saved";
    static constexpr const char* kSavedMessage = "QR Code was saved to your Pictures folder";
    static constexpr const char* kNotSaved = "Not Saved";
    static constexpr const char* kNotSavedMessage = "The QR Code could not be saved: ";
    static constexpr const char* kOk = "Ok";
    static constexpr const char* kHelpPageKey = "URL_Sharing";
    static constexpr const char* kDownloadFolderPath = "/d/";

    // What a share icon shares: the code's picture or the short link's text.
    enum class ShareTarget { codeImage, shortLink };

    QuickShareQRViewModel(std::string stringToEncode, std::string shortURL, bool allowGenerate,
                          std::string messageText, std::string title);

    const std::string& stringToEncode() const { return stringToEncode_; }
    const std::string& shortURL() const { return shortURL_; }
    bool allowGenerate() const { return allowGenerate_; }
    const std::string& messageText() const { return messageText_; }
    const std::string& title() const { return title_; }

    Published<std::string> url{this, {}};
    Published<bool> isEditingCustomURL{this, false};
    Published<std::optional<AlertItem>> alertItem{this, std::nullopt};
    Published<bool> isShare{this, false};
    Published<bool> hasCodeImage{this, false};
    ShareTarget shareTarget = ShareTarget::codeImage;

    void setPort(QuickShareQRPort* port) { port_ = port; }

    // `url` cleaned as typed addresses are (sanitizeURLString).
    std::string cleanedLink() const;
    bool isCodeShown() const { return !cleanedLink().empty() && !isEditingCustomURL.get(); }
    // "QR Generator" without a short link; no title with one.
    std::optional<std::string> navigationTitle() const;
    // "Create another", "Generate QR Code & Link" or no button.
    std::optional<std::string> generatorButtonTitle() const;

    // Each time the screen is shown.
    void onAppear();
    void generateQRCode();
    void beginEditing();
    // Editing ended (the field lost the keyboard or return was pressed).
    void endEditing();
    void generateFromTypedLink();
    // The generator's button, with the title it showed when pressed: the
    // field's loss of focus may have made the code already.
    void generatorButtonTapped(const std::string& shownTitle);
    void copyShortLink();
    void copyLink();
    void saveToPhotos();
    void share(ShareTarget target);
    // The share panel closed.
    void shareFinished() { isShare = false; }

    // The maker's download page that opens a typed address in the
    // application: "<site>/d/?e=0&f=<address>&t=<title>&yt=<id>", with "w"
    // for a web page in place of "f". None for an address that does not
    // parse, is not http or https, or without a site.
    static std::optional<std::string> typedAddressPageLink(const std::string& url,
                                                           const std::optional<std::string>& title,
                                                           const std::optional<std::string>& youtubeVideoID);

  private:
    std::string stringToEncode_;
    std::string shortURL_;
    bool allowGenerate_;
    std::string messageText_;
    std::string title_;
    QuickShareQRPort* port_ = nullptr;
};

// The one-character circled number for 1 to 50; the screen's name for the
// helpers' circled numbers.
inline std::optional<std::string> circledNumberText(std::int64_t number) {
    return circledNumberSymbol(number);
}

}  // namespace tickora
