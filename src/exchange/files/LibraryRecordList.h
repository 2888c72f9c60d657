// One kind of record to import (presets, playlists or practice events), taken
// a batch at a time. Records read from a library file stay in the file's bytes
// until they are taken, and only then are they decoded, so an import holds one
// batch of records as values, not the whole file's. Records handed over as
// values (a download, the tests) are taken the same way.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/KeyedArchiveReader.h"

namespace tickora {

class LibraryRecordList {
  public:
    LibraryRecordList() = default;
    LibraryRecordList(Array records);
    LibraryRecordList(std::shared_ptr<KeyedArchiveReader> archive,
                      std::vector<KeyedArchiveReader::Ref> records);

    // Records still to be taken.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The next `count` records in order, fewer at the end. Decoding cannot
    // fail for a list its reader checked; an error means memory ran out.
    Result<Array> take(std::size_t count);
    // Every record left, for small lists and tests.
    Result<Array> takeAll() { return take(size_); }
    // Another list's records after this one's.
    void append(LibraryRecordList other);

  private:
    struct Part {
        Array values;
        std::shared_ptr<KeyedArchiveReader> archive;
        std::vector<KeyedArchiveReader::Ref> references;
        std::size_t next = 0;
        std::size_t size() const { return archive ? references.size() : values.size(); }
    };
    std::vector<Part> parts_;
    std::size_t current_ = 0;  // the part records are taken from
    std::size_t size_ = 0;
};

}  // namespace tickora
