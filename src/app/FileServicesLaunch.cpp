#include "app/FileServicesLaunch.h"

#include <QFileSystemWatcher>

#include "exchange/attachments/FilePicker.h"
#include "exchange/files/CloudDrive.h"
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
}

}  // namespace tickora
