// Typed access to a settings dictionary, shared by the user defaults and the
// cloud key-value store. Getters convert the way the platform's settings store
// does: numbers convert among themselves (a stored 1 reads as true, a stored
// false as 0), numeric strings read as numbers, and anything absent or of another
// kind reads as false, 0 or no value.
//
// Every change that alters what a key reads posts, synchronously on the calling
// thread, `didChangeNotificationName(key)` and then
// kUserDefaultsDidChangeNotification, both with this store as object and the
// user info {"key": key, "value": new value or null}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/data/PersistentDomain.h"

namespace tickora {

inline constexpr const char* kUserDefaultsDidChangeNotification = "NSUserDefaultsDidChangeNotification";
inline constexpr const char* kUserDefaultsChangedKey = "key";
inline constexpr const char* kUserDefaultsChangedValue = "value";

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // What the key reads as, or null when nothing is stored (or registered) under it.
    virtual Value objectForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    std::int64_t integerForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // Strings as they are; numbers in their decimal form.
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<Data> dataForKey(const std::string& key) const;
    std::optional<Array> arrayForKey(const std::string& key) const;
    std::optional<Dictionary> dictionaryForKey(const std::string& key) const;

    // A null value removes the key. Values holding a null inside cannot be stored
    // in a property list: they are refused and nothing changes.
    Status setObject(const Value& value, const std::string& key);
    Status setValue(const Value& value, const std::string& key) { return setObject(value, key); }
    void setBool(bool value, const std::string& key) { setObject(Value(value), key); }
    void setInteger(std::int64_t value, const std::string& key) { setObject(Value(value), key); }
    void setFloat(float value, const std::string& key) { setObject(Value(value), key); }
    void setDouble(double value, const std::string& key) { setObject(Value(value), key); }
    void removeObjectForKey(const std::string& key);
    void removeObject(const std::string& key) { removeObjectForKey(key); }

    // Everything the store reads, keyed as stored.
    virtual Dictionary dictionaryRepresentation() const;

    // Writes pending changes to the file now. True when the file is up to date.
    bool synchronize() { return domain_->flush().ok(); }

    static std::string didChangeNotificationName(const std::string& key) {
        return "UserDefaultsDidChange:" + key;
    }
    // Observes one key of this store for as long as the returned object lives.
    ScopedObserver observeKey(const std::string& key, NotificationCenter::Block block) const;

    PersistentDomain& persistentDomain() { return *domain_; }

  protected:
    explicit KeyValueStore(std::shared_ptr<PersistentDomain> domain) : domain_(std::move(domain)) {}
    void postChange(const std::string& key, const Value& value);

    std::shared_ptr<PersistentDomain> domain_;
};

}  // namespace tickora
