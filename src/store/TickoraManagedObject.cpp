#include "store/TickoraManagedObject.h"

#include "platform/DevLog.h"

namespace tickora {

void TickoraManagedObject::logFetchError(const std::optional<Predicate>& predicate, const Error& error) {
    devlog("Error loading %s: %s", predicate ? predicate->description().c_str() : "(null)",
           error.localizedDescription.c_str());
}

}  // namespace tickora
