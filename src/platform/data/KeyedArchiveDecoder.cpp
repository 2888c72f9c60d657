/*
 * Opens a keyed archive kept as a binary property list and decodes its values in place, without
 * building the whole list. open first checks the size, the magic bytes and the list itself through
 * checkBinary. The checkBinary limits fit the archive's shallow shape, and some are lifted when
 * reading partwise. open then checks the top dictionary's $archiver, $version, $top and $objects.
 * check walks the graph once from the root UID with measure, costing every object and refusing bad
 * input. After that, decode and decodeRecord rebuild Values recursively. onPath_ marks the records
 * on the current walk to catch cycles, and classSlots_ caches class kinds by UID.
 */
#include "platform/data/KeyedArchiveDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/data/KeyedArchiveFormat.h"
#include "platform/data/PlistGuard.h"

namespace tickora::keyedarchive {

namespace {

using plistutil::BinaryPlistObjects;
using Kind = BinaryPlistObjects::Kind;

Error archiveError(KeyedUnarchiver::ErrorCode code, std::string message) {
    return Error(kKeyedArchiveErrorDomain, code, std::move(message));
}

Error notAnArchive() {
    return archiveError(KeyedUnarchiver::kNotAnArchive, "The data is not a keyed archive.");
}

}  // namespace

Result<Decoder> Decoder::open(const unsigned char* bytes, std::size_t size, const KeyedArchiveLimits& limits,
                              bool readDamagedValues, bool partwise) {
    using enum KeyedUnarchiver::ErrorCode;
    // The size limit is tested before any byte is read.
    if (size > limits.maxBytes) return archiveError(kTooLarge, "The archive is too large.");
    // Input shorter than the eight-byte magic is refused before memcmp could read past it.
    if (size < 8 || std::memcmp(bytes, "bplist00", 8) != 0) return notAnArchive();

    // The layout is shallow (top, "$objects", record, field); anything deeper is not ours.
    PropertyListLimits plistLimits;
    plistLimits.maxBytes = limits.maxBytes;
    plistLimits.maxDepth = 16;
    plistLimits.maxObjects = limits.maxObjects * 4;
    plistLimits.maxExpandedBytes = limits.maxDecodedBytes;
    plistLimits.maxExpansion = limits.maxExpansion;
    plistLimits.expansionAllowance = limits.expansionAllowance;
    if (partwise) {
        // The property list is read in place and never built as a tree, so its
        // expansion by shared references costs nothing here; what the values
        // cost once decoded is measured below, part by part.
        plistLimits.maxObjects = 1ull << 62;
        plistLimits.maxExpandedBytes = 1ull << 62;
        plistLimits.maxExpansion = 1ull << 30;
    }
    // checkBinary fills this only when damaged values are to be read. Otherwise it stays empty,
    // and isDamagedText is false for every text.
    std::vector<std::uint64_t> damagedTexts;
    if (Status s =
            plistutil::checkBinary(bytes, size, plistLimits, readDamagedValues ? &damagedTexts : nullptr);
        !s) {
        const auto& e = s.error();
        // Property-list error codes are mapped to archive codes. Any code not listed becomes
        // kNotAnArchive.
        const KeyedUnarchiver::ErrorCode code = e.code == PropertyList::kTooDeep            ? kTooDeep
                                                : e.code == PropertyList::kTooLarge         ? kTooLarge
                                                : e.code == PropertyList::kUnsupportedValue ? kMalformedObject
                                                                                            : kNotAnArchive;
        return archiveError(code, e.localizedDescription);
    }

    BinaryPlistObjects plist;
    if (!plist.open(bytes, size)) return notAnArchive();
    const auto archive = plist.top();
    if (plist.kind(archive) != Kind::Dictionary) return notAnArchive();
    const auto archiver = plist.find(archive, "$archiver");
    const auto version = plist.find(archive, "$version");
    const auto top = plist.find(archive, "$top");
    const auto objects = plist.find(archive, "$objects");
    // scalar is called only when $version exists. A failed read makes versionNumber false, which
    // the condition below refuses.
    const auto versionNumber = version ? plist.scalar(*version) : Result<Value>(Value());
    // The cast makes a negative version a very large unsigned number, so it cannot equal kVersion.
    if (!archiver || plist.kind(*archiver) != Kind::Text || plist.text(*archiver) != kArchiverName ||
        !version || plist.kind(*version) != Kind::Integer || !versionNumber ||
        static_cast<std::uint64_t>(versionNumber->toInt()) != kVersion || !top ||
        plist.kind(*top) != Kind::Dictionary || !objects || plist.kind(*objects) != Kind::Array)
        return notAnArchive();
    const std::uint64_t count = plist.count(*objects);
    // The object limit here is the same one later handed to the decoder as maxValues.
    if (count > (partwise ? limits.partwiseObjectLimit(size) : limits.maxObjects))
        return archiveError(kTooLarge, "The archive holds too many objects.");

    const auto rootEntry = plist.find(*top, "root");
    // The root must be a UID under "root" in $top; any other kind gives nullopt.
    const auto rootUid = rootEntry ? plist.uid(*rootEntry) : std::nullopt;
    if (!rootUid) return archiveError(kNotAnArchive, "The archive has no root object.");

    // Sorted so that isDamagedText and recordContents can use binary_search.
    std::sort(damagedTexts.begin(), damagedTexts.end());
    Decoder decoder(plist, *objects, count, limits,
                    partwise ? limits.partwiseObjectLimit(size) : limits.maxObjects,
                    partwise ? limits.partwiseDecodedByteLimit(size) : limits.decodedByteLimit(size),
                    readDamagedValues, partwise, std::move(damagedTexts));
    // check runs before the Decoder is returned, so every returned decoder has passed the graph
    // walk and has damagedWithin_ filled in.
    if (Status s = decoder.check(*rootUid); !s) return s.error();
    return decoder;
}

// objectsStart_ caches where $objects' references begin, so a UID can be resolved without reading
// the array header again. onPath_ and damagedWithin_ hold one bit per archive object.
Decoder::Decoder(BinaryPlistObjects plist, BinaryPlistObjects::Index objects, std::uint64_t count,
                 const KeyedArchiveLimits& limits, std::uint64_t maxValues, std::uint64_t maxDecodedBytes,
                 bool readDamagedValues, bool partwise, std::vector<std::uint64_t> damagedTexts)
    : plist_(plist),
      objectsStart_(plist_.itemsStart(objects)),
      count_(count),
      limits_(limits),
      maxValues_(maxValues),
      maxDecodedBytes_(maxDecodedBytes),
      readDamagedValues_(readDamagedValues),
      partwise_(partwise),
      damagedTexts_(std::move(damagedTexts)),
      onPath_(count, false),
      damagedWithin_(count, false) {}

bool Decoder::isDamagedText(Uid uid) const {
    // node maps the archive UID to its plist object. Damaged texts are listed by plist object, not
    // by UID.
    return !damagedTexts_.empty() &&
           std::binary_search(damagedTexts_.begin(), damagedTexts_.end(), node(uid));
}

// A reference in range, not too deep, and not to an object being decoded.
Status Decoder::mayEnter(Uid uid, std::uint32_t depth) const {
    // A UID of count_ or more points outside $objects.
    if (uid >= count_)
        return archiveError(KeyedUnarchiver::kBadReference, "The archive refers past its objects.");
    if (depth > limits_.maxDepth)
        return archiveError(KeyedUnarchiver::kTooDeep, "The archive is nested too deeply.");
    // onPath_ is set only while a record's children are being walked, so reaching it again means
    // the record contains itself.
    if (onPath_[uid])
        return archiveError(KeyedUnarchiver::kCycle, "The archive holds an object that contains itself.");
    return {};
}

// Walks the object graph once, without building anything, so that a bad
// reference, a cycle, too deep a nesting, a scalar that cannot be read or a
// decoded size beyond the limits (shared objects count once per reference) is
// refused before any value is built; after it, decoding cannot fail. What it
// learns of damaged values stays, one bit per object.
Status Decoder::check(Uid root) {
    root_ = root;
    // The costs start uninitialized. An entry is read only after measured marks it, and both are
    // set together.
    const auto costs = std::make_unique_for_overwrite<Cost[]>(count_);
    std::vector<bool> measured(count_, false);
    Cost total{};
    return measure(root, 0, total, costs.get(), measured);
}

std::uint64_t Decoder::payloadSize(BinaryPlistObjects::Index object) const {
    return plist_.payload(object).size();
}

Status Decoder::measure(Uid uid, std::uint32_t depth, Cost& out, Cost* costs, std::vector<bool>& measured) {
    if (Status s = mayEnter(uid, depth); !s) return s;
    // A shared object is walked only once, but its cost is added at every reference to it. For
    // example, a text referenced twice counts twice, because decoding builds it twice.
    if (measured[uid]) {
        out = costs[uid];
        return {};
    }
    const auto object = node(uid);
    // Every object counts as one value plus the size of a Value; texts, data and records then add
    // their byte sizes.
    Cost cost{1, sizeof(Value), false};
    bool isPart = false;
    switch (plist_.kind(object)) {
        case Kind::Text:
            cost.bytes += payloadSize(object);
            // damaged holds only when damaged values are being read; otherwise damaged texts
            // decode as ordinary text.
            cost.damaged = readDamagedValues_ && isDamagedText(uid);
            break;
        case Kind::Data:
            cost.bytes += payloadSize(object);
            break;
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Date:
            // Scalars that cannot be read are refused here, so decoding them later cannot fail.
            if (auto value = plist_.scalar(object); !value)
                return archiveError(KeyedUnarchiver::kMalformedObject, value.error().localizedDescription);
            break;
        case Kind::Dictionary: {
            // This fails for a record with no class, an unsupported class or malformed fields, so
            // decodeRecord never meets those cases.
            auto contents = recordContents(object);
            if (!contents) return contents.error();
            cost.bytes += contents->payload;
            cost.damaged = readDamagedValues_ && contents->damaged;
            // A collection below the root's entries: a part, decoded on its own.
            isPart = partwise_ && depth >= 2 && !contents->references.empty();
            // The record is marked before its children are walked, so a child that leads back to
            // it fails mayEnter. The mark is cleared after all children succeed.
            onPath_[uid] = true;
            for (Uid child : contents->references) {
                Cost part{};
                if (Status s = measure(child, depth + 1, part, costs, measured); !s) return s;
                // Each part is within the limits, so these sums cannot overflow.
                cost.values += part.values;
                cost.bytes += part.bytes;
                cost.damaged = cost.damaged || part.damaged;
                // The limits are tested after each child, so an oversized record stops at the
                // child that pushes it over.
                if (Status s = withinLimits(cost, isPart); !s) return s;
            }
            onPath_[uid] = false;
            break;
        }
        default:
            return archiveError(KeyedUnarchiver::kMalformedObject,
                                "The archive holds an object of no known kind.");
    }
    // This also tests objects with no children, such as a single large text.
    if (Status s = withinLimits(cost, isPart); !s) return s;
    // The memo is filled only after a successful measure, so a failed object is never reused.
    measured[uid] = true;
    costs[uid] = cost;
    damagedWithin_[uid] = cost.damaged;
    out = cost;
    return {};
}

Status Decoder::withinLimits(const Cost& cost, bool part) const {
    // A part is held to the per-part limits; everything else, the root included, is held to the
    // limits chosen at open.
    const std::uint64_t maxValues = part ? limits_.maxPartObjects : maxValues_;
    const std::uint64_t maxBytes = part ? limits_.maxPartDecodedBytes : maxDecodedBytes_;
    if (cost.values > maxValues || cost.bytes > maxBytes)
        return archiveError(KeyedUnarchiver::kTooLarge, "The archive expands beyond its limits.");
    return {};
}

Result<Decoder::Contents> Decoder::recordContents(BinaryPlistObjects::Index record) const {
    auto kind = classKind(record);
    if (!kind) return kind.error();
    return recordContents(record, *kind);
}

Result<Decoder::Contents> Decoder::recordContents(BinaryPlistObjects::Index record, ClassKind kind) const {
    Contents contents;
    switch (kind) {
        case ClassKind::Dictionary: {
            // The keys come first, then the values, so refs[i] pairs with refs[pairs + i]. Lists
            // of unequal length are refused.
            auto keys = references(record, "NS.keys");
            if (!keys) return keys.error();
            auto objects = references(record, "NS.objects");
            if (!objects) return objects.error();
            if (keys->size() != objects->size())
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived dictionary has unpaired keys.");
            contents.references = std::move(*keys);
            contents.references.insert(contents.references.end(), objects->begin(), objects->end());
            break;
        }
        case ClassKind::Array: {
            auto objects = references(record, "NS.objects");
            if (!objects) return objects.error();
            contents.references = std::move(*objects);
            break;
        }
        case ClassKind::String: {
            const auto text = plist_.find(record, "NS.string");
            if (!text || plist_.kind(*text) != Kind::Text)
                return archiveError(KeyedUnarchiver::kMalformedObject, "An archived string has no text.");
            // The payload is counted as stored, which is two bytes per unit for UTF-16. text is
            // kept so that decodeRecord need not look the field up again.
            contents.payload = payloadSize(*text);
            contents.text = *text;
            // This is set whether or not damaged values are being read; measure applies
            // readDamagedValues_ itself.
            contents.damaged = std::binary_search(damagedTexts_.begin(), damagedTexts_.end(), *text);
            break;
        }
        case ClassKind::Data: {
            const auto bytes = plist_.find(record, "NS.data");
            // NS.data is either a UID to a bare data object, which is then walked as a child, or
            // the data inline.
            if (const auto uid = bytes ? plist_.uid(*bytes) : std::nullopt) {
                contents.references.push_back(*uid);
            } else if (bytes && plist_.kind(*bytes) == Kind::Data) {
                contents.payload = payloadSize(*bytes);
            } else {
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived data object holds no bytes.");
            }
            break;
        }
        case ClassKind::Date: {
            auto time = dateTime(record);
            if (time) {
                contents.time = *time;
            } else {
                // Only a date whose time is numeric but out of range is let through, and only when
                // damaged values are read. A missing or non-numeric time stays an error.
                if (!(readDamagedValues_ && time.error().code == KeyedUnarchiver::kMalformedObject &&
                      hasTime(record)))
                    return time.error();
                contents.damaged = true;
            }
            break;
        }
        case ClassKind::Null:
            break;
        // The class name is looked up only to name it in the error; a failed lookup reports that
        // failure instead.
        case ClassKind::Unsupported: {
            auto name = className(record);
            if (!name) return name.error();
            return archiveError(KeyedUnarchiver::kUnknownClass,
                                "The archive holds an object of the unsupported class " + *name + ".");
        }
    }
    return contents;
}

bool Decoder::hasTime(BinaryPlistObjects::Index record) const {
    const auto time = plist_.find(record, "NS.time");
    const Kind kind = time ? plist_.kind(*time) : Kind::Other;
    // True for any numeric time, whether or not it lies in range.
    return kind == Kind::Real || kind == Kind::Integer;
}

// NS.time of a date record, when it is a number within the archivable times.
Result<double> Decoder::dateTime(BinaryPlistObjects::Index record) const {
    const auto time = plist_.find(record, "NS.time");
    const Kind kind = time ? plist_.kind(*time) : Kind::Other;
    // Only real and integer kinds are read as numbers; any other kind counts as no time.
    const auto seconds = kind == Kind::Real || kind == Kind::Integer ? plist_.number(*time) : std::nullopt;
    if (!seconds) return archiveError(KeyedUnarchiver::kMalformedObject, "An archived date has no time.");
    if (!isArchivableTime(*seconds))
        return archiveError(KeyedUnarchiver::kMalformedObject, "An archived date lies too far out.");
    return *seconds;
}

Result<std::string> Decoder::className(BinaryPlistObjects::Index record) const {
    const auto classEntry = plist_.find(record, "$class");
    const auto classUid = classEntry ? plist_.uid(*classEntry) : std::nullopt;
    if (!classUid) return archiveError(KeyedUnarchiver::kMalformedObject, "An archived object has no class.");
    // Class references do not go through mayEnter, so they are bounds-checked here before node is
    // used.
    if (*classUid >= count_)
        return archiveError(KeyedUnarchiver::kBadReference, "The archive refers past its objects.");
    const auto classRecord = node(*classUid);
    const auto name =
        plist_.kind(classRecord) == Kind::Dictionary ? plist_.find(classRecord, "$classname") : std::nullopt;
    if (!name || plist_.kind(*name) != Kind::Text)
        return archiveError(KeyedUnarchiver::kMalformedObject, "An archived class record has no name.");
    return plist_.text(*name);
}

Result<Decoder::ClassKind> Decoder::classKind(BinaryPlistObjects::Index record) const {
    const auto classEntry = plist_.find(record, "$class");
    const auto classUid = classEntry ? plist_.uid(*classEntry) : std::nullopt;
    // Reuses className's error, so a missing class reads the same from both paths.
    if (!classUid) return className(record).error();
    // The cache is direct-mapped by UID modulo kClassSlots. A different class UID landing on the
    // same slot overwrites it, and a hit needs the stored UID to match exactly.
    ClassSlot& slot = classSlots_[*classUid % kClassSlots];
    if (slot.uid == *classUid) return slot.kind;
    auto name = className(record);
    if (!name) return name.error();
    const std::string& cls = *name;
    // Mutable and immutable class names map to the same kind. Any other name is Unsupported, which
    // recordContents refuses.
    const ClassKind kind = cls == "NSDictionary" || cls == "NSMutableDictionary" ? ClassKind::Dictionary
                           : cls == "NSArray" || cls == "NSMutableArray"         ? ClassKind::Array
                           : cls == "NSString" || cls == "NSMutableString"       ? ClassKind::String
                           : cls == "NSData" || cls == "NSMutableData"           ? ClassKind::Data
                           : cls == "NSDate"                                     ? ClassKind::Date
                           : cls == "NSNull"                                     ? ClassKind::Null
                                                                                 : ClassKind::Unsupported;
    slot = {*classUid, kind};
    return kind;
}

std::optional<Decoder::ClassKind> Decoder::recordKind(Uid uid) const {
    // Gives nullopt for an out-of-range UID, a non-dictionary object or a class that cannot be
    // read, instead of an error.
    if (uid >= count_ || plist_.kind(node(uid)) != Kind::Dictionary) return std::nullopt;
    auto kind = classKind(node(uid));
    return kind ? std::optional(*kind) : std::nullopt;
}

// The UIDs of an array field ("NS.keys", "NS.objects").
Result<std::vector<Decoder::Uid>> Decoder::references(BinaryPlistObjects::Index record,
                                                      const char* field) const {
    const auto list = plist_.find(record, field);
    if (!list || plist_.kind(*list) != Kind::Array)
        return archiveError(KeyedUnarchiver::kMalformedObject,
                            std::string("An archived collection lacks ") + field + ".");
    const std::uint64_t n = plist_.count(*list);
    // The header is read once, and each item is then read from its start.
    const std::uint64_t start = plist_.itemsStart(*list);
    std::vector<Uid> uids(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        const auto uid = plist_.uid(plist_.itemFrom(start, i));
        // Every item must be a UID; any other kind refuses the whole record.
        if (!uid)
            return archiveError(KeyedUnarchiver::kBadReference,
                                "An archived collection holds a non-reference.");
        uids[i] = *uid;
    }
    return uids;
}

Result<Value> Decoder::decode(Uid uid, std::uint32_t depth) {
    if (Status s = mayEnter(uid, depth); !s) return s.error();
    const auto object = node(uid);
    switch (plist_.kind(object)) {
        case Kind::Text: {
            // The text is replaced by the marker, and the count of damaged values goes up.
            if (readDamagedValues_ && isDamagedText(uid)) {
                ++damagedValues_;
                return KeyedUnarchiver::damagedValueMarker();
            }
            std::string s = plist_.text(object);
            // A text in object slot 0 that reads as kNullMarker decodes as null. The same text
            // elsewhere stays text.
            if (uid == 0 && s == kNullMarker) return Value();
            return Value(std::move(s));
        }
        case Kind::Data:
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Real:
        case Kind::Date: {
            // A bare date outside what our writer stores is refused like a record's.
            auto value = plist_.scalar(object);
            if (!value)
                return archiveError(KeyedUnarchiver::kMalformedObject, value.error().localizedDescription);
            return value;
        }
        case Kind::Dictionary: {
            // The record is marked for the length of its decoding, so a cycle met during decoding
            // fails mayEnter.
            onPath_[uid] = true;
            auto value = decodeRecord(object, depth);
            onPath_[uid] = false;
            return value;
        }
        default:
            return archiveError(KeyedUnarchiver::kMalformedObject,
                                "The archive holds an object of no known kind.");
    }
}

// The record passed `check`, so its fields are present and of the right kinds.
Result<Value> Decoder::decodeRecord(BinaryPlistObjects::Index record, std::uint32_t depth) {
    // Usually a cache hit, since check already classified this class UID.
    auto kind = classKind(record);
    if (!kind) return kind.error();
    auto contents = recordContents(record, *kind);
    if (!contents) return contents.error();
    const auto& refs = contents->references;

    if (*kind == ClassKind::Dictionary) {
        const std::size_t pairs = refs.size() / 2;
        Dictionary dict;
        for (std::size_t i = 0; i < pairs; ++i) {
            auto key = decode(refs[i], depth + 1);
            if (!key) return key.error();
            if (!key->isString())
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived dictionary has a non-text key.");
            auto item = decode(refs[pairs + i], depth + 1);
            if (!item) return item.error();
            // A repeated key keeps the last value. For example, keys "a", "a" with values 1, 2
            // give {a: 2}.
            dict.insert_or_assign(*key->asString(), std::move(item).value());
        }
        return Value(std::move(dict));
    }
    if (*kind == ClassKind::Array) {
        Array array;
        array.reserve(refs.size());
        for (Uid uid : refs) {
            auto item = decode(uid, depth + 1);
            if (!item) return item.error();
            array.push_back(std::move(item).value());
        }
        return Value(std::move(array));
    }
    if (*kind == ClassKind::String) {
        if (readDamagedValues_ && contents->damaged) {
            ++damagedValues_;
            return KeyedUnarchiver::damagedValueMarker();
        }
        return Value(plist_.text(contents->text));
    }
    if (*kind == ClassKind::Date) {
        if (!contents->damaged) return Value(Date(contents->time));
        // The counter records how many values were replaced by the marker.
        ++damagedValues_;  // only reached when damaged values are read as the marker
        return KeyedUnarchiver::damagedValueMarker();
    }
    if (*kind == ClassKind::Data) {
        // No reference means NS.data held the bytes inline, so they are read as a scalar from that
        // field.
        if (refs.empty()) return plist_.scalar(*plist_.find(record, "NS.data"));
        // The referenced object must decode to data. Errors from decoding it are passed on
        // unchanged.
        auto inner = decode(refs[0], depth + 1);
        if (inner && !inner->isData())
            return archiveError(KeyedUnarchiver::kMalformedObject, "An archived data object holds no bytes.");
        return inner;
    }
    // Only NSNull reaches here, because recordContents refuses unsupported classes.
    return Value();  // NSNull
}

std::optional<std::vector<std::pair<Decoder::Uid, Decoder::Uid>>> Decoder::dictionaryEntries(Uid uid) const {
    // Lists the key and value UIDs without decoding them. It gives nullopt rather than an error
    // for anything that is not a readable dictionary record.
    if (recordKind(uid) != ClassKind::Dictionary) return std::nullopt;
    auto contents = recordContents(node(uid));
    if (!contents) return std::nullopt;
    const auto& refs = contents->references;
    const std::size_t pairs = refs.size() / 2;
    std::vector<std::pair<Uid, Uid>> entries;
    entries.reserve(pairs);
    // Key i is paired with value i from the second half of the references.
    for (std::size_t i = 0; i < pairs; ++i) entries.emplace_back(refs[i], refs[pairs + i]);
    return entries;
}

std::optional<std::vector<Decoder::Uid>> Decoder::arrayItems(Uid uid) const {
    if (recordKind(uid) != ClassKind::Array) return std::nullopt;
    auto contents = recordContents(node(uid));
    if (!contents) return std::nullopt;
    return std::move(contents->references);
}

// The span points into the bytes given to open, so it is valid only while they live. It covers a
// bare data object, a data record with inline bytes, or a record referring to one.
std::optional<std::span<const unsigned char>> Decoder::dataInPlace(Uid uid) const {
    if (uid >= count_) return std::nullopt;
    const auto object = node(uid);
    if (plist_.kind(object) == Kind::Data) return plist_.payload(object);
    if (recordKind(uid) != ClassKind::Data) return std::nullopt;
    const auto bytes = plist_.find(object, "NS.data");
    if (!bytes) return std::nullopt;
    if (const auto inner = plist_.uid(*bytes)) {
        // The inner UID is bounds-checked here, since this path does not go through mayEnter.
        if (*inner >= count_ || plist_.kind(node(*inner)) != Kind::Data) return std::nullopt;
        return plist_.payload(node(*inner));
    }
    if (plist_.kind(*bytes) != Kind::Data) return std::nullopt;
    return plist_.payload(*bytes);
}

}  // namespace tickora::keyedarchive
