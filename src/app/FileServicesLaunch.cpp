#include "app/FileServicesLaunch.h"

#include <QFileSystemWatcher>

#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/AttachmentServices.h"
#include "exchange/attachments/views/DropHandler.h"
#include "exchange/files/CloudDrive.h"
#include "library/screen/LibraryScreenServices.h"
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

    // A file dropped on a preset row of the library becomes its attachment.
    LibraryScreenServices library = *LibraryScreenServices::current();
    library.storeDroppedFile = [](const std::filesystem::path& file, const std::string& presetName,
                                  std::function<void(bool ok, std::string fileName)> completion) {
        DropHandler::storeDroppedFile(file, presetName, [completion](bool ok, const std::string& name) {
            if (completion) completion(ok, name);
        });
    };
    LibraryScreenServices::install(std::move(library));
}

}  // namespace tickora
