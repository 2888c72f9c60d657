// The application's icon: six choices, the primary "AppIcon-Light" and five
// alternates named as the platform knows them. AppIconService asks the
// application object to switch and announces "AppIconDidChange" when the
// application answers, whether it switched or refused.
//
// Linux desktops have no per-application home-screen icons: our application
// object (AlternateIconApplication) sets the window and task-bar icon, keeps the
// choice and applies it again at launch. The launcher's icon stays as installed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tickora {

inline constexpr const char* kAppIconDidChange = "AppIconDidChange";

enum class AppIcon { light, dark, pride, lightPro, darkPro, pridePro };

// "AppIcon-Light", "AppIcon-Dark", … — also the alternate-icon name.
std::string_view rawValue(AppIcon icon);
// Exactly one of the six texts (case-sensitive), else none.
std::optional<AppIcon> appIconFromRawValue(std::string_view text);
// The preview image's asset name: the raw value followed by "Image".
std::string previewImageName(AppIcon icon);

// The part of the application object that switches icons. The completion may
// run later; `error` is true when the switch was refused.
class AlternateIconApplication {
  public:
    virtual ~AlternateIconApplication() = default;
    // None: the primary icon.
    virtual void setAlternateIconName(const std::optional<std::string>& name,
                                      std::function<void(bool error)> completion) = 0;

    // The application object the icon pages use; until the interface installs
    // its own, one that refuses every switch (and still completes).
    static std::shared_ptr<AlternateIconApplication> shared();
    static void installShared(std::shared_ptr<AlternateIconApplication> application);
};

class AppIconService {
  public:
    explicit AppIconService(std::shared_ptr<AlternateIconApplication> application)
        : application(std::move(application)) {}

    void setIcon(AppIcon icon);

    std::shared_ptr<AlternateIconApplication> application;
};

// The icon chooser's model: the service and the icons in display order, each
// plain icon followed by its counterpart (two per row).
class IconViewModel {
  public:
    IconViewModel() : appIconService(AlternateIconApplication::shared()) {}

    void selectIcon(AppIcon icon) { appIconService.setIcon(icon); }

    AppIconService appIconService;
    const std::vector<AppIcon> icons{AppIcon::light,   AppIcon::lightPro, AppIcon::dark,
                                     AppIcon::darkPro, AppIcon::pride,    AppIcon::pridePro};
};

}  // namespace tickora
