// The settings the sounds code reads and writes, behind a small interface so
// that the catalogue does not depend on the preferences layers: the application
// hands in the user-defaults store, tests an in-memory one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Value.h"
#include "preferences/PreferenceKeys.h"

namespace tickora::sounds {

// The favourite sounds: an array of system indexes, in the order of the favourites list.
inline constexpr const char* kFavouriteSoundsKey = "FavouriteSounds";
// Read here, owned by the settings: the suffix of the spoken samples' language
// variant, and the switch that keeps the long bass and keys notes out of memory
// (the key the settings screen's switch writes).
inline constexpr const char* kVoiceCountLanguageKey = "kDefault_voiceCountLanguage";
inline constexpr const char* kDisableLoadingLongSoundsIntoMemoryKey = kDefault_disableLongSounds;

class SoundsDefaults {
  public:
    virtual ~SoundsDefaults() = default;
    // Null when nothing is stored under the key.
    virtual Value objectForKey(const std::string& key) const = 0;
    virtual void setObject(const Value& value, const std::string& key) = 0;
};

// Over two functions, e.g. the user-defaults store's objectForKey and setObject.
class FunctionSoundsDefaults : public SoundsDefaults {
  public:
    using Reader = std::function<Value(const std::string& key)>;
    using Writer = std::function<void(const Value& value, const std::string& key)>;
    FunctionSoundsDefaults(Reader reader, Writer writer)
        : reader_(std::move(reader)), writer_(std::move(writer)) {}
    Value objectForKey(const std::string& key) const override { return reader_ ? reader_(key) : Value(); }
    void setObject(const Value& value, const std::string& key) override {
        if (writer_) writer_(value, key);
    }

  private:
    Reader reader_;
    Writer writer_;
};

// Kept in memory only: the default until the application installs its store, and for tests.
class InMemorySoundsDefaults : public SoundsDefaults {
  public:
    Value objectForKey(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        return it == values_.end() ? Value() : it->second;
    }
    void setObject(const Value& value, const std::string& key) override {
        std::lock_guard lock(mutex_);
        values_[key] = value;
    }

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
};

// The store the sounds code uses; never null.
std::shared_ptr<SoundsDefaults> soundsDefaults();
void setSoundsDefaults(std::shared_ptr<SoundsDefaults> defaults);

}  // namespace tickora::sounds
