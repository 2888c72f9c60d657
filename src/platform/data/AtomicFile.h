// Replacing a file so that a crash or a kill at any moment leaves either the old
// contents or the new, never a torn file: write a temporary file beside it,
// flush it to the disk, rename it over the old one, then flush the folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class AtomicFile {
  public:
    // The new file gets `mode` (before the umask). Creates missing parent folders.
    static Status write(const std::filesystem::path& file, const Data& bytes, unsigned mode = 0600);
    // For writers that stream a file: a fresh temporary name beside `file`
    // (its folder made), and the rename over `file` that ends the write; the
    // caller has flushed the temporary file to the disk.
    static std::filesystem::path temporaryPathFor(const std::filesystem::path& file);
    static Status moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file);
    // Temporary files a killed writer left beside `file`.
    static void removeLeftovers(const std::filesystem::path& file);
    static constexpr const char* kTemporaryInfix = ".tmp-";

    enum class ReadFailure { None, Unreadable, TooLarge };
    // The whole file, refusing one larger than `maxBytes` before reading it.
    static ReadFailure read(const std::filesystem::path& file, std::size_t maxBytes, Data& bytes);
};

}  // namespace tickora
