// Removes attachment files that no preset names any more: one file when the
// user drops an attachment or deletes a preset, or every unnamed file of both
// attachment folders in a sweep.
//
// A preset keeps only the file's name (`linkedDoc`); the names come from the
// user's files, from library files and from other devices, so none is trusted
// as a path. A name is used only as one component inside its folder (no
// separator, no ".."), and only regular files are removed: a link is never
// followed nor removed, so nothing outside the folders can be touched. The
// sweep lists what it will delete in the developer log before it deletes
// anything, and deletes only files that carry the file picker's prefix.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace tickora {

class FileDeleter {
  public:
    // The first characters of every attachment file the file picker stores.
    static constexpr const char* kTickoraPrefix = "z_";
    static constexpr const char* kFileManagerErrorDomain = "FileManagerError";

    // The sweep of the cloud-drive folder, then the local one. The names in use
    // are collected on the main queue; `done` is called there once both folders
    // have been swept.
    static void cleanUpUnusedFiles(std::function<void()> done = {});
    // Main thread: deletes the file from both folders unless a preset in the
    // view context still names it.
    static void deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(const std::string& fileToDelete);
    // Deletes the regular files of `folder` whose names begin with `prefix` and
    // are not in `used`. Fails only when the folder cannot be listed.
    static Status deleteFilesInFolder(const std::filesystem::path& folder,
                                      const std::vector<std::string>& used, const std::string& prefix);
};

}  // namespace tickora
