/*
 * Lists the settings store's keys sorted, narrows them by a case-insensitive substring search,
 * names each value's kind, and deletes keys. ArrayDetailModel copies one key's list, deletes
 * elements from that copy and writes the remainder back under the same key. The key list is a
 * snapshot taken by loadKeys: deleteKey and deleteAll keep it in step, but other changes to the
 * store are not seen until the next load.
 */
#include "settings/diagnostics/UserDefaultsListModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "platform/data/KeyValueStore.h"

namespace tickora {
namespace {

// Lower-cases byte by byte through unsigned char, which avoids undefined behaviour for bytes above
// 127; under the default C locale only ASCII letters change.
std::string lowercasedKey(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

UserDefaultsListModel::UserDefaultsListModel(KeyValueStore& store) : store_(store) {}

void UserDefaultsListModel::loadKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store_.dictionaryRepresentation()) keys.push_back(key);
    // String comparison is by byte value, so "Zebra" sorts before "defaultTempoNudge".
    std::sort(keys.begin(), keys.end());
    userDefaultsKeys_ = std::move(keys);
}

std::vector<std::string> UserDefaultsListModel::shownKeys() const {
    // An empty search returns a copy of every loaded key.
    if (searchText_.empty()) return userDefaultsKeys_;
    // The search text is lowered once; each key is lowered per comparison.
    const std::string wanted = lowercasedKey(searchText_);
    std::vector<std::string> shown;
    for (const std::string& key : userDefaultsKeys_)
        if (lowercasedKey(key).find(wanted) != std::string::npos) shown.push_back(key);
    return shown;
}

std::string UserDefaultsListModel::valueKindOf(const Value& value) {
    // Booleans and whole doubles are numbers that pass the integer test first,
    // so "Bool" is reached by nothing the store holds; the order is kept.
    if (value.isNull()) return "nil";
    if (value.isString()) return "String";
    if (value.isNumber()) {
        const double number = value.toDouble();
        if (value.isInteger()) return "Int " + std::to_string(value.toInt());
        // Reached only by numbers that fail the integer test. The finite and below-9.2e18 checks
        // keep the cast inside the int64 range: 2.0 gives "Int 2", while 2.5 falls through to
        // "Double".
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return "Int " + std::to_string(static_cast<std::int64_t>(number));
        return "Double";
    }
    if (value.isArray()) return "Array";
    if (value.isDictionary()) return "Dictionary";
    if (value.isBool()) return "Bool";
    return "Unknown";
}

std::string UserDefaultsListModel::valueKind(const std::string& key) const {
    return valueKindOf(store_.objectForKey(key));
}

bool UserDefaultsListModel::holdsArray(const std::string& key) const {
    return store_.objectForKey(key).isArray();
}

void UserDefaultsListModel::deleteKey(const std::string& key) {
    store_.removeObjectForKey(key);
    // Removes every equal entry from the loaded keys, even when that key is not shown by the
    // current search.
    std::erase(userDefaultsKeys_, key);
}

void UserDefaultsListModel::deleteAll() {
    // Only keys loaded by loadKeys are removed; a key added to the store later stays.
    for (const std::string& key : userDefaultsKeys_) store_.removeObjectForKey(key);
    userDefaultsKeys_.clear();
}

ArrayDetailModel::ArrayDetailModel(KeyValueStore& store, std::string key)
    : store_(store), key_(std::move(key)) {}

void ArrayDetailModel::loadItems() {
    const Value stored = store_.objectForKey(key_);
    // A missing key or a non-list value leaves items_ unchanged, possibly empty.
    if (const Array* list = stored.asArray()) items_ = *list;
}

std::string ArrayDetailModel::describe(const Value& element) {
    // Text elements are shown bare, without quotes; any other element uses its debug description.
    if (const std::string* text = element.asString()) return *text;
    return element.debugDescription();
}

std::vector<std::string> ArrayDetailModel::itemDescriptions() const {
    std::vector<std::string> descriptions;
    for (const Value& item : items_) descriptions.push_back(describe(item));
    return descriptions;
}

void ArrayDetailModel::deleteItemsAtOffsets(std::vector<std::size_t> offsets) {
    // Sorting highest first means each erase leaves the lower offsets valid. unique then drops
    // repeats so no offset is applied twice. For example, {0, 1} becomes {1, 0}: index 1 is
    // erased, then index 0.
    std::sort(offsets.begin(), offsets.end(), std::greater<>());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (std::size_t offset : offsets)
        if (offset < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(offset));
    // Written back even when no offset was in range.
    store_.setObject(Value(items_), key_);
}

}  // namespace tickora
