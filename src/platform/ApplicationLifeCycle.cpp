/*
 * Keeps the process-wide life-cycle state in one atomic, starting Inactive, read with acquire
 * ordering and written with release ordering.
 */
#include "platform/ApplicationLifeCycle.h"

#include <atomic>

namespace tickora {

namespace {
std::atomic<ApplicationState> gState{ApplicationState::Inactive};
}  // namespace

ApplicationState ApplicationLifeCycle::state() {
    return gState.load(std::memory_order_acquire);
}

void ApplicationLifeCycle::setState(ApplicationState state) {
    gState.store(state, std::memory_order_release);
}

}  // namespace tickora
