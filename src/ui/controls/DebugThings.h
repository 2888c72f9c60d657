// The leak check for closing screens. A closing screen hands itself to
// DebugThings::checkDeallocationOfVc; in this build that only notes "not beta
// user" on the developer console and checks nothing. DebugThings::startDebug
// installs the leak handler in the view controllers' deallocation checker, which
// a developer can run on a closed screen: a short while after the close, a
// screen still alive is reported as a possible leak.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace tickora {

class DeallocationChecker {
  public:
    enum class State { Released, Leaked };
    using Handler = std::function<void(State, const std::string& typeName)>;

    // Seconds after the check starts at which the screen must be gone.
    static constexpr double kDelaySeconds = 2.0;

    static void setLeakHandler(Handler handler);
    // Looks at `controller` after the delay, on the main queue, and tells the handler.
    static void checkDeallocation(const std::shared_ptr<ViewController>& controller);
};

class DebugThings {
  public:
    static constexpr const char* kNotBetaUser = "not beta user";

    static void startDebug();
    static void initDebugItems() { startDebug(); }
    static void checkDeallocationOfVc(const ViewController& controller);
    // "LEAK!!! You MIGHT have a leak in: <type>. Run memory debug graph ...".
    static std::string leakMessage(const std::string& typeName);
};

// The shared object of the developers' test methods; it holds nothing.
class TestMethods {
  public:
    static TestMethods& shared();
};

}  // namespace tickora
