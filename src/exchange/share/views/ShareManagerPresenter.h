// The share manager's presenter for a calling screen: its options menu as an
// action sheet anchored at the bar button or rectangle (a centred alert on a
// tablet), alerts over the key window's front screen, the share panel, the
// quick-share QR screen through the coordinator and the public library page.
// ShareScreens::install registers the QR screen, the progress display and
// the share entries of the library and the playlist manager.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "exchange/share/SharePresenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class Preset;
class Setlist;

class ShareManagerPresenter : public SharePresenter {
  public:
    ShareManagerPresenter(ViewController* callingVC, BarButtonItemPtr barButtonItem, QRect sourceRect);

    bool isPad() const override;
    void presentOptions(const AlertRequest& request, bool asActionSheet) override;
    bool presentOnKeyWindow(const AlertRequest& request) override;
    void presentShareSheet(const std::filesystem::path& file, const std::string& subject) override;
    void showQRcode(const std::string& stringToEncode, const std::string& shortURL, const std::string& messageText,
                    const std::string& title) override;
    void openPublicLibraryUpload(const std::string& fileURL, const std::string& title,
                                 const std::string& fileDescription) override;

    // The entry the screens call: ShareManager with a presenter for this screen and anchor.
    static void showShareOptionsForSetlists(const std::vector<std::shared_ptr<Setlist>>& setlists,
                                            const std::vector<std::shared_ptr<Preset>>& presets,
                                            ViewController* callingVC, BarButtonItemPtr barButtonItem,
                                            QRect sourceRect, std::function<void()> completion);

  private:
    std::weak_ptr<ViewController> callingVC_;
    std::weak_ptr<BarButtonItem> barButtonItem_;
    QRect sourceRect_;
};

namespace sharescreens {
// Registers the QR screen, installs the website client's progress display and
// the share options behind the library's and the playlists library's share entries.
void install();
}  // namespace sharescreens

}  // namespace tickora
