/*
 * Schedules a delayed check on the main queue of whether a screen object still exists, using a
 * weak_ptr, and reports Released or Leaked to one process-wide handler. startDebug installs a
 * handler that logs only leaks.
 */
#include "ui/controls/DebugThings.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace tickora {
namespace {

DeallocationChecker::Handler& installedLeakHandler() {
    // The function-local static is created on first use and shared by setLeakHandler and every
    // pending check.
    static DeallocationChecker::Handler handler;
    return handler;
}

std::string demangledControllerType(const ViewController& controller) {
    const char* mangled = typeid(controller).name();
    int status = 0;
    // The demangled buffer comes from malloc and is freed after copying; if demangling fails, the
    // mangled name is kept.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

}  // namespace

void DeallocationChecker::setLeakHandler(Handler handler) {
    installedLeakHandler() = std::move(handler);
}

void DeallocationChecker::checkDeallocation(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    // A weak reference keeps the pending check from holding the controller alive itself.
    std::weak_ptr<ViewController> watched = controller;
    // The type name is taken now, because the object may be gone when the check runs.
    std::string typeName = demangledControllerType(*controller);
    DispatchQueue::main().asyncAfter(kDelaySeconds, [watched, typeName] {
        // The handler is looked up when the check runs, not when it starts. With none installed,
        // the result is dropped.
        if (!installedLeakHandler()) return;
        installedLeakHandler()(watched.expired() ? State::Released : State::Leaked, typeName);
    });
}

std::string DebugThings::leakMessage(const std::string& typeName) {
    return "LEAK!!! You MIGHT have a leak in: " + typeName +
           ". Run memory debug graph (in break point bar - looks like triangle with circle nodes on points) "
           "and "
           "see if count is > 1";
}

void DebugThings::startDebug() {
    DeallocationChecker::setLeakHandler([](DeallocationChecker::State state, const std::string& typeName) {
        if (state == DeallocationChecker::State::Leaked) DevLog::write(leakMessage(typeName));
    });
}

void DebugThings::checkDeallocationOfVc(const ViewController&) {
    DevLog::write(kNotBetaUser);
}

TestMethods& TestMethods::shared() {
    static TestMethods instance;
    return instance;
}

}  // namespace tickora
