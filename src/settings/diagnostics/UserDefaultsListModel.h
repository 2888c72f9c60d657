// The developer's defaults browser without widgets: every key of the settings
// store with the kind of its value, a search that narrows the list, deletion of
// one key or of every loaded key, and the element list of a key holding a list.
// The key list is loaded when the page appears and is not refreshed while it
// stays open; a list's elements are read each time its page appears.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class KeyValueStore;

namespace defaultsbrowser {
inline constexpr const char* kTitle = "UserDefaults";
inline constexpr const char* kSearchPlaceholder = "Search...";
inline constexpr const char* kDeleteAll = "Delete All";
inline constexpr const char* kNotAnArray = "Not an array";
}  // namespace defaultsbrowser

class UserDefaultsListModel {
  public:
    explicit UserDefaultsListModel(KeyValueStore& store);

    // Every key of the store's dictionary representation, in byte order
    // (upper-case before lower-case).
    void loadKeys();
    const std::vector<std::string>& userDefaultsKeys() const { return userDefaultsKeys_; }

    const std::string& searchText() const { return searchText_; }
    void setSearchText(std::string text) { searchText_ = std::move(text); }
    // The loaded keys whose lower-cased form holds the lower-cased search text.
    std::vector<std::string> shownKeys() const;

    // "nil", "String", "Int n" (also for Booleans and whole doubles), "Double",
    // "Array", "Dictionary", "Bool", "Unknown".
    std::string valueKind(const std::string& key) const;
    static std::string valueKindOf(const Value& value);
    // Whether the key's destination is its element list (else "Not an array").
    bool holdsArray(const std::string& key) const;

    // Removes the key from the store and from the loaded keys.
    void deleteKey(const std::string& key);
    // Removes every loaded key, whatever the search shows, unconfirmed.
    void deleteAll();

  private:
    KeyValueStore& store_;
    std::vector<std::string> userDefaultsKeys_;
    std::string searchText_;
};

// The elements of one key's list, each by its description.
class ArrayDetailModel {
  public:
    ArrayDetailModel(KeyValueStore& store, std::string key);

    const std::string& key() const { return key_; }
    // Reads the list under the key; leaves the items as they were when the key
    // holds no list.
    void loadItems();
    const Array& items() const { return items_; }
    std::vector<std::string> itemDescriptions() const;
    // Removes the elements at the offsets (highest first) and writes the rest
    // back under the key: the last deleted leaves an empty list, not no key.
    void deleteItemsAtOffsets(std::vector<std::size_t> offsets);

    static std::string describe(const Value& element);

  private:
    KeyValueStore& store_;
    std::string key_;
    Array items_;
};

}  // namespace tickora
