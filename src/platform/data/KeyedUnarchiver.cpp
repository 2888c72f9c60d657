#include "platform/data/KeyedUnarchiver.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/data/AtomicFile.h"
#include "platform/data/KeyedArchiveFormat.h"
#include "platform/data/PlistConvert.h"
#include "platform/data/PlistGuard.h"

namespace tickora {

namespace {

using plistutil::Node;

Error archiveError(KeyedUnarchiver::ErrorCode code, std::string message) {
    return Error(kKeyedArchiveErrorDomain, code, std::move(message));
}

bool uidOf(plist_t node, std::uint64_t& uid) {
    if (!node || plist_get_node_type(node) != PLIST_UID) return false;
    plist_get_uid_val(node, &uid);
    return true;
}

class Decoder {
  public:
    // `damaged`, when given, marks the objects (by their place in "$objects")
    // whose text is damaged; it also makes damaged dates read as null.
    Decoder(plist_t objects, const KeyedArchiveLimits& limits, std::uint64_t maxDecodedBytes,
            std::optional<std::vector<bool>> damaged = std::nullopt)
        : objects_(plistutil::arrayItems(objects)),
          count_(objects_.size()),
          limits_(limits),
          maxDecodedBytes_(maxDecodedBytes),
          onPath_(count_, false),
          measured_(count_, false),
          cost_(count_),
          damaged_(std::move(damaged)) {}

    // Values read as null because they were damaged.
    std::size_t damagedValues() const { return damagedValues_; }

    // Walks the object graph once, without building anything, so that a bad
    // reference, a cycle, too deep a nesting or a decoded size beyond the limits
    // (shared objects count once per reference) is refused before any allocation.
    Status check(std::uint64_t root) {
        Cost total;
        return measure(root, 0, total);
    }

    Result<Value> decode(std::uint64_t uid, std::uint32_t depth) {
        if (Status s = mayEnter(uid, depth); !s) return s.error();
        plist_t node = objects_[uid];
        switch (plist_get_node_type(node)) {
            case PLIST_STRING: {
                if (damaged_ && uid < damaged_->size() && (*damaged_)[uid]) {
                    ++damagedValues_;
                    return KeyedUnarchiver::damagedValueMarker();
                }
                std::string s = plistutil::stringValue(node);
                if (uid == 0 && s == keyedarchive::kNullMarker) return Value();
                return Value(std::move(s));
            }
            case PLIST_DATA:
            case PLIST_BOOLEAN:
            case PLIST_UINT:
            case PLIST_REAL:
            case PLIST_DATE: {
                // A bare date outside what our writer stores is refused like a record's.
                auto value = plistutil::valueFromNode(node);
                if (!value)
                    return archiveError(KeyedUnarchiver::kMalformedObject,
                                        value.error().localizedDescription);
                return value;
            }
            case PLIST_DICT: {
                onPath_[uid] = true;
                auto value = decodeRecord(node, depth);
                onPath_[uid] = false;
                return value;
            }
            default:
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "The archive holds an object of no known kind.");
        }
    }

  private:
    struct Cost {
        std::uint64_t values = 0;
        std::uint64_t bytes = 0;
    };

    // What a record refers to and the text or bytes it carries itself.
    struct Contents {
        std::vector<std::uint64_t> references;
        std::uint64_t payload = 0;
    };

    static std::uint64_t payloadSize(plist_t node) {
        std::uint64_t length = 0;
        if (plist_get_node_type(node) == PLIST_STRING) plist_get_string_ptr(node, &length);
        if (plist_get_node_type(node) == PLIST_DATA) plist_get_data_ptr(node, &length);
        return length;
    }

    // A reference in range, not too deep, and not to an object being decoded.
    Status mayEnter(std::uint64_t uid, std::uint32_t depth) const {
        if (uid >= count_)
            return archiveError(KeyedUnarchiver::kBadReference, "The archive refers past its objects.");
        if (depth > limits_.maxDepth)
            return archiveError(KeyedUnarchiver::kTooDeep, "The archive is nested too deeply.");
        if (onPath_[uid])
            return archiveError(KeyedUnarchiver::kCycle, "The archive holds an object that contains itself.");
        return {};
    }

    Status measure(std::uint64_t uid, std::uint32_t depth, Cost& out) {
        if (Status s = mayEnter(uid, depth); !s) return s;
        if (measured_[uid]) {
            out = cost_[uid];
            return {};
        }
        plist_t node = objects_[uid];
        Cost cost{1, sizeof(Value)};
        switch (plist_get_node_type(node)) {
            case PLIST_STRING:
            case PLIST_DATA:
                cost.bytes += payloadSize(node);
                break;
            case PLIST_BOOLEAN:
            case PLIST_UINT:
            case PLIST_REAL:
            case PLIST_DATE:
                break;
            case PLIST_DICT: {
                auto contents = recordContents(node);
                if (!contents) return contents.error();
                cost.bytes += contents->payload;
                onPath_[uid] = true;
                for (std::uint64_t child : contents->references) {
                    Cost part;
                    if (Status s = measure(child, depth + 1, part); !s) return s;
                    // Each part is within the limits, so these sums cannot overflow.
                    cost.values += part.values;
                    cost.bytes += part.bytes;
                    if (Status s = withinLimits(cost); !s) return s;
                }
                onPath_[uid] = false;
                break;
            }
            default:
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "The archive holds an object of no known kind.");
        }
        if (Status s = withinLimits(cost); !s) return s;
        measured_[uid] = true;
        cost_[uid] = cost;
        out = cost;
        return {};
    }

    Status withinLimits(const Cost& cost) const {
        if (cost.values > limits_.maxObjects || cost.bytes > maxDecodedBytes_)
            return archiveError(KeyedUnarchiver::kTooLarge, "The archive expands beyond its limits.");
        return {};
    }

    Result<Contents> recordContents(plist_t record) {
        auto name = className(record);
        if (!name) return name.error();
        const std::string& cls = *name;
        Contents contents;
        if (cls == "NSDictionary" || cls == "NSMutableDictionary") {
            auto keys = references(record, "NS.keys");
            if (!keys) return keys.error();
            auto objects = references(record, "NS.objects");
            if (!objects) return objects.error();
            if (keys->size() != objects->size())
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived dictionary has unpaired keys.");
            contents.references = std::move(*keys);
            contents.references.insert(contents.references.end(), objects->begin(), objects->end());
        } else if (cls == "NSArray" || cls == "NSMutableArray") {
            auto objects = references(record, "NS.objects");
            if (!objects) return objects.error();
            contents.references = std::move(*objects);
        } else if (cls == "NSString" || cls == "NSMutableString") {
            plist_t text = plist_dict_get_item(record, "NS.string");
            if (!text || plist_get_node_type(text) != PLIST_STRING)
                return archiveError(KeyedUnarchiver::kMalformedObject, "An archived string has no text.");
            contents.payload = payloadSize(text);
        } else if (cls == "NSData" || cls == "NSMutableData") {
            plist_t bytes = plist_dict_get_item(record, "NS.data");
            std::uint64_t uid = 0;
            if (uidOf(bytes, uid)) {
                contents.references.push_back(uid);
            } else if (bytes && plist_get_node_type(bytes) == PLIST_DATA) {
                contents.payload = payloadSize(bytes);
            } else {
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived data object holds no bytes.");
            }
        } else if (cls == "NSDate") {
            auto time = dateTime(record);
            if (!time &&
                !(damaged_ && time.error().code == KeyedUnarchiver::kMalformedObject && hasTime(record)))
                return time.error();
        } else if (cls != "NSNull") {
            return archiveError(KeyedUnarchiver::kUnknownClass,
                                "The archive holds an object of the unsupported class " + cls + ".");
        }
        return contents;
    }

    static bool hasTime(plist_t record) {
        plist_t time = plist_dict_get_item(record, "NS.time");
        const plist_type type = time ? plist_get_node_type(time) : PLIST_NONE;
        return type == PLIST_REAL || type == PLIST_UINT;
    }

    // NS.time of a date record, when it is a number within the archivable times.
    static Result<double> dateTime(plist_t record) {
        plist_t time = plist_dict_get_item(record, "NS.time");
        const plist_type type = time ? plist_get_node_type(time) : PLIST_NONE;
        if (type != PLIST_REAL && type != PLIST_UINT)
            return archiveError(KeyedUnarchiver::kMalformedObject, "An archived date has no time.");
        const double seconds = plistutil::valueFromNode(time)->toDouble();
        if (!keyedarchive::isArchivableTime(seconds))
            return archiveError(KeyedUnarchiver::kMalformedObject, "An archived date lies too far out.");
        return seconds;
    }

    Result<std::string> className(plist_t record) {
        std::uint64_t classUid = 0;
        if (!uidOf(plist_dict_get_item(record, "$class"), classUid))
            return archiveError(KeyedUnarchiver::kMalformedObject, "An archived object has no class.");
        if (classUid >= count_)
            return archiveError(KeyedUnarchiver::kBadReference, "The archive refers past its objects.");
        plist_t classRecord = objects_[classUid];
        plist_t name = plist_get_node_type(classRecord) == PLIST_DICT
                           ? plist_dict_get_item(classRecord, "$classname")
                           : nullptr;
        if (!name || plist_get_node_type(name) != PLIST_STRING)
            return archiveError(KeyedUnarchiver::kMalformedObject, "An archived class record has no name.");
        return plistutil::stringValue(name);
    }

    // The UIDs of an array field ("NS.keys", "NS.objects").
    Result<std::vector<std::uint64_t>> references(plist_t record, const char* field) {
        plist_t list = plist_dict_get_item(record, field);
        if (!list || plist_get_node_type(list) != PLIST_ARRAY)
            return archiveError(KeyedUnarchiver::kMalformedObject,
                                std::string("An archived collection lacks ") + field + ".");
        const auto items = plistutil::arrayItems(list);
        std::vector<std::uint64_t> uids(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!uidOf(items[i], uids[i]))
                return archiveError(KeyedUnarchiver::kBadReference,
                                    "An archived collection holds a non-reference.");
        return uids;
    }

    // The record passed `check`, so its fields are present and of the right kinds.
    Result<Value> decodeRecord(plist_t record, std::uint32_t depth) {
        auto name = className(record);
        if (!name) return name.error();
        auto contents = recordContents(record);
        if (!contents) return contents.error();
        const std::string& cls = *name;
        const auto& refs = contents->references;

        if (cls == "NSDictionary" || cls == "NSMutableDictionary") {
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
                dict.insert_or_assign(*key->asString(), std::move(item).value());
            }
            return Value(std::move(dict));
        }
        if (cls == "NSArray" || cls == "NSMutableArray") {
            Array array;
            array.reserve(refs.size());
            for (std::uint64_t uid : refs) {
                auto item = decode(uid, depth + 1);
                if (!item) return item.error();
                array.push_back(std::move(item).value());
            }
            return Value(std::move(array));
        }
        if (cls == "NSString" || cls == "NSMutableString")
            return Value(plistutil::stringValue(plist_dict_get_item(record, "NS.string")));
        if (cls == "NSDate") {
            const auto time = dateTime(record);
            if (time) return Value(Date(*time));
            ++damagedValues_;  // only reached when damaged values are read as the marker
            return KeyedUnarchiver::damagedValueMarker();
        }
        if (cls == "NSData" || cls == "NSMutableData") {
            if (refs.empty()) return plistutil::valueFromNode(plist_dict_get_item(record, "NS.data"));
            auto inner = decode(refs[0], depth + 1);
            if (inner && !inner->isData())
                return archiveError(KeyedUnarchiver::kMalformedObject,
                                    "An archived data object holds no bytes.");
            return inner;
        }
        return Value();  // NSNull
    }

    std::vector<plist_t> objects_;
    std::uint64_t count_;
    KeyedArchiveLimits limits_;
    std::uint64_t maxDecodedBytes_;
    std::vector<bool> onPath_;
    std::vector<bool> measured_;
    std::vector<Cost> cost_;
    std::optional<std::vector<bool>> damaged_;
    std::size_t damagedValues_ = 0;
};

// With `damagedValues`, damaged texts and dates read as the marker and are counted there.
Result<Value> unarchive(const void* bytes, std::size_t size, const KeyedArchiveLimits& limits,
                        std::size_t* damagedValues = nullptr) {
    using enum KeyedUnarchiver::ErrorCode;
    if (size > limits.maxBytes) return archiveError(kTooLarge, "The archive is too large.");
    if (size < 8 || std::memcmp(bytes, "bplist00", 8) != 0)
        return archiveError(kNotAnArchive, "The data is not a keyed archive.");

    // The layout is shallow (top, "$objects", record, field); anything deeper is not ours.
    PropertyListLimits plistLimits;
    plistLimits.maxBytes = limits.maxBytes;
    plistLimits.maxDepth = 16;
    plistLimits.maxObjects = limits.maxObjects * 4;
    plistLimits.maxExpandedBytes = limits.maxDecodedBytes;
    plistLimits.maxExpansion = limits.maxExpansion;
    plistLimits.expansionAllowance = limits.expansionAllowance;
    std::vector<std::uint64_t> damagedTexts;
    auto root = plistutil::parseBinary(bytes, size, plistLimits, damagedValues ? &damagedTexts : nullptr);
    if (!root) {
        const auto& e = root.error();
        const KeyedUnarchiver::ErrorCode code = e.code == PropertyList::kTooDeep            ? kTooDeep
                                                : e.code == PropertyList::kTooLarge         ? kTooLarge
                                                : e.code == PropertyList::kUnsupportedValue ? kMalformedObject
                                                                                            : kNotAnArchive;
        return archiveError(code, e.localizedDescription);
    }

    plist_t archive = root->get();
    if (plist_get_node_type(archive) != PLIST_DICT)
        return archiveError(kNotAnArchive, "The data is not a keyed archive.");
    plist_t archiver = plist_dict_get_item(archive, "$archiver");
    plist_t version = plist_dict_get_item(archive, "$version");
    plist_t top = plist_dict_get_item(archive, "$top");
    plist_t objects = plist_dict_get_item(archive, "$objects");
    std::uint64_t versionNumber = 0;
    if (version && plist_get_node_type(version) == PLIST_UINT) plist_get_uint_val(version, &versionNumber);
    if (!archiver || plist_get_node_type(archiver) != PLIST_STRING ||
        plistutil::stringValue(archiver) != keyedarchive::kArchiverName ||
        versionNumber != keyedarchive::kVersion || !top || plist_get_node_type(top) != PLIST_DICT ||
        !objects || plist_get_node_type(objects) != PLIST_ARRAY)
        return archiveError(kNotAnArchive, "The data is not a keyed archive.");
    if (plist_array_get_size(objects) > limits.maxObjects)
        return archiveError(kTooLarge, "The archive holds too many objects.");

    std::uint64_t rootUid = 0;
    if (!uidOf(plist_dict_get_item(top, "root"), rootUid))
        return archiveError(kNotAnArchive, "The archive has no root object.");
    std::optional<std::vector<bool>> damaged;
    if (damagedValues) {
        // The guard names objects by their index in the whole list; the
        // decoder knows them by their place in "$objects".
        damaged.emplace(plist_array_get_size(objects), false);
        if (!damagedTexts.empty()) {
            std::sort(damagedTexts.begin(), damagedTexts.end());
            const auto places =
                plistutil::topArrayReferences(static_cast<const unsigned char*>(bytes), size, "$objects");
            for (std::size_t place = 0; place < places.size() && place < damaged->size(); ++place)
                (*damaged)[place] =
                    std::binary_search(damagedTexts.begin(), damagedTexts.end(), places[place]);
        }
    }
    Decoder decoder(objects, limits, limits.decodedByteLimit(size), std::move(damaged));
    if (Status s = decoder.check(rootUid); !s) return s.error();
    auto value = decoder.decode(rootUid, 0);
    if (damagedValues) *damagedValues = decoder.damagedValues();
    return value;
}

}  // namespace

Result<Value> KeyedUnarchiver::unarchivedObjectFromData(const void* bytes, std::size_t size,
                                                        const KeyedArchiveLimits& limits) {
    try {
        return unarchive(bytes, size, limits);
    } catch (const std::bad_alloc&) {
        return archiveError(kTooLarge, "There is not enough memory to read the archive.");
    }
}

const Value& KeyedUnarchiver::damagedValueMarker() {
    static const Value marker(Data{0x00, 0xD4, 't', 'i', 'c', 'k', 'o', 'r',  'a',  ':',
                                   'd',  'a',  'm', 'a', 'g', 'e', 'd', 0x00, 0x7F, 0xFF});
    return marker;
}

bool KeyedUnarchiver::isDamagedValueMarker(const Value& value) {
    const Data* bytes = value.asData();
    return bytes && *bytes == *damagedValueMarker().asData();
}

Result<Value> KeyedUnarchiver::unarchivedRecordsFromData(const Data& bytes, const KeyedArchiveLimits& limits,
                                                         std::size_t& damagedValues) {
    damagedValues = 0;
    try {
        return unarchive(bytes.data(), bytes.size(), limits, &damagedValues);
    } catch (const std::bad_alloc&) {
        return archiveError(kTooLarge, "There is not enough memory to read the archive.");
    }
}

Result<Value> KeyedUnarchiver::unarchiveObjectWithFile(const std::filesystem::path& file,
                                                       const KeyedArchiveLimits& limits) {
    Data bytes;
    switch (AtomicFile::read(file, limits.maxBytes, bytes)) {
        case AtomicFile::ReadFailure::None:
            return unarchivedObjectFromData(bytes, limits);
        case AtomicFile::ReadFailure::TooLarge:
            return archiveError(kTooLarge, "The archive is too large.");
        case AtomicFile::ReadFailure::Unreadable:
            break;
    }
    return archiveError(kIOFailure, "The file " + file.filename().string() + " could not be read.");
}

}  // namespace tickora
