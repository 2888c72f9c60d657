// Reading keyed archives from outside (library files, backups, downloads).
//
// Only the value kinds the library files carry are accepted: dictionaries,
// arrays, strings (also the mutable form with NS.string), numbers, dates
// (NS.time), data (inline or NS.data) and nulls. Objects shared by several
// references are decoded once per reference. Everything that could crash the
// reader or make it allocate without bound ends in an Error instead: unknown
// classes, references out of range, cycles, nesting beyond `maxDepth`, and
// archives whose object count or decoded size exceed the limits. So is what our
// writer refuses to write: texts with a NUL (libplist would cut them short, so
// keys differing after one would collapse) and dates that are not finite or lie
// beyond the platform's distant past and future.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/KeyedArchiver.h"

namespace tickora {

struct KeyedArchiveLimits {
    std::size_t maxBytes = 512u << 20;     // size of the archive
    std::uint64_t maxObjects = 4'000'000;  // values produced, shared ones counted per reference
    std::uint32_t maxDepth = 512;          // nesting of decoded values
    // Estimated memory of the decoded value: at most `maxExpansion` times the
    // archive plus `expansionAllowance`, and never beyond `maxDecodedBytes`, so
    // that a small archive cannot stand for a huge value.
    std::uint64_t maxDecodedBytes = 1ull << 30;
    std::uint64_t maxExpansion = 64;
    std::uint64_t expansionAllowance = 64ull << 20;

    // A reader that decodes the archive a part at a time (KeyedArchiveReader:
    // the root's entries, a list's items, one record each) never holds the
    // whole decoded: each part, a collection below the root's own entries, is
    // bounded on its own by these, and the whole only by `maxExpansion` times
    // the archive plus `expansionAllowance` (values: one per byte of the
    // archive beyond `maxObjects`), not by `maxDecodedBytes`, so that a large
    // library the program wrote itself can be read back.
    std::uint64_t maxPartObjects = 1'000'000;
    std::uint64_t maxPartDecodedBytes = 128ull << 20;

    std::uint64_t decodedByteLimit(std::size_t archiveSize) const {
        return std::min(maxDecodedBytes, maxExpansion * archiveSize + expansionAllowance);
    }
    std::uint64_t partwiseDecodedByteLimit(std::size_t archiveSize) const {
        return maxExpansion * archiveSize + expansionAllowance;
    }
    std::uint64_t partwiseObjectLimit(std::size_t archiveSize) const { return maxObjects + archiveSize; }
};

class KeyedUnarchiver {
  public:
    enum ErrorCode {
        kNotAnArchive = 1,  // not a binary property list, or not the keyed layout
        kBadReference = 2,  // a UID outside "$objects", or where no UID may be
        kCycle = 3,         // an object that contains itself
        kTooDeep = 4,
        kTooLarge = 5,
        kUnknownClass = 6,
        kMalformedObject = 7,  // a known class with missing or mistyped fields
        kIOFailure = 8,
    };

    static Result<Value> unarchivedObjectFromData(const void* bytes, std::size_t size,
                                                  const KeyedArchiveLimits& limits = {});
    static Result<Value> unarchivedObjectFromData(const Data& bytes, const KeyedArchiveLimits& limits = {}) {
        return unarchivedObjectFromData(bytes.data(), bytes.size(), limits);
    }
    static Result<Value> unarchiveObjectWithFile(const std::filesystem::path& file,
                                                 const KeyedArchiveLimits& limits = {});

    // KeyedArchiveReader, for files of many records, reads a damaged text (a
    // NUL, bytes that are not UTF-8) or date (not finite, too far out) as this
    // marker instead of failing the archive, so that its caller can refuse
    // only the record holding it.
    // What a damaged value reads as: bytes no record holds (records hold nulls
    // of their own, so a null could not tell the two apart).
    static const Value& damagedValueMarker();
    static bool isDamagedValueMarker(const Value& value);
};

}  // namespace tickora
