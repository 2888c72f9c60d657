/*
 * Maps each app icon to its asset name and back, and passes icon switches on to a process-wide
 * application object. The shared object sits behind a mutex; until one is installed, and whenever
 * null is installed, a placeholder stands in that changes nothing. setIcon turns an icon into the
 * alternate name to request and posts kAppIconDidChange once the application calls back.
 */
#include "settings/AppIconService.h"

#include <array>
#include <mutex>
#include <utility>

#include "platform/NotificationCenter.h"

namespace tickora {
namespace {

// Six pairs searched linearly in both directions; each icon and each name appears once, so the two
// lookups undo each other.
constexpr std::array<std::pair<AppIcon, std::string_view>, 6> kRawValues{{
    {AppIcon::light, "AppIcon-Light"},
    {AppIcon::dark, "AppIcon-Dark"},
    {AppIcon::pride, "AppIcon-Pride"},
    {AppIcon::lightPro, "AppIconPro-Light"},
    {AppIcon::darkPro, "AppIconPro-Dark"},
    {AppIcon::pridePro, "AppIconPro-Pride"},
}};

// Stands in until the interface installs the real application object: nothing
// can change, which the caller hears as a refusal.
class RefusingIconApplication : public AlternateIconApplication {
  public:
    // Changes nothing and calls the completion at once with true.
    void setAlternateIconName(const std::optional<std::string>&,
                              std::function<void(bool)> completion) override {
        if (completion) completion(true);
    }
};

std::mutex gSharedMutex;
std::shared_ptr<AlternateIconApplication>& sharedSlot() {
    // Created on first use; it is read and replaced only while gSharedMutex is held.
    static std::shared_ptr<AlternateIconApplication> slot = std::make_shared<RefusingIconApplication>();
    return slot;
}

}  // namespace

std::string_view rawValue(AppIcon icon) {
    for (const auto& [value, text] : kRawValues)
        if (value == icon) return text;
    // An icon absent from the table gives an empty name.
    return {};
}

std::optional<AppIcon> appIconFromRawValue(std::string_view text) {
    for (const auto& [value, raw] : kRawValues)
        if (raw == text) return value;
    return std::nullopt;
}

std::string previewImageName(AppIcon icon) {
    // For example, darkPro gives "AppIconPro-DarkImage".
    return std::string(rawValue(icon)) + "Image";
}

std::shared_ptr<AlternateIconApplication> AlternateIconApplication::shared() {
    std::lock_guard lock(gSharedMutex);
    return sharedSlot();
}

void AlternateIconApplication::installShared(std::shared_ptr<AlternateIconApplication> application) {
    std::lock_guard lock(gSharedMutex);
    sharedSlot() = application ? std::move(application) : std::make_shared<RefusingIconApplication>();
}

void AppIconService::setIcon(AppIcon icon) {
    const std::string_view raw = rawValue(icon);
    const std::optional<std::string> name =
        icon == AppIcon::light ? std::nullopt : std::optional<std::string>(std::string(raw));
    // Without an application nothing is requested and no notification is posted.
    if (!application) return;
    // The answer is not examined: a refused switch is announced all the same.
    application->setAlternateIconName(
        name, [](bool) { NotificationCenter::defaultCenter().post(kAppIconDidChange); });
}

}  // namespace tickora
