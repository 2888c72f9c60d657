// A keyed archive written into its file as it is made, for archives too large
// to hold in memory: backups and library files, whose attachments and inner
// archives are files already. The layout is the archiver's (KeyedArchiver.h),
// so the unarchiver reads the result like any other archive.
//
// The caller encodes values one at a time and composes them into arrays and
// dictionaries by the numbers encode() hands back; a data value can take its
// bytes from a file, copied in pieces. Only what refers to objects (their
// offsets and the tables of shared strings and numbers) stays in memory. The
// file appears under its name only when finish() succeeds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

class KeyedArchiveFileWriter {
  public:
    // A value inside the archive being written.
    using Uid = std::uint64_t;

    explicit KeyedArchiveFileWriter(const std::filesystem::path& file);
    ~KeyedArchiveFileWriter();
    KeyedArchiveFileWriter(const KeyedArchiveFileWriter&) = delete;
    KeyedArchiveFileWriter& operator=(const KeyedArchiveFileWriter&) = delete;

    Uid encode(const Value& value);
    // A data value holding the bytes of `file`.
    Uid encodeFileContents(const std::filesystem::path& file);
    Uid encodeArray(const std::vector<Uid>& items);
    Uid encodeDictionary(const std::vector<std::pair<std::string_view, Uid>>& entries);

    // Ends the archive with `root` as its root object. Fails with the first
    // value the archive could not hold or the first failed write.
    Status finish(Uid root);

  private:
    class Encoder;
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace tickora
