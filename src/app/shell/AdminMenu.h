// Asks the main screen to run one of its methods by name: posts
// "triggerMVCmethod" with the name under "methodName". The main screen runs only
// the names of its fixed table; any other is logged and ignored there.
#pragma once

#include <string>

namespace tickora {

class AdminMenu {
  public:
    static constexpr const char* kNotificationName = "triggerMVCmethod";
    static constexpr const char* kMethodNameKey = "methodName";

    static void triggerMethodWithName(const std::string& name);
};

}  // namespace tickora
