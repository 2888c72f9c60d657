// Turning values into the records of a keyed archive, over either of our
// binary property-list writers: the one that builds the list in memory and the
// one that streams it into a file. Internal to this folder.
//
// "$objects" is built bottom-up: children are added before the record that
// refers to them. Equal strings, numbers and class records are written once.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/data/KeyedArchiveFormat.h"
#include "platform/data/KeyedArchiver.h"

namespace tickora::keyedarchive {

template <class Writer>
class Encoder {
  public:
    using Index = typename Writer::Index;

    template <class... Args>
    explicit Encoder(Args&&... args) : writer_(std::forward<Args>(args)...) {
        objects_.push_back(writer_.addString(kNullMarker));
    }

    Writer& writer() { return writer_; }

    std::uint64_t encode(const Value& value) {
        switch (value.type()) {
            case Value::Type::Null:
                return nullRecord();
            case Value::Type::Bool:
                return shared(bools_, value.toBool(), [&] { return writer_.addBool(value.toBool()); });
            case Value::Type::Integer:
                return shared(integers_, value.toInt(), [&] { return writer_.addInteger(value.toInt()); });
            case Value::Type::Real:
                return shared(reals_, std::bit_cast<std::uint64_t>(value.toDouble()),
                              [&] { return writer_.addReal(value.toDouble()); });
            case Value::Type::String:
                return string(*value.asString());
            case Value::Type::Data:
                return appendObject(writer_.addData(*value.asData()));
            case Value::Type::Date: {
                const double time = value.toDate()->timeIntervalSinceReferenceDate;
                if (!isArchivableTime(time)) refuse("a date that far out");
                return record("NSDate", {{key("NS.time"), writer_.addReal(time)}});
            }
            case Value::Type::Array: {
                std::vector<Index> items;
                items.reserve(value.size());
                for (const Value& item : *value.asArray()) items.push_back(writer_.addUid(encode(item)));
                return record("NSArray", {{key("NS.objects"), writer_.addArray(std::move(items))}});
            }
            case Value::Type::Dictionary: {
                std::vector<Index> keys, objects;
                keys.reserve(value.size());
                objects.reserve(value.size());
                for (const auto& [name, item] : *value.asDictionary()) {
                    keys.push_back(writer_.addUid(string(name)));
                    objects.push_back(writer_.addUid(encode(item)));
                }
                return record("NSDictionary", {{key("NS.keys"), writer_.addArray(std::move(keys))},
                                               {key("NS.objects"), writer_.addArray(std::move(objects))}});
            }
        }
        return 0;
    }

    // An array record of objects already in "$objects".
    std::uint64_t arrayRecord(const std::vector<std::uint64_t>& uids) {
        std::vector<Index> items;
        items.reserve(uids.size());
        for (std::uint64_t uid : uids) items.push_back(writer_.addUid(uid));
        return record("NSArray", {{key("NS.objects"), writer_.addArray(std::move(items))}});
    }

    // A dictionary record whose values are objects already in "$objects".
    std::uint64_t dictionaryRecord(const std::vector<std::pair<std::string_view, std::uint64_t>>& entries) {
        std::vector<Index> keys, objects;
        keys.reserve(entries.size());
        objects.reserve(entries.size());
        for (const auto& [name, uid] : entries) {
            keys.push_back(writer_.addUid(string(std::string(name))));
            objects.push_back(writer_.addUid(uid));
        }
        return record("NSDictionary", {{key("NS.keys"), writer_.addArray(std::move(keys))},
                                       {key("NS.objects"), writer_.addArray(std::move(objects))}});
    }

    // A plain data object made by the writer (for instance from a file).
    std::uint64_t appendObject(Index object) {
        objects_.push_back(object);
        return objects_.size() - 1;
    }

    // The first value the archive could not hold, if any.
    const std::optional<Error>& refusal() const { return refusal_; }

    auto finish(std::uint64_t root) {
        const Index objects = writer_.addArray(std::move(objects_));
        const Index top = writer_.addDictionary({{key("root"), writer_.addUid(root)}});
        const Index archive = writer_.addDictionary({
            {key("$archiver"), writer_.addString(kArchiverName)},
            {key("$version"), writer_.addInteger(kVersion)},
            {key("$top"), top},
            {key("$objects"), objects},
        });
        return writer_.finish(archive);
    }

  private:
    Index key(const char* text) { return writer_.addString(text); }

    template <typename Key, typename Make>
    std::uint64_t shared(std::map<Key, std::uint64_t>& table, const Key& k, Make make) {
        auto it = table.find(k);
        if (it != table.end()) return it->second;
        const std::uint64_t uid = appendObject(make());
        table.emplace(k, uid);
        return uid;
    }

    // A record of `className` with its fields; "$class" goes last, as the platform writes it.
    std::uint64_t record(const std::string& className, std::vector<std::pair<Index, Index>> fields) {
        fields.emplace_back(key("$class"), writer_.addUid(classRecord(className)));
        return appendObject(writer_.addDictionary(std::move(fields)));
    }

    void refuse(const std::string& what) {
        if (!refusal_)
            refusal_ = Error(kKeyedArchiveErrorDomain, KeyedArchiver::kUnsupportedValue,
                             "An archive cannot hold " + what + ".");
    }

    std::uint64_t string(const std::string& s) {
        if (s.find('\0') != std::string::npos) refuse("a text with a NUL character");
        // The marker text itself must not be mistaken for the marker.
        if (s == kNullMarker) return record("NSMutableString", {{key("NS.string"), writer_.addString(s)}});
        return shared(strings_, s, [&] { return writer_.addString(s); });
    }

    std::uint64_t nullRecord() {
        if (!nullRecord_) nullRecord_ = record("NSNull", {});
        return *nullRecord_;
    }

    std::uint64_t classRecord(const std::string& name) {
        return shared(classes_, name, [&] {
            const Index chain = writer_.addArray({writer_.addString(name), writer_.addString("NSObject")});
            return writer_.addDictionary({{key("$classes"), chain}, {key("$classname"), writer_.addString(name)}});
        });
    }

    Writer writer_;
    std::vector<Index> objects_;
    std::map<bool, std::uint64_t> bools_;
    std::map<std::int64_t, std::uint64_t> integers_;
    std::map<std::uint64_t, std::uint64_t> reals_;
    std::map<std::string, std::uint64_t> strings_;
    std::map<std::string, std::uint64_t> classes_;
    std::optional<std::uint64_t> nullRecord_;
    std::optional<Error> refusal_;
};

}  // namespace tickora::keyedarchive
