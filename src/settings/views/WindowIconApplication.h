// The application object's icon switching on a Linux desktop: an alternate
// icon becomes the window and task-bar icon (the SVG of resources/appicons),
// the primary icon the installed one (resources/desktop/tickora.svg). The
// choice is kept in the user defaults and applied again at launch. The
// launcher's icon is the desktop entry's and is not rewritten at run time.
#pragma once

#include <optional>
#include <string>

#include "settings/AppIconService.h"

namespace tickora {

inline constexpr const char* kAlternateIconNameKey = "kDefault_alternateIconName";

class WindowIconApplication : public AlternateIconApplication {
  public:
    // Answers on the main queue, as the platform answers later; a name that is
    // not one of the five alternates is refused and changes nothing.
    void setAlternateIconName(const std::optional<std::string>& name,
                              std::function<void(bool error)> completion) override;

    // The alternate icon in use: none for the primary.
    static std::optional<std::string> alternateIconName();
    // Puts the kept icon on the application's windows (at launch).
    static void applyStoredIcon();
    // The icon file drawn for a name (none: the primary).
    static std::string iconPath(const std::optional<std::string>& name);
};

}  // namespace tickora
