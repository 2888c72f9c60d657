// Date stamps under chosen user-defaults keys, and readers that tell a missing or
// mistyped value apart from a stored zero or empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/data/KeyValueStore.h"

namespace tickora {

class UserDefaultsDates {
  public:
    UserDefaultsDates() = delete;

    // Stamps the current moment under the key of the standard user defaults.
    static void setNowForKey(const std::string& key);
    // The stamp under the key, or none when nothing or something other than a date is there.
    static std::optional<Date> getDateKeyLastSet(const std::string& key);

    // The number under the key as an integer (booleans as 0 and 1, whole reals);
    // none when the key is missing or holds anything else.
    static std::optional<std::int64_t> optionalIntegerForKey(const KeyValueStore& store,
                                                             const std::string& key);
    // The text under the key; none when the key is missing or holds anything else.
    static std::optional<std::string> optionalStringForKey(const KeyValueStore& store,
                                                           const std::string& key);
};

}  // namespace tickora
