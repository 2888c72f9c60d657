// A writer of binary property lists ("bplist00") that puts each object into
// the file as it is added, for lists far larger than is sensible to hold in
// memory: backups and library files with their attachments. What it keeps is
// the offset of each object (eight bytes apiece) and the tables that let equal
// strings and UIDs be stored once; a data object can take its bytes straight
// from another file, copied in pieces.
//
// Objects are added bottom-up, as with BinaryPlistWriter, and a container may
// only refer to objects added before it. Container references are four bytes
// wide whatever the count (the format lets the trailer say so), since the
// count is not known when the first container is written. The file is made
// under a temporary name beside its own and renamed into place by finish(); a
// writer that is not finished leaves nothing behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora::plistutil {

class BinaryPlistFileWriter {
  public:
    using Index = std::uint64_t;

    explicit BinaryPlistFileWriter(std::filesystem::path file);
    ~BinaryPlistFileWriter();
    BinaryPlistFileWriter(const BinaryPlistFileWriter&) = delete;
    BinaryPlistFileWriter& operator=(const BinaryPlistFileWriter&) = delete;

    Index addBool(bool value);
    Index addInteger(std::int64_t value);
    Index addReal(double value);
    Index addDate(double secondsSinceReferenceDate);
    Index addString(std::string_view utf8);
    Index addData(const Data& bytes);
    // A data object holding the bytes of `file`.
    Index addDataFromFile(const std::filesystem::path& file);
    Index addUid(std::uint64_t uid);
    Index addArray(std::vector<Index> items);
    Index addDictionary(std::vector<std::pair<Index, Index>> entries);

    // Writes the offset table and trailer with `top` as the root, flushes and
    // renames the file into place. The first failure of any add is reported here.
    Status finish(Index top);

  private:
    Index put(const std::string& encoded);
    void putReferences(std::string& out, const std::vector<Index>& refs) const;
    void fail(const std::string& what);

    std::filesystem::path file_;
    std::filesystem::path temporary_;
    std::FILE* out_ = nullptr;
    std::uint64_t written_ = 0;
    std::vector<std::uint64_t> offsets_;
    std::unordered_map<std::string, Index> strings_;
    std::unordered_map<std::uint64_t, Index> uids_;
    std::optional<Error> error_;
};

}  // namespace tickora::plistutil
