// The application's life-cycle state as the Qt-free layers see it, and the
// notifications that announce its changes on the default centre. The application
// object (platform/ui) keeps the state current and posts the notifications, after
// the delegate's hook of the same name; tests set the state themselves.
#pragma once

namespace tickora {

enum class ApplicationState { Active, Inactive, Background };

inline constexpr const char* kUIApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* kUIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kUIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kUIApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";

class ApplicationLifeCycle {
  public:
    // Inactive until the application first reports a state.
    static ApplicationState state();
    static void setState(ApplicationState state);
};

}  // namespace tickora
