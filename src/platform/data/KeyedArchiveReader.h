// A large keyed archive from outside, read a part at a time.
//
// Opening checks the whole archive as KeyedUnarchiver does (every bound, every
// reference, the decoded size), without building anything. After that the
// root's entries, a list's items and each record are decoded only when asked
// for, so a file of many records never stands in memory as values all at once:
// a reader holds the archive's bytes and a few bits per object. Damaged texts
// and dates read as KeyedUnarchiver's damagedValueMarker() instead of failing
// the archive, and holdsDamagedValue tells beforehand which objects hold one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/KeyedUnarchiver.h"

namespace tickora {

namespace keyedarchive {
class Decoder;
}

class KeyedArchiveReader {
  public:
    using Ref = std::uint64_t;

    // Reads the archive at `archive`, which lies inside `buffer` (the whole
    // file, when the archive is one nested in another); the reader keeps the
    // buffer alive.
    static Result<KeyedArchiveReader> open(std::shared_ptr<const Data> buffer,
                                           std::span<const std::uint8_t> archive,
                                           const KeyedArchiveLimits& limits = {});
    static Result<KeyedArchiveReader> open(std::shared_ptr<const Data> buffer,
                                           const KeyedArchiveLimits& limits = {});

    KeyedArchiveReader(KeyedArchiveReader&&) noexcept;
    KeyedArchiveReader& operator=(KeyedArchiveReader&&) noexcept;
    ~KeyedArchiveReader();

    Ref root() const;
    // A dictionary's entries as key text and undecoded value, in the archive's
    // order (a key that is no text is left out); nullopt for anything else.
    std::optional<std::vector<std::pair<std::string, Ref>>> dictionaryEntries(Ref dictionary);
    // An array's items, undecoded; nullopt for anything else.
    std::optional<std::vector<Ref>> arrayItems(Ref array) const;
    // The bytes of a data object where they lie in the buffer.
    std::optional<std::span<const std::uint8_t>> dataInPlace(Ref data) const;
    // Whether decoding `object` would meet a damaged value anywhere inside it.
    bool holdsDamagedValue(Ref object) const;
    Result<Value> decode(Ref object);

    const std::shared_ptr<const Data>& buffer() const { return buffer_; }

  private:
    KeyedArchiveReader(std::shared_ptr<const Data> buffer, std::unique_ptr<keyedarchive::Decoder> decoder);

    std::shared_ptr<const Data> buffer_;
    std::unique_ptr<keyedarchive::Decoder> decoder_;
};

}  // namespace tickora
