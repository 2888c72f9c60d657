// Every tempo change of the loaded item goes through `setTempoWithValue`: it
// decides where the tempo is stored (the loaded preset, the loaded playlist item
// or the playlist's tempo lock), closes the practice stretch played at the old
// tempo, and either applies the tempo at once, keeping the play position, or
// queues it for the next cycle start of the longest line.
//
// A change applies at once while stopped, within 60 seconds of the last start or
// full timing computation, or when it is a nudge of 1 BPM; otherwise it waits so
// that a bar is never cut at a new tempo. A waiting tempo is computed here, on
// the main thread, and staged in the engine, whose render callback installs it
// on the first frame of the next cycle; the cycle event then reaches
// `implementNewTempo` on the main queue, which tidies up (heads-up message, the
// recalculation's date).
//
// Around the setter sit the ways a tempo arrives on the main screen: the tempo
// control (tap, swipe, long press), the tap pedal and tap tempo, the nudge and
// jump buttons and keys, the "kNC_setTempo" notification and the tempo keypad
// with its note-value multiplier. Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/TapTempo.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/TempoSetterPorts.h"
#include "platform/DispatchTimer.h"
#include "platform/NotificationCenter.h"

namespace tickora {

class AppData;

// Posted after every tempo set that was not 0.
inline constexpr const char* kNC_TempoUpdated = "kNC_TempoUpdated";
// kNC_setTempo sets the tempo in the user information's "tempo"; the keypad's
// results post kNCTempoEntryFinished.
inline constexpr const char* kSetTempoUserInfoKey = "tempo";

inline constexpr const char* kWaitingForNewCycleTitle = "Waiting for new cycle";
inline constexpr const char* kWaitingForNewCycleSubtitle = "To change tempo immediately hit stop";
inline constexpr const char* kPlaylistOffTitle = "Playlist Off";
inline constexpr const char* kTempoEntryTitle = "Tempo";

class TempoSetter : public engine::TapTempoDelegate {
  public:
    // A change within this many seconds of the last recalculation applies at once.
    static constexpr double kImmediateWindowSeconds = 60.0;
    static constexpr double kPlaylistOffHUDSeconds = 1.2;
    static constexpr double kPlaylistOffHUDDelay = 0.2;

    TempoSetter(engine::AudioEngine& engine, AppData& appData);
    ~TempoSetter() override;
    TempoSetter(const TempoSetter&) = delete;
    TempoSetter& operator=(const TempoSetter&) = delete;

    // Not owned; null: none (every call is then dropped).
    void setDisplay(TempoDisplayPort* display) { display_ = display ? display : &noDisplay_; }
    void setTiming(TempoTimingPort* timing) { timing_ = timing ? timing : &noTiming_; }
    void setLibrary(TempoLibraryPort* library) { library_ = library ? library : &noLibrary_; }

    // ------------------------------------------------------------ the setter
    void setTempoWithValue(std::int64_t tempo, std::int64_t calledBy, std::int64_t decimalPortion);
    void changeCurrentPresetTempoTo(std::int64_t tempo, std::int64_t decimalPortion);
    // Leaves playlist mode: the item's own preset is loaded at the item's tempo
    // and repeats without end.
    void loadRegularPreset();
    void turnOffTempoLock();
    // The engine installed the waiting tempo at the cycle start.
    void implementNewTempo();
    void implementNewTempoWithPreviousTempo(std::int64_t previousTempo);
    void queueNewTempo(std::int64_t previousTempo);
    void hideHUDs();
    // Whether a change from `oldTempo` to `newTempo` takes effect now.
    bool appliesAtOnce(std::int64_t oldTempo, std::int64_t newTempo);

    // ------------------------------------------------------------ nudge and jump
    void nudgeTempoUp(bool up);
    void tempoTweakStepWithDirectionUp(bool up) { nudgeTempoUp(up); }
    void tempoTweakJumpWithDirectionUp(bool up);

    // ------------------------------------------------------------ tempo control, taps, notification
    void tempoControlTapped() { tapPedalPressed(); }
    void tempoControlLongPressed() { showTempoController(); }
    void tempoControlSwipeEndedWithTempo(std::int64_t tempo);
    void tapPedalPressed();
    void tapTempoDetectedTempo(int tempo) override;
    void tapTempoReadyToPlayWithTempo(int) override {}
    void tapTempoTapsRemainingBeforePlay(int) override {}
    void handleTempoNotification(const Notification& notification);
    // The engine's cycle start of the longest line: a waiting tempo has been installed.
    void newCycleStarted();

    // ------------------------------------------------------------ the keypad
    void showTempoController() { showTempoControllerWithFirstDigit(0); }
    void showTempoControllerWithFirstDigit(std::int64_t firstDigit);
    void updateTempoTo(const TempoEntryResult& result);
    void updateMultiplierImage();
    // The open keypad, null when none.
    const std::shared_ptr<TempoEntryModel>& tempoEntryViewController() const { return tempoEntry_; }

    engine::TapTempo& tapTempo() { return tapTempo_; }

  private:
    engine::EngineState& state() { return engine_.state(); }

    engine::AudioEngine& engine_;
    AppData& app_;
    DetachedTempoDisplayPort noDisplay_;
    DetachedTempoTimingPort noTiming_;
    DetachedTempoLibraryPort noLibrary_;
    TempoDisplayPort* display_ = &noDisplay_;
    TempoTimingPort* timing_ = &noTiming_;
    TempoLibraryPort* library_ = &noLibrary_;
    engine::TapTempo tapTempo_;
    std::shared_ptr<TempoEntryModel> tempoEntry_;
    CancelToken alive_;
};

}  // namespace tickora
