// What the share manager asks of the screens: the calling screen's options
// menu, alerts over the front screen, the share panel, the quick-share QR
// screen and the public library's page. The views implement it for one calling
// screen and its anchor (a bar button or a rectangle of its view); tests
// implement it to read and answer what would be shown.
#pragma once

#include <filesystem>
#include <string>

#include "main/state/MenusAndPromptsPort.h"

namespace tickora {

class SharePresenter {
  public:
    virtual ~SharePresenter() = default;
    // The tablet idiom shows the options as a centred alert, others as an action sheet.
    virtual bool isPad() const = 0;
    // The options, from the calling screen, anchored at its bar button or rectangle.
    virtual void presentOptions(const AlertRequest& request, bool asActionSheet) = 0;
    // An alert from the key window's root screen; false (nothing shown) when there is none.
    virtual bool presentOnKeyWindow(const AlertRequest& request) = 0;
    // The share panel with the one file, from the calling screen.
    virtual void presentShareSheet(const std::filesystem::path& file, const std::string& subject) = 0;
    // The quick-share QR screen in share mode, as a form sheet through the coordinator.
    virtual void showQRcode(const std::string& stringToEncode, const std::string& shortURL,
                            const std::string& messageText, const std::string& title) = 0;
    // The website's public-library contribution page, in the browser.
    virtual void openPublicLibraryUpload(const std::string& fileURL, const std::string& title,
                                         const std::string& fileDescription) = 0;
};

}  // namespace tickora
