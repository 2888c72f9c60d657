/*
 * Lists the life-cycle hooks to fire, in order, for one change of application state: leaving
 * Active adds WillResignActive first, reaching Background ends with DidEnterBackground alone, and
 * leaving Background passes WillEnterForeground before DidBecomeActive.
 */
#include "platform/ui/LifeCycle.h"

namespace tickora {

std::vector<LifeCycleHook> hooksForTransition(ApplicationState from, ApplicationState to) {
    std::vector<LifeCycleHook> hooks;
    // No change of state fires no hooks.
    if (from == to) return hooks;
    if (from == ApplicationState::Active) hooks.push_back(LifeCycleHook::WillResignActive);
    if (to == ApplicationState::Background) {
        hooks.push_back(LifeCycleHook::DidEnterBackground);
        // Going from Active to Background yields WillResignActive then DidEnterBackground, with
        // nothing after.
        return hooks;
    }
    if (from == ApplicationState::Background) hooks.push_back(LifeCycleHook::WillEnterForeground);
    // From Background to Active the list is WillEnterForeground then DidBecomeActive.
    if (to == ApplicationState::Active) hooks.push_back(LifeCycleHook::DidBecomeActive);
    return hooks;
}

}  // namespace tickora
