#include "app/shell/AdminMenu.h"

#include "platform/NotificationCenter.h"

namespace tickora {

void AdminMenu::triggerMethodWithName(const std::string& name) {
    NotificationCenter::defaultCenter().post(kNotificationName, nullptr,
                                             Dictionary{{kMethodNameKey, Value(name)}});
}

}  // namespace tickora
