// The decoder of keyed archives behind KeyedUnarchiver and KeyedArchiveReader:
// the archive's objects read in place from its binary property list, checked
// whole once, then decoded value by value on demand. Internal to this folder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/BinaryPlistObjects.h"
#include "platform/data/KeyedUnarchiver.h"

namespace tickora::keyedarchive {

class Decoder {
  public:
    using Uid = std::uint64_t;

    // Reads the archive's layout (header, "$top", "$objects") after the
    // property-list checks, and then checks the object graph from the root:
    // references, cycles, nesting and the decoded size against the limits.
    // With `readDamagedValues`, a damaged text (a NUL, bytes that are not UTF-8)
    // and a date that is not finite or lies too far out are no error: each
    // decodes as KeyedUnarchiver's marker. With `partwise`, the archive will be
    // decoded a part at a time, and is bounded as KeyedArchiveLimits says for
    // that. The bytes must outlive the decoder.
    static Result<Decoder> open(const unsigned char* bytes, std::size_t size,
                                const KeyedArchiveLimits& limits, bool readDamagedValues,
                                bool partwise = false);

    Uid root() const { return root_; }
    Result<Value> decode(Uid uid, std::uint32_t depth = 0);
    // Values decoded as the marker so far.
    std::size_t damagedValues() const { return damagedValues_; }

    // Looks inside without decoding, for readers that take a large archive a
    // part at a time. Each is nullopt when the object is not of its kind.
    // A dictionary's (key, value) references.
    std::optional<std::vector<std::pair<Uid, Uid>>> dictionaryEntries(Uid uid) const;
    std::optional<std::vector<Uid>> arrayItems(Uid uid) const;
    // The bytes of a data object, where they lie in the archive.
    std::optional<std::span<const unsigned char>> dataInPlace(Uid uid) const;
    // Whether decoding the object would meet a damaged value anywhere inside it.
    bool holdsDamagedValue(Uid uid) const { return uid < damagedWithin_.size() && damagedWithin_[uid]; }

  private:
    // The classes an archive may hold, told apart once per class record.
    enum class ClassKind : std::uint8_t { Dictionary, Array, String, Data, Date, Null, Unsupported };
    // Left without initial values: the check keeps one per object, and an
    // object's is written before it is read.
    struct Cost {
        std::uint64_t values;
        std::uint64_t bytes;
        bool damaged;
    };
    // What a record refers to and the text or bytes it carries itself, read
    // once for the check and for decoding alike.
    struct Contents {
        std::vector<Uid> references;
        std::uint64_t payload = 0;
        // A date whose time is no date, or a string whose text is damaged.
        bool damaged = false;
        double time = 0;                                // a sound date's
        plistutil::BinaryPlistObjects::Index text = 0;  // a string's text object
    };

    Decoder(plistutil::BinaryPlistObjects plist, plistutil::BinaryPlistObjects::Index objects,
            std::uint64_t count, const KeyedArchiveLimits& limits, std::uint64_t maxValues,
            std::uint64_t maxDecodedBytes, bool readDamagedValues, bool partwise,
            std::vector<std::uint64_t> damagedTexts);

    plistutil::BinaryPlistObjects::Index node(Uid uid) const { return plist_.itemFrom(objectsStart_, uid); }
    bool isDamagedText(Uid uid) const;
    Status mayEnter(Uid uid, std::uint32_t depth) const;
    Status check(Uid root);
    Status measure(Uid uid, std::uint32_t depth, Cost& out, Cost* costs, std::vector<bool>& measured);
    // A part (partwise, a collection two levels or more below the root) meets
    // the part limits; anything else the whole archive's.
    Status withinLimits(const Cost& cost, bool part = false) const;
    Result<Contents> recordContents(plistutil::BinaryPlistObjects::Index record) const;
    Result<Contents> recordContents(plistutil::BinaryPlistObjects::Index record, ClassKind kind) const;
    Result<std::string> className(plistutil::BinaryPlistObjects::Index record) const;
    Result<ClassKind> classKind(plistutil::BinaryPlistObjects::Index record) const;
    // The kind of the record `uid`, or nullopt when it is no record or has no sound class.
    std::optional<ClassKind> recordKind(Uid uid) const;
    Result<std::vector<Uid>> references(plistutil::BinaryPlistObjects::Index record, const char* field) const;
    Result<double> dateTime(plistutil::BinaryPlistObjects::Index record) const;
    bool hasTime(plistutil::BinaryPlistObjects::Index record) const;
    std::uint64_t payloadSize(plistutil::BinaryPlistObjects::Index object) const;
    Result<Value> decodeRecord(plistutil::BinaryPlistObjects::Index record, std::uint32_t depth);

    plistutil::BinaryPlistObjects plist_;
    std::uint64_t objectsStart_ = 0;  // where the "$objects" array's references start
    std::uint64_t count_ = 0;
    KeyedArchiveLimits limits_;
    std::uint64_t maxValues_ = 0;
    std::uint64_t maxDecodedBytes_ = 0;
    bool readDamagedValues_ = false;
    bool partwise_ = false;
    // The property-list objects holding damaged texts, sorted.
    std::vector<std::uint64_t> damagedTexts_;
    Uid root_ = 0;
    std::vector<bool> onPath_;
    std::vector<bool> damagedWithin_;
    std::size_t damagedValues_ = 0;
    // Every record names its class by reference, and an archive of many records
    // shares a handful of class records: their kinds are kept by reference in a
    // few slots, so a record's class costs no text read and no lookup by name.
    // A hostile archive with a class record per object only misses the slots.
    struct ClassSlot {
        Uid uid = ~Uid{0};
        ClassKind kind = ClassKind::Unsupported;
    };
    static constexpr std::size_t kClassSlots = 16;
    mutable std::array<ClassSlot, kClassSlots> classSlots_{};
};

}  // namespace tickora::keyedarchive
