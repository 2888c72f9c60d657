// The navigation-bar help button: "questionmark.circle"; a tap asks the provider
// for the page's address at that moment (so a pushed "helpUrls" change is seen)
// and opens it through the coordinator.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/BarButtonItem.h"

namespace tickora {

class HelpButton {
  public:
    using UrlProvider = std::function<std::string()>;
    // No button (null) when the page has no address when the button is made.
    static BarButtonItemPtr initWithUrlProvider(UrlProvider provider);
};

}  // namespace tickora
