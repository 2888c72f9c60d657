#include "store/LibraryArchive.h"

#include "platform/DevLog.h"
#include "platform/data/KeyedArchiver.h"

namespace tickora {

Dictionary attributeValuesOf(const ManagedObject& object) {
    Dictionary values;
    for (const AttributeDescription& attribute : object.entity().attributes())
        values[attribute.name] = object.valueForKey(attribute.name);
    return values;
}

std::vector<std::string> namesInRecord(const Dictionary& record, const char* key) {
    std::vector<std::string> names;
    const auto it = record.find(key);
    if (it == record.end() || !it->second.asArray()) return names;
    for (const Value& name : *it->second.asArray()) names.push_back(name.toString());
    return names;
}

std::optional<Data> archiveOfRecords(const char* kind, Array records,
                                     const std::optional<std::string>& groupTag, std::optional<Value> files) {
    Dictionary archive{{kArchiveTypeKey, Value(kind)},
                       {kind, Value(std::move(records))},
                       {kArchiveGroupTag, Value(groupTag && !groupTag->empty() ? *groupTag : kNoGroupTag)}};
    if (files) archive[kArchiveFiles] = std::move(*files);
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(std::move(archive)));
    if (!data) {
        DevLog::write(std::string("Could not archive ") + kind + ": " + data.error().localizedDescription);
        return std::nullopt;
    }
    return std::move(*data);
}

}  // namespace tickora
