// What a row offers on a right-click or a long press: a menu built when it opens,
// so it always shows the current state.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Menu.h"

namespace tickora {

class ContextMenuConfiguration {
  public:
    using ActionProvider = std::function<MenuPtr()>;

    static std::shared_ptr<ContextMenuConfiguration> configurationWithActionProvider(
        ActionProvider provider, std::string identifier = {}) {
        auto configuration = std::make_shared<ContextMenuConfiguration>();
        configuration->actionProvider = std::move(provider);
        configuration->identifier = std::move(identifier);
        return configuration;
    }

    std::string identifier;
    ActionProvider actionProvider;

    MenuPtr makeMenu() const { return actionProvider ? actionProvider() : nullptr; }
};
using ContextMenuConfigurationPtr = std::shared_ptr<ContextMenuConfiguration>;

}  // namespace tickora
