// A writer of binary property lists ("bplist00") for large object tables.
//
// libplist 2.2 reaches container children by walking a list from the start, so
// writing an array of n objects costs n^2 steps: a library archive of a few
// thousand presets took seconds. It also writes a date from whole seconds and
// truncated microseconds, so a date lost a microsecond on some write-and-read
// round trips. Keyed archives and binary property lists are written through
// this writer instead; libplist still reads them (and everything else) back.
//
// Objects are added bottom-up; each add returns the object's index, which
// containers refer to. Equal strings and UIDs are stored once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace tickora::plistutil {

class BinaryPlistWriter {
  public:
    using Index = std::uint64_t;

    Index addBool(bool value);
    Index addInteger(std::int64_t value);
    Index addReal(double value);
    // Seconds since 2001 as the format's own double, so the date is kept to
    // the bit (libplist's writer goes through whole seconds and microseconds).
    Index addDate(double secondsSinceReferenceDate);
    Index addString(std::string_view utf8);
    Index addData(const Data& bytes);
    Index addUid(std::uint64_t uid);
    Index addArray(std::vector<Index> items);
    // Keys are indexes of string objects.
    Index addDictionary(std::vector<std::pair<Index, Index>> entries);

    // The bytes of the whole list with `top` as its root object.
    Data finish(Index top) const;

  private:
    enum class Kind : std::uint8_t { Bool, Integer, Real, Date, Ascii, Utf16, Data, Uid, Array, Dictionary };
    struct Object {
        Kind kind;
        std::int64_t integer = 0;   // bool, integer, uid; the real's or date's bits
        std::uint32_t payload = 0;  // index into payloads_ for strings and data
        std::uint64_t refs = 0;     // first index into refs_ for containers
        std::uint64_t count = 0;    // items (arrays) or pairs (dictionaries)
    };
    Index add(Object object);

    std::vector<Object> objects_;
    std::vector<std::string> payloads_;
    std::vector<Index> refs_;
    std::unordered_map<std::string, Index> strings_;
    std::unordered_map<std::uint64_t, Index> uids_;
};

}  // namespace tickora::plistutil
