/*
 * Keeps the user's chosen folder as a path string in the user defaults. choose checks and stores
 * it, chosen reads it back only while it is still an absolute existing folder, and forget removes
 * it. displayName falls back to kName when there is no folder name to show.
 * moveFilesOfTheOldStandIn uses moveFiles to move the regular files of a folder under the App's
 * data root into the given attachment and backup folders.
 */
#include "exchange/files/SyncedFolder.h"

#include <unistd.h>

#include "exchange/files/FileManagerHelpers.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace fs = std::filesystem;

namespace {

Error folderError(int code, const std::string& text) {
    return Error(SyncedFolder::kErrorDomain, code, text);
}

// True when item is the folder itself or lies under it, judged on the path text alone. Example:
// "/a/b/c" against "/a/b" gives "c", so it is inside; "/a/x" gives "../x", so it is outside. Paths
// with different roots give an empty relative path and count as outside.
bool isInsideFolder(const fs::path& item, const fs::path& folder) {
    const auto relative = item.lexically_relative(folder);
    return !relative.empty() && (relative == "." || *relative.begin() != "..");
}

// Regular files only, each kept where it was when its name is taken.
void moveFiles(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    fs::create_directories(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status does not follow links, so a link is left behind rather than moving what
        // it points to.
        if (!fs::is_regular_file(fs::symlink_status(it->path()))) continue;
        const fs::path target = FileManagerHelpers::childInsideFolder(to, it->path().filename().string());
        // An empty path means the name cannot stand inside the target folder, so the file stays
        // where it is.
        if (target.empty()) continue;
        if (const auto moved = FileManagerHelpers::moveItemKeepingExisting(it->path(), target); moved)
            DevLog::write("Kept in the old folder: " + it->path().filename().string() + ": " + moved.message());
    }
}

}  // namespace

std::optional<fs::path> SyncedFolder::chosen() {
    const auto text = UserDefaults::standardUserDefaults().stringForKey(kSettingsKey);
    if (!text || text->empty()) return std::nullopt;
    const fs::path folder(*text);
    std::error_code ec;
    // A relative path, or a folder removed since it was chosen, reads as no choice; the setting
    // itself is not cleared.
    if (!folder.is_absolute() || !fs::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

Status SyncedFolder::choose(const fs::path& folder) {
    std::error_code ec;
    if (!folder.is_absolute() || !fs::is_directory(folder, ec))
        return folderError(1, "\"" + folder.string() + "\" is not a folder.");
    // Both paths are resolved through their existing parts before comparing, and the resolved form
    // is what gets stored, so a link to the data folder is refused like the folder itself.
    const fs::path real = fs::weakly_canonical(folder, ec);
    const fs::path data = fs::weakly_canonical(Paths::root(), ec);
    // The check runs both ways: the chosen folder may neither lie inside the data root nor contain
    // it.
    if (isInsideFolder(real, data) || isInsideFolder(data, real))
        return folderError(2, "Choose a folder outside Tickora's own data folder (" + data.string() + ").");
    // Write and search permission on the folder itself are both needed to create files inside it.
    if (::access(real.c_str(), W_OK | X_OK) != 0)
        return folderError(3, "Tickora cannot write into \"" + real.string() + "\".");
    UserDefaults::standardUserDefaults().setObject(Value(real.string()), kSettingsKey);
    return {};
}

void SyncedFolder::forget() {
    UserDefaults::standardUserDefaults().removeObjectForKey(kSettingsKey);
}

std::string SyncedFolder::displayName() {
    const auto folder = chosen();
    // A path such as "/" has no last component, so kName is shown instead.
    if (!folder || folder->filename().empty()) return kName;
    return folder->filename().string();
}

void SyncedFolder::moveFilesOfTheOldStandIn(const fs::path& attachments, const fs::path& backups) {
    const fs::path old = Paths::root() / "CloudDrive" / "Documents";
    std::error_code ec;
    // Without the old folder there is nothing to move, and no target folder gets created.
    if (!fs::is_directory(old, ec)) return;
    moveFiles(old / "Attached_Files", attachments);
    moveFiles(old / "Backups", backups);
}

}  // namespace tickora
