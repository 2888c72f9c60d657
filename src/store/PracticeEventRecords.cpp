// The practice-event record that library archives carry: the event's attributes
// with its preset's creation date (the preset's identity), the archive data of a
// list of events, and applying a record read back from a file.
#include <limits>

#include "platform/DevLog.h"
#include "platform/data/KeyedArchiver.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {

namespace {

template <class Int>
bool fitsInteger(const Value& v) {
    if (v.isBool()) return true;
    if (v.isInteger()) {
        const std::int64_t i = v.toInt();
        return i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max();
    }
    if (v.isReal()) {
        const double d = v.toDouble();
        return d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
               d <= static_cast<double>(std::numeric_limits<Int>::max());
    }
    return false;
}

// A record comes from a file: a value is taken only when it is of its
// attribute's kind and fits its width, so a damaged record cannot store text in
// a date or a tempo that wraps around.
bool fitsAttribute(const AttributeDescription& attribute, const Value& v) {
    switch (attribute.type) {
        case AttributeType::Integer16:
            return fitsInteger<std::int16_t>(v);
        case AttributeType::Integer32:
            return fitsInteger<std::int32_t>(v);
        case AttributeType::Integer64:
            return fitsInteger<std::int64_t>(v);
        case AttributeType::Float:
        case AttributeType::Double:
        case AttributeType::Boolean:
            return v.isNumber();
        case AttributeType::String:
            return v.isString();
        case AttributeType::Date:
            return v.isDate();
        case AttributeType::Binary:
            return v.isData();
        case AttributeType::Transformable:
            return true;
    }
    return false;
}

}  // namespace

Dictionary PracticeEvent::getNSDictionaryOfValues() const {
    Dictionary values;
    for (const AttributeDescription& attribute : entity().attributes())
        values.emplace(attribute.name, valueForKey(attribute.name));
    return values;
}

// An event without a preset has no preset identity: its record goes without the
// date, and the importer, which finds the preset by that date, passes it over.
Dictionary PracticeEvent::getArchiveDictForExport() const {
    Dictionary record{{kArchivePracticeEvent, getNSDictionaryOfValues()}};
    if (auto owner = preset()) {
        if (auto created = owner->dateCreated()) record.emplace(kArchivePracticeEventPresetDate, *created);
    }
    return record;
}

void PracticeEvent::setValuesFromImportedDictionary(const Dictionary& values) {
    for (const AttributeDescription& attribute : entity().attributes()) {
        const auto found = values.find(attribute.name);
        if (found == values.end() || found->second.isNull()) continue;
        if (!fitsAttribute(attribute, found->second)) {
            devlog("Practice event record: ignoring %s = %s", attribute.name.c_str(),
                   found->second.debugDescription().c_str());
            continue;
        }
        setValueForKey(attribute.name, found->second);
    }
}

void PracticeEvent::createNewPracticeEventAndSetValuesFromDict(const Dictionary& values,
                                                               const std::shared_ptr<Preset>& preset,
                                                               ManagedObjectContext& context) {
    Ptr event = createPracticeEventInManagedObjectContext(context);
    event->setValuesFromImportedDictionary(values);
    event->setPreset(preset);
}

std::optional<Data> PracticeEvent::zipPracticeEvents(const List& events) {
    if (events.empty()) return std::nullopt;
    Array records;
    records.reserve(events.size());
    for (const auto& event : events) records.emplace_back(event->getArchiveDictForExport());
    const Dictionary root{{kArchiveTypeKey, kArchivePracticeEvents},
                          {kArchivePracticeEvents, std::move(records)}};
    auto data = KeyedArchiver::archivedDataWithRootObject(root);
    if (!data) {
        devlog("Practice events not archived: %s", data.error().localizedDescription.c_str());
        return std::nullopt;
    }
    return std::move(*data);
}

}  // namespace tickora
