/*
 * Turns a catalogue sound into a flat JSON object and back, and wraps that form for drag and drop.
 * jsonData writes the five fields, with the category as its integer raw value. fromJSONData checks
 * the shape, keys, types and category before it builds a new shared sound, and turns each failure
 * into an error of the sound domain. The two drag-and-drop entry points check the type identifier,
 * then go through these two methods.
 */
#include "sounds/TKSound.h"

#include <nlohmann/json.hpp>

namespace tickora::sounds {

namespace {
// Every parse and type-check failure here shares error code 1; only the message tells them apart.
Error soundError(const std::string& message) {
    return Error{kSoundErrorDomain, 1, message, {}};
}
}  // namespace

TKSound::TKSound(std::int64_t systemIndex_, std::string fileName_, std::string displayName_, SC_ category_,
                 std::int64_t sortOrder_)
    : systemIndex(systemIndex_),
      fileName(std::move(fileName_)),
      displayName(std::move(displayName_)),
      category(category_),
      sortOrder(sortOrder_) {}

// Copies all five fields into this object, so holders of the same shared pointer see the other
// sound's values while its identity is kept.
void TKSound::changeToSound(const TKSound& other) {
    systemIndex = other.systemIndex;
    fileName = other.fileName;
    displayName = other.displayName;
    category = other.category;
    sortOrder = other.sortOrder;
}

std::string TKSound::jsonData() const {
    nlohmann::json j = {{"systemIndex", systemIndex},
                        {"fileName", fileName},
                        {"displayName", displayName},
                        {"category", static_cast<int>(category)},
                        {"sortOrder", sortOrder}};
    return j.dump();
}

Result<std::shared_ptr<TKSound>> TKSound::fromJSONData(const std::string& json) {
    // Parsing with exceptions off gives a discarded value on malformed text instead of throwing,
    // and the next line turns that into an error.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return soundError("The data is not a JSON object.");
    for (const char* key : {"systemIndex", "fileName", "displayName", "category", "sortOrder"})
        if (!j.contains(key)) return soundError(std::string("Missing key \"") + key + "\".");
    // The get calls below are reached only after these type checks, so none of them can throw.
    if (!j["systemIndex"].is_number_integer() || !j["category"].is_number_integer() ||
        !j["sortOrder"].is_number_integer() || !j["fileName"].is_string() || !j["displayName"].is_string())
        return soundError("A key holds a value of the wrong type.");
    auto category = soundCategoryFromRawValue(j["category"].get<std::int64_t>());
    if (!category) return soundError("Cannot initialize SC_ from invalid value.");
    return std::make_shared<TKSound>(j["systemIndex"].get<std::int64_t>(), j["fileName"].get<std::string>(),
                                     j["displayName"].get<std::string>(), *category,
                                     j["sortOrder"].get<std::int64_t>());
}

void TKSound::loadDataWithTypeIdentifier(const std::string& typeIdentifier,
                                         const std::function<void(Result<std::string>)>& completion) const {
    if (typeIdentifier != kSoundTypeIdentifier) {
        completion(soundError("Unsupported type identifier " + typeIdentifier + "."));
        return;
    }
    // The completion runs once, synchronously, before this returns.
    completion(jsonData());
}

Result<std::shared_ptr<TKSound>> TKSound::objectWithItemProviderData(const std::string& data,
                                                                     const std::string& typeIdentifier) {
    if (typeIdentifier != kSoundTypeIdentifier)
        return soundError("Unsupported type identifier " + typeIdentifier + ".");
    return fromJSONData(data);
}

}  // namespace tickora::sounds
