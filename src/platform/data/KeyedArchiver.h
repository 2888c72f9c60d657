// Keyed archives: the object-graph layout that library files and backups use,
// over binary property lists. The archive is a dictionary
//   "$archiver": "NSKeyedArchiver", "$version": 100000,
//   "$top": {"root": UID}, "$objects": ["$null", ...]
// where strings, numbers and plain data sit inline in "$objects" and
// dictionaries, arrays, dates and nulls are records whose "$class" refers to a
// class record {"$classname", "$classes"}.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

inline constexpr const char* kKeyedArchiveErrorDomain = "KeyedArchiveError";

class KeyedArchiver {
  public:
    // Shares the domain with the unarchiver's codes.
    static constexpr std::int64_t kUnsupportedValue = 9;

    // A null root archives as the null marker. Dates keep their exact double
    // (NS.time), so they come back bit for bit. Refused, as the unarchiver
    // refuses them: texts (keys too) with a NUL, and dates that are not finite or
    // lie beyond the platform's distant past and future.
    static Result<Data> archivedDataWithRootObject(const Value& root);
    // Writes the archive atomically (temporary file, flush, rename).
    static Status archiveRootObjectToFile(const Value& root, const std::filesystem::path& file);
};

}  // namespace tickora
