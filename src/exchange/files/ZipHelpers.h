// Attachments travel inside library files as one zip archive whose entries are
// the files at the top level under their own names. Making one, and unpacking
// one into a folder.
//
// Unpacking goes through a private working folder: the archive is extracted
// there with the zip layer's refusals (paths that climb out, links, bombs),
// then only regular files at its top level are moved into the destination
// under names that are safe there. A file of the same name already in the
// destination is kept; the entry is skipped with an "ERROR: " line.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kZipExtractorErrorDomain = "ZipExtractorError";

class ZipHelpers {
  public:
    // The bytes of an archive holding the files, or none when it cannot be made.
    static std::optional<Data> zip(const std::vector<std::filesystem::path>& files);
    // Fails for a working folder that cannot be made or bytes that cannot be
    // written or do not extract ("ZipExtractorError" 1); never for single entries.
    static Status unzip(const Data& zipData, const std::filesystem::path& destination);
};

}  // namespace tickora
