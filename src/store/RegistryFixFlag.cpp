/*
 * Raises the persisted flag that asks the next launch to repair the store.
 */
#include "store/RegistryFixFlag.h"

#include "platform/data/UserDefaults.h"

namespace tickora {

void flagStoreForRegistryFix() {
    UserDefaults::standardUserDefaults().setBool(true, kDefault_flaggedForRegistryFix);
}

}  // namespace tickora
