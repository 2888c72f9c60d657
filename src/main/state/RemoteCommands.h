// Commands that reach the metronome from elsewhere than its own buttons: foot
// pedals and MIDI controls mapped like pedals, the lock-screen transport
// (MPRIS on Linux), system shortcuts, deep links and menus. All of them end in
// one dispatcher, `executeFunction`, which takes a remote action number and
// performs it on the main screen or hands it to the library screen, which runs
// the playlist transport. The screen-lock button that the same notifications
// reach lives here too. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main/state/MainViewContext.h"
#include "main/state/RemoteDeviceAction.h"
#include "platform/NotificationCenter.h"

namespace tickora {

class Transport;

// "Toggle Start/Stop", …, "Custom Deep Link 4"; "Disabled" for 0 and anything unknown.
std::string remoteDeviceActionTitle(std::int64_t action);

inline constexpr const char* kNC_CCPlay = "kNC_CCPlay";
inline constexpr const char* kNC_CCPause = "kNC_CCPause";
inline constexpr const char* kNC_CCNext = "kNC_CCNext";
inline constexpr const char* kNC_CCPrevious = "kNC_CCPrevious";
inline constexpr const char* kNC_FakedAirTurnPedalPress = "kNC_FakedAirTurnPedalPress";
// A page-turner pedal's press, as the main screen's key capture reports it
// (page-turner pedals type Page Up and Page Down: ports 1 and 2).
inline constexpr const char* kNC_AirTurnPedalPress = "kNC_AirTurnPedalPress";
// The user-info key of a pedal press: the port, counted from 1.
inline constexpr const char* kAirTurnPortNumberKey = "AirTurnPortNumber";
inline constexpr const char* kAirturnPause = "kAirturnPause";
inline constexpr const char* kAirturnResume = "kAirturnResume";
inline constexpr const char* kBigNumberAlpha = "bigNumberAlpha";
inline constexpr const char* kUserOrientationLock = "userOrientationLock";
inline constexpr const char* kNC_showAirplay = "kNC_showAirplay";
inline constexpr const char* kNC_showLibraryIfNotVisible = "kNC_showLibraryIfNotVisible";
inline constexpr const char* kShowGettingStarted = "showGettingStarted";
inline constexpr const char* kPdfTest = "pdfTest";

// The remote-control settings: which action each pedal port runs, and whether
// the pedal-learning page is open. The remote subsystem installs its own.
class RemoteDevicePortMapping {
  public:
    virtual ~RemoteDevicePortMapping() = default;
    virtual bool airturnInSetupMode() const = 0;
    // The action of the pedal port at `index` (ports counted from 0).
    virtual std::int64_t triggerFunctionForIndex(std::int64_t /*index*/) const = 0;
};

// Until the remote-control settings map the ports, a two-pedal page turner
// does what its keys say: port 1 the previous item, port 2 the next.
class PageTurnerPortMapping : public RemoteDevicePortMapping {
  public:
    // A page turner has no set-up mode of its own.
    bool airturnInSetupMode() const override { return false; }
    std::int64_t triggerFunctionForIndex(std::int64_t index) const override;
};

class RemoteCommands {
  public:
    static constexpr std::int64_t kAllOrientations = 30;
    static constexpr double kLockButtonHideAfterTouch = 4.0;
    static constexpr double kLockButtonHideAfterFlash = 2.0;
    static constexpr double kLockButtonFade = 0.25;
    static constexpr double kLockButtonFlashAlpha = 0.8;

    RemoteCommands(MainViewContext& context, Transport& transport);

    // None: the page turner's own mapping.
    void setPortMapping(const RemoteDevicePortMapping* mapping) { mapping_ = mapping ? mapping : &pageTurner_; }
    // The deep-link actions 14–17.
    void setCustomActionHandler(std::function<void(std::int64_t)> handler) {
        customAction_ = std::move(handler);
    }

    // The view set-up subscribes the screen's command notifications.
    void configureListenForExecuteFunctionNotifications();
    void executeFunctionFromNotification(const Notification& notification);
    void executeFunction(std::int64_t action);
    void controlCentrePlay() { executeFunction(1); }
    void controlCentrePause() { executeFunction(1); }
    void controlCentreNext() { executeFunction(3); }
    void controlCentrePrevious() { executeFunction(2); }

    // Pedals, and MIDI notes and controllers mapped to pedal ports.
    void airTurnSetup();
    void airTurnEvent(const Notification& notification);
    void pauseAirturn() { pedalKeysPaused_ = true; }
    void resumeAirturn() { pedalKeysPaused_ = false; }
    bool pedalKeysPaused() const { return pedalKeysPaused_; }

    // The screen lock.
    void toggleScreenLock();
    void lockButtonTouched();
    void flashLockButton();
    void hideLockButton();
    void rotationAttempted() {}

  private:
    void subscribe(const char* name, std::function<void(const Notification&)> handler);

    MainViewContext& c_;
    Transport& transport_;
    PageTurnerPortMapping pageTurner_;
    const RemoteDevicePortMapping* mapping_ = &pageTurner_;
    std::function<void(std::int64_t)> customAction_;
    bool pedalKeysPaused_ = false;
    bool listeningForCommands_ = false;
    bool pedalsSetUp_ = false;
    std::vector<ScopedObserver> observers_;
};

}  // namespace tickora
