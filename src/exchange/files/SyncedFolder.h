// The folder the user chose to keep backups and attachments in beside this
// machine's own: typically one that their own sync tool (a cloud client, a
// network share) keeps elsewhere too. The choice is remembered in the
// settings; without one, or once the folder is gone, there is no such folder
// and nothing offers it. Tickora itself does not sync the folder, so nothing
// may promise more than that the files are kept there, outside the App's data.
//
// Inside the folder, backups go into "Backups" and attachments into
// "Attached_Files". Before the user could choose, a folder inside the App's own
// data stood in for it; its files are moved to this machine's folders once, so
// no attachment link and no backup is lost by the change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Error.h"

namespace tickora {

class SyncedFolder {
  public:
    static constexpr const char* kSettingsKey = "syncedFolderPath";
    // What the user reads for the folder where its own name is not shown.
    static constexpr const char* kName = "Synced Folder";
    static constexpr const char* kErrorDomain = "SyncedFolderError";

    // The folder chosen, when it is still a folder.
    static std::optional<std::filesystem::path> chosen();
    // Remembers `folder`: an existing folder, given by its full path, that this
    // user can write into and that does not lie inside the App's own data.
    static Status choose(const std::filesystem::path& folder);
    static void forget();
    // The folder's own name ("Dropbox"), or kName when none is chosen.
    static std::string displayName();

    // The files of the old stand-in folder ("CloudDrive" in the App's data)
    // moved into the chosen folder's or this machine's folders; a file of the
    // same name already there is kept, and the moved one stays where it was.
    static void moveFilesOfTheOldStandIn(const std::filesystem::path& attachments,
                                         const std::filesystem::path& backups);
};

}  // namespace tickora
