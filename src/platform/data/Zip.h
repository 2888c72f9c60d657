// Zip archives over zlib's minizip: making one from files, and unpacking one
// that came from outside into a folder.
//
// Unpacking treats every entry name as hostile. It refuses absolute names, ".."
// components, names too long or too deep, links and other special files,
// entries marked as folders that carry data, names that collide (a file where a
// folder must be, or twice the same file), names flagged as UTF-8 that are not,
// and encrypted entries; it caps the entry and folder counts absolutely, and
// the bytes actually inflated (not the sizes the archive claims, and each
// folder made counted as a disk block) absolutely, relative to the archive's
// own size and by the free space where it unpacks. What it keeps about the
// names grows with their total length, never faster. Entries are unpacked into
// a private folder beside the destination, which takes the destination's name
// only when everything succeeded: a failed extraction leaves nothing behind, and
// running out of memory is an error like any other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kZipErrorDomain = "ZipError";

struct ZipLimits {
    std::uint64_t maxEntries = 10'000;
    // Distinct folders the entries' paths make, whatever the archive's size.
    std::uint64_t maxFolders = 10'000;
    std::size_t maxNameBytes = 4096;  // an entry's name as stored
    std::size_t maxPathDepth = 64;    // folders and file of an entry's path
    // Inflated bytes over all entries: at most `maxExpansion` times the archive
    // plus `expansionAllowance`, and never beyond `maxTotalBytes`.
    std::uint64_t maxTotalBytes = 4ull << 30;
    std::uint64_t maxExpansion = 64;
    std::uint64_t expansionAllowance = 64ull << 20;
    // What unpacking must leave free on the destination's file system: an
    // archive that would fill the disk is refused before anything is written.
    std::uint64_t keepFreeBytes = 64ull << 20;

    std::uint64_t totalByteLimit(std::uint64_t archiveSize) const {
        return std::min(maxTotalBytes, maxExpansion * archiveSize + expansionAllowance);
    }
};

class Zip {
  public:
    enum ErrorCode {
        kCannotCreate = 1,
        kCannotRead = 2,
        kNotAZip = 3,
        kUnsafeEntry = 4,
        kTooLarge = 5,
        kDamaged = 6,
        kDestinationNotEmpty = 7,
    };

    // Each file becomes a top-level entry under its own file name, flagged as
    // UTF-8. Two files with the same name are refused rather than shadowing each other.
    static Status createArchive(const std::filesystem::path& archive,
                                const std::vector<std::filesystem::path>& files);
    // The same, as bytes (built in a private temporary file).
    static Result<Data> archiveData(const std::vector<std::filesystem::path>& files);

    // `destination` must not exist or be an empty folder; on success it holds the entries.
    static Status extractArchive(const std::filesystem::path& archive,
                                 const std::filesystem::path& destination, const ZipLimits& limits = {});
    static Status extractData(const Data& bytes, const std::filesystem::path& destination,
                              const ZipLimits& limits = {});

    // Entry names as stored, in archive order.
    static Result<std::vector<std::string>> entryNames(const std::filesystem::path& archive);

  private:
    static Status extract(const std::filesystem::path& archive, const std::filesystem::path& destination,
                          const ZipLimits& limits);
};

}  // namespace tickora
