#include "platform/data/KeyedArchiver.h"

#include <bit>
#include <map>
#include <optional>

#include "platform/data/AtomicFile.h"
#include "platform/data/BinaryPlistWriter.h"
#include "platform/data/KeyedArchiveFormat.h"

namespace tickora {

namespace {

using plistutil::BinaryPlistWriter;
using Index = BinaryPlistWriter::Index;

// Builds "$objects" bottom-up: children are added before the record that refers
// to them. Equal strings, numbers and class records are written once.
class Encoder {
  public:
    Encoder() { objects_.push_back(writer_.addString(keyedarchive::kNullMarker)); }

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
                return append(writer_.addData(*value.asData()));
            case Value::Type::Date: {
                const double time = value.toDate()->timeIntervalSinceReferenceDate;
                if (!keyedarchive::isArchivableTime(time)) refuse("a date that far out");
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

    // The first value the archive could not hold, if any.
    const std::optional<Error>& refusal() const { return refusal_; }

    Data finish(std::uint64_t root) {
        const Index objects = writer_.addArray(std::move(objects_));
        const Index top = writer_.addDictionary({{key("root"), writer_.addUid(root)}});
        const Index archive = writer_.addDictionary({
            {key("$archiver"), writer_.addString(keyedarchive::kArchiverName)},
            {key("$version"), writer_.addInteger(keyedarchive::kVersion)},
            {key("$top"), top},
            {key("$objects"), objects},
        });
        return writer_.finish(archive);
    }

  private:
    Index key(const char* text) { return writer_.addString(text); }

    std::uint64_t append(Index object) {
        objects_.push_back(object);
        return objects_.size() - 1;
    }

    template <typename Key, typename Make>
    std::uint64_t shared(std::map<Key, std::uint64_t>& table, const Key& k, Make make) {
        auto it = table.find(k);
        if (it != table.end()) return it->second;
        const std::uint64_t uid = append(make());
        table.emplace(k, uid);
        return uid;
    }

    // A record of `className` with its fields; "$class" goes last, as the platform writes it.
    std::uint64_t record(const std::string& className, std::vector<std::pair<Index, Index>> fields) {
        fields.emplace_back(key("$class"), writer_.addUid(classRecord(className)));
        return append(writer_.addDictionary(std::move(fields)));
    }

    void refuse(const std::string& what) {
        if (!refusal_)
            refusal_ = Error(kKeyedArchiveErrorDomain, KeyedArchiver::kUnsupportedValue,
                             "An archive cannot hold " + what + ".");
    }

    std::uint64_t string(const std::string& s) {
        if (s.find('\0') != std::string::npos) refuse("a text with a NUL character");
        // The marker text itself must not be mistaken for the marker.
        if (s == keyedarchive::kNullMarker)
            return record("NSMutableString", {{key("NS.string"), writer_.addString(s)}});
        return shared(strings_, s, [&] { return writer_.addString(s); });
    }

    std::uint64_t nullRecord() {
        if (!nullRecord_) nullRecord_ = record("NSNull", {});
        return *nullRecord_;
    }

    std::uint64_t classRecord(const std::string& name) {
        return shared(classes_, name, [&] {
            const Index chain = writer_.addArray({writer_.addString(name), writer_.addString("NSObject")});
            return writer_.addDictionary(
                {{key("$classes"), chain}, {key("$classname"), writer_.addString(name)}});
        });
    }

    BinaryPlistWriter writer_;
    std::vector<Index> objects_;
    std::map<bool, std::uint64_t> bools_;
    std::map<std::int64_t, std::uint64_t> integers_;
    std::map<std::uint64_t, std::uint64_t> reals_;
    std::map<std::string, std::uint64_t> strings_;
    std::map<std::string, std::uint64_t> classes_;
    std::optional<std::uint64_t> nullRecord_;
    std::optional<Error> refusal_;
};

}  // namespace

Result<Data> KeyedArchiver::archivedDataWithRootObject(const Value& root) {
    Encoder encoder;
    // A null root is the marker itself, as the platform archives a nil root.
    const std::uint64_t rootUid = root.isNull() ? 0 : encoder.encode(root);
    if (encoder.refusal()) return *encoder.refusal();
    return encoder.finish(rootUid);
}

Status KeyedArchiver::archiveRootObjectToFile(const Value& root, const std::filesystem::path& file) {
    auto bytes = archivedDataWithRootObject(root);
    if (!bytes) return bytes.error();
    return AtomicFile::write(file, *bytes, 0644);
}

}  // namespace tickora
