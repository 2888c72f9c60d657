// Making sure a folder exists before files go into it (the saved-songs store's
// "TranscribedSongs" folder). A failure is only logged; the caller decides.
#pragma once

#include <filesystem>
#include <optional>

namespace tickora {

class FileManagerExtensions {
  public:
    // The location unchanged when anything exists there (a file included) or once
    // the folder and its missing parents were made; none when that failed.
    static std::optional<std::filesystem::path> createDirectoryIfNeeded(
        const std::filesystem::path& location);
};

}  // namespace tickora
