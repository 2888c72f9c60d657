/*
 * One shared instance, made on the first call to shared(), holds the tip in progress.
 */
#include "messaging/TKTipManager.h"

namespace tickora {

TKTipManager& TKTipManager::shared() {
    static TKTipManager manager;
    return manager;
}

}  // namespace tickora
