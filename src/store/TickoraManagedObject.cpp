/*
 * Logs a failed fetch with its predicate, or "(null)" when there is none. Also copies attribute
 * values between two objects by walking the source entity's attributes, skipping any excluded name
 * and writing each stored value across.
 */
#include "store/TickoraManagedObject.h"

#include <algorithm>

#include "platform/DevLog.h"

namespace tickora {

void TickoraManagedObject::logFetchError(const std::optional<Predicate>& predicate, const Error& error) {
    devlog("Error loading %s: %s", predicate ? predicate->description().c_str() : "(null)",
           error.localizedDescription.c_str());
}

void copyAttributeValues(const ManagedObject& from, ManagedObject& to,
                         const std::vector<std::string>& excludingKeys) {
    for (const AttributeDescription& attribute : from.entity().attributes()) {
        if (std::find(excludingKeys.begin(), excludingKeys.end(), attribute.name) != excludingKeys.end())
            continue;
        to.setValueForKey(attribute.name, from.valueForKey(attribute.name));
    }
}

}  // namespace tickora
