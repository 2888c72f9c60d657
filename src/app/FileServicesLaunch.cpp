#include "app/FileServicesLaunch.h"

#include "exchange/pdf/PDFCreator.h"

#include <QFileSystemWatcher>

#include "app/navigation/ScreenRegistry.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/AttachmentServices.h"
#include "exchange/attachments/views/DropHandler.h"
#include "exchange/attachments/views/EditWebsiteView.h"
#include "exchange/attachments/views/FilePickerButtons.h"
#include "exchange/attachments/views/ForScoreHelpers.h"
#include "exchange/files/CloudDrive.h"
#include "library/manage/PresetHelpers.h"
#include "library/manage/views/LibraryManageViews.h"
#include "library/screen/LibraryScreenServices.h"
#include "main/state/AppData.h"
#include "platform/ui/Window.h"
#include "store/Preset.h"
#include "messaging/views/TKBanner.h"
#include "platform/ui/Application.h"

namespace tickora {

namespace {

// Lives on the main thread with the query that owns it; Qt reports changes of
// the folder's entries there.
class QtFolderWatch : public FolderWatch {
  public:
    QtFolderWatch(const std::filesystem::path& folder, std::function<void()> changed) {
        watcher_.addPath(QString::fromStdString(folder.string()));
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                         [changed = std::move(changed)](const QString&) { changed(); });
    }

  private:
    QFileSystemWatcher watcher_;
};

}  // namespace

void installFileServices() {
    CloudDriveQuery::setFolderWatchFactory(
        [](const std::filesystem::path& folder, std::function<void()> changed) {
            return std::make_unique<QtFolderWatch>(folder, std::move(changed));
        });
    FilePicker::setFolderOpener(
        [](const std::filesystem::path& folder) { return Application::openLocalItem(folder); });
    installAttachmentServices();
    ForScoreHelpers::setBannerPresenter([](const ForScoreHelpers::Banner& banner) {
        TKBanner::showBannerWithTitle(banner.title, banner.subtitle, QImage(), banner.systemImageName,
                                      banner.delayShowing, banner.autoDismissAfter, {});
    });

    // A file dropped on a preset row of the library becomes its attachment.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.storeDroppedFile = [](const std::filesystem::path& file, const std::string& presetName,
                                  std::function<void(bool ok, std::string fileName)> completion) {
        DropHandler::storeDroppedFile(file, presetName, [completion](bool ok, const std::string& name) {
            if (completion) completion(ok, name);
        });
    };
    // The playlist's mail leaves through the application's allow-listed opener.
    library.openExternalLink = [](const std::string& url) {
        Application* app = Application::sharedApplication();
        return app && app->openURL(url);
    };
    // A new file-attachment item of the library: the picker's sources over the
    // front screen; the picked file, or the copied preset's, becomes the item's.
    library.showAttachmentPickerForPreset = [](const std::shared_ptr<Preset>& preset,
                                               const std::string& clipboardLinkedDoc,
                                               std::function<void()> completion) {
        Window* window = Window::keyWindow();
        std::shared_ptr<ViewController> front = window ? window->rootViewController() : nullptr;
        while (front && front->presentedViewController()) front = front->presentedViewController();
        if (!preset || !front) return;
        const std::weak_ptr<Preset> weak = preset;
        auto done = [completion] {
            AppData::data().saveMoc();
            if (completion) completion();
        };
        // One picker at a time, kept until the next one: its pages answer later.
        static std::shared_ptr<FilePicker> picker;
        picker = FilePickerButtons::filePickerWithViewController(
            front, preset->name(), [weak, done](const std::string& fileName) {
                if (auto target = weak.lock())
                    PresetHelpers::attachFileWithPreset(target, fileName, promptCallerOverFrontScreen(),
                                                        [done](bool) { done(); });
            });
        auto clipboard = AppData::data().clipboardPreset();
        std::optional<std::string> clipboardName;
        if (clipboard) clipboardName = clipboard->name();
        picker->showPickerAlertWithClipboardPresetName(
            clipboardName, clipboardLinkedDoc.empty() ? std::nullopt : std::optional<std::string>(clipboardLinkedDoc),
            [weak, clipboardLinkedDoc, done] {
                if (auto target = weak.lock()) target->setLinkedDoc(clipboardLinkedDoc);
                done();
            });
    };
    // So do the links of rows and items (web pages, the getting-started page).
    library.openLinkInSafari = [](const std::string& url) {
        if (Application* app = Application::sharedApplication()) app->openURL(url);
    };
    // The playlist's PDF and its mail text come from the PDF creator, the one
    // that draws the playlist PDF the settings page configures.
    library.makeSetlistPdf = [](const std::shared_ptr<Setlist>& setlist,
                                std::function<void(std::optional<std::vector<std::uint8_t>>)> completion) {
        if (!setlist) {
            completion(std::nullopt);
            return;
        }
        Data bytes = PDFCreator::generatePDFWithSetlist(*setlist);
        if (bytes.empty()) {
            completion(std::nullopt);
            return;
        }
        completion(std::move(bytes));
    };
    library.setlistHtmlText = [](const std::shared_ptr<Setlist>& setlist) {
        return setlist ? PDFCreator::getTextVersionOfSetlist(*setlist) : std::string();
    };
    LibraryScreenServices::install(std::move(library));

    // The link editor the coordinator opens for a preset's website link.
    ScreenRegistry::registerScreen(screens::kEditWebsite, [](const ScreenRequest& request) {
        auto text = [&](const char* key) -> std::optional<std::string> {
            const auto found = request.parameters.find(key);
            if (found == request.parameters.end() || !found->second.asString()) return std::nullopt;
            return *found->second.asString();
        };
        EditWebsiteViewModel::OnDone done;
        if (const auto* subject = std::any_cast<EditWebsiteSubject>(&request.subject)) done = subject->done;
        return EditWebsiteViewInterface::makeViewController(text("buttonTitle"), text("url"), std::move(done),
                                                            request.dismiss);
    });
}

}  // namespace tickora
