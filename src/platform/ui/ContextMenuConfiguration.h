// What a row offers on a right-click or a long press: a menu built when it opens,
// so it always shows the current state, and optionally a preview shown above the
// menu (the count of a multiple selection, for instance).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Menu.h"

namespace tickora {

class ViewController;

class ContextMenuConfiguration {
  public:
    using ActionProvider = std::function<MenuPtr()>;
    // Made when the menu opens; none: the menu shows without a preview.
    using PreviewProvider = std::function<std::shared_ptr<ViewController>()>;

    static std::shared_ptr<ContextMenuConfiguration> configurationWithActionProvider(
        ActionProvider provider, std::string identifier = {}) {
        auto configuration = std::make_shared<ContextMenuConfiguration>();
        configuration->actionProvider = std::move(provider);
        configuration->identifier = std::move(identifier);
        return configuration;
    }

    static std::shared_ptr<ContextMenuConfiguration> configurationWithIdentifier(std::string identifier,
                                                                               PreviewProvider previewProvider,
                                                                               ActionProvider actionProvider) {
        auto configuration = configurationWithActionProvider(std::move(actionProvider), std::move(identifier));
        configuration->previewProvider = std::move(previewProvider);
        return configuration;
    }

    std::string identifier;
    ActionProvider actionProvider;
    PreviewProvider previewProvider;

    MenuPtr makeMenu() const { return actionProvider ? actionProvider() : nullptr; }
    std::shared_ptr<ViewController> makePreview() const { return previewProvider ? previewProvider() : nullptr; }
};
using ContextMenuConfigurationPtr = std::shared_ptr<ContextMenuConfiguration>;

}  // namespace tickora
