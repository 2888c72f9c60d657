// The JSON form of the extra-properties dictionaries that presets and playlists
// keep in their `onlineDescription` text: compact JSON of one object.
#pragma once

#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Value.h"

namespace tickora {

// The dictionary in a JSON text; an error when the text is not JSON, is not one
// object, or nests deeper than any stored settings do.
Result<Dictionary> extraPropertiesFromJSON(const std::string& text);
// Compact JSON of the dictionary; none when a value has no JSON form (data,
// dates, non-finite numbers).
std::optional<std::string> extraPropertiesJSONString(const Dictionary& dictionary);

}  // namespace tickora
