// The order of the application's life-cycle hooks between two states: leaving
// active always resigns first, and coming back from the background always passes
// through the foreground hook before becoming active.
#pragma once

#include <vector>

#include "platform/ApplicationLifeCycle.h"

namespace tickora {

enum class LifeCycleHook { WillResignActive, DidEnterBackground, WillEnterForeground, DidBecomeActive };

std::vector<LifeCycleHook> hooksForTransition(ApplicationState from, ApplicationState to);

}  // namespace tickora
