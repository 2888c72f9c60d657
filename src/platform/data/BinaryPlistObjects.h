// The objects of a binary property list read where they lie, one at a time,
// for lists checkBinary has passed (so every offset, reference and sized
// payload lies inside the object area). Nothing is built for the list as a
// whole: a large file costs its own bytes and no tree of nodes, which libplist
// would build (and copy once per reference to a shared object). Internal to
// this folder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/BinaryPlistLayout.h"

namespace tickora::plistutil {

class BinaryPlistObjects {
  public:
    using Index = std::uint64_t;
    enum class Kind { Bool, Integer, Real, Date, Data, Text, Uid, Array, Dictionary, Other };

    // False when the bytes have no sane trailer (checkBinary refuses those too).
    bool open(const unsigned char* bytes, std::size_t size);

    Index top() const { return layout_.top; }
    std::uint64_t objectCount() const { return layout_.objectCount; }
    Kind kind(Index object) const;

    // Items of an array (or set), pairs of a dictionary; 0 for anything else.
    std::uint64_t count(Index object) const;
    // The i-th item of an array, or the i-th key or value of a dictionary.
    Index item(Index array, std::uint64_t i) const;
    // Where an array's references start, and its i-th item from there: for
    // reading many items of one array without reading its header again each
    // time (an archive looks up every object in its one large array).
    std::uint64_t itemsStart(Index array) const { return header(array).start; }
    Index itemFrom(std::uint64_t start, std::uint64_t i) const { return layout_.reference(start, i); }
    Index key(Index dictionary, std::uint64_t i) const;
    Index value(Index dictionary, std::uint64_t i) const;
    // The value under an ASCII `name`: the first key that reads so.
    std::optional<Index> find(Index dictionary, std::string_view name) const;

    // A text as UTF-8 (UTF-16 converted); "" for anything else.
    std::string text(Index object) const;
    // A text's or data's bytes in place (UTF-16 as stored); empty otherwise.
    std::span<const unsigned char> payload(Index object) const;
    // The reference a UID holds; nullopt for anything else.
    std::optional<std::uint64_t> uid(Index object) const;
    // A number as a double (what a date's time is stored as); nullopt otherwise.
    std::optional<double> number(Index object) const;
    // The Value of a scalar (bool, integer, real, date, data, text), refused as
    // libplist refuses it: bad widths, and dates a property list cannot store.
    Result<Value> scalar(Index object) const;

  private:
    struct Header {
        unsigned kind = 0;               // the marker's high nibble
        unsigned low = 0;                // its low nibble
        std::uint64_t start = 0;         // where payload or references start
        std::uint64_t count = 0;         // references of a container
        std::uint64_t payloadBytes = 0;  // bytes of a text or data
    };
    Header header(Index object) const;
    // The `width` bytes after the marker, when they lie inside the object area.
    std::optional<std::uint64_t> fixedWidth(const Header& h, unsigned width) const;

    BinaryLayout layout_;
};

}  // namespace tickora::plistutil
