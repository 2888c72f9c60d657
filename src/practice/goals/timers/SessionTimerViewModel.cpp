// The session countdown; see the header for what the stored pair means.
#include "practice/goals/timers/SessionTimerViewModel.h"

#include <cmath>
#include <cstdio>

#include "app/shell/ApplicationDelegateServices.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/RepeatsAndTimers.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {

// The completion date starts at the moment of construction and is only recomputed when a countdown
// starts, resumes or is restored.
SessionTimerViewModel::SessionTimerViewModel() : completionDate(this, CurrentDate::now()) {}

// invalidateTimer stops further ticks; once alive_ is destroyed with the model, the weak pointer
// captured in startTicking expires, so a tick already queued skips tickOnce.
SessionTimerViewModel::~SessionTimerViewModel() {
    *alive_ = false;
    invalidateTimer();
}

// Read from user defaults on every call rather than cached, so this value and
// MainSessionTimer::alarmSoundIndex always agree.
std::int64_t SessionTimerViewModel::alarmSoundIndex() const {
    return UserDefaults::standardUserDefaults().integerForKey(kAlarmSoundIndexKey);
}

void SessionTimerViewModel::setAlarmSoundIndex(std::int64_t index) {
    UserDefaults::standardUserDefaults().setInteger(index, kAlarmSoundIndexKey);
    // The sound index is not a Published field, so observers are told about the change by hand.
    objectWillChange().send();
}

// Reads and writes of the binding both go through user defaults, via the two methods above.
Binding<std::int64_t> SessionTimerViewModel::alarmSoundIndexBinding() {
    return Binding<std::int64_t>([this] { return alarmSoundIndex(); },
                                 [this](const std::int64_t& index) { setAlarmSoundIndex(index); });
}

// For example, wheels at 1, 2 and 3 give 3600 + 120 + 3 = 3723 seconds.
std::int64_t SessionTimerViewModel::totalSelectedSeconds() const {
    return selectedHoursAmount() * 3600 + selectedMinutesAmount() * 60 + selectedSecondsAmount();
}

// Hours appear only from 3600 up and are not padded, while minutes and seconds are always two
// digits: 3725 gives "1:02:05" and 65 gives "01:05"; zero gives an empty string, the same text
// that a cancelled countdown posts.
std::string SessionTimerViewModel::timeRemainingText(std::int64_t seconds) {
    if (seconds == 0) return {};
    std::string text;
    if (seconds >= 3600) text = std::to_string(seconds / 3600) + ":";
    char rest[32];
    std::snprintf(rest, sizeof rest, "%02lld:%02lld", (long long)((seconds % 3600) / 60), (long long)(seconds % 60));
    return text + rest;
}

// Hours are not wrapped at 24; 37230 gives "10:20:30".
std::string SessionTimerViewModel::pageTimeText(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (long long)(seconds / 3600),
                  (long long)((seconds / 60) % 60), (long long)(seconds % 60));
    return text;
}

// Assigning state directly, as resumeTimerIfNeeded does, skips the consequences run by
// stateDidChange.
void SessionTimerViewModel::setState(TimerState next) {
    state = next;
    stateDidChange();
}

void SessionTimerViewModel::stateDidChange() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    switch (state()) {
        case TimerState::active:
            // The full length and the seconds left must be set before startTicking, because
            // storeRunningPair writes secondsToCompletion as the stored duration.
            ringTotal_ = totalSelectedSeconds();
            secondsToCompletion = ringTotal_;
            startTicking();
            progress = 1.0f;
            updateCompletionDate();
            break;
        case TimerState::paused:
            invalidateTimer();
            // Only the seconds left: an activation leaves a paused countdown alone.
            defaults.removeObjectForKey(kTimerStartTimeKey);
            // Resume does not read this value back: its startTicking stores the pair again from
            // secondsToCompletion.
            defaults.setInteger(secondsToCompletion(), kTimerDurationKey);
            break;
        // The ring total and progress are left as they were, so the ring goes on from where it
        // paused, while a new start time is stored with the seconds that were left.
        case TimerState::resumed:
            startTicking();
            updateCompletionDate();
            break;
        // Clearing both keys makes resumeTimerIfNeeded return at its first check, and the post
        // sends an empty text because the state is already cancelled.
        case TimerState::cancelled:
            invalidateTimer();
            defaults.removeObjectForKey(kTimerStartTimeKey);
            defaults.removeObjectForKey(kTimerDurationKey);
            secondsToCompletion = 0;
            progress = 0.0f;
            postTimeRemaining();
            break;
    }
}

// With no timer, this only resets an empty pointer.
void SessionTimerViewModel::invalidateTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// The pair records the time now together with the seconds left now; resumeTimerIfNeeded subtracts
// the time elapsed since then from that duration.
void SessionTimerViewModel::storeRunningPair() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(Value(CurrentDate::now()), kTimerStartTimeKey);
    defaults.setInteger(secondsToCompletion(), kTimerDurationKey);
}

// Any earlier timer is stopped first, so two timers never tick at once, and every start rewrites
// the stored pair.
void SessionTimerViewModel::startTicking() {
    invalidateTimer();
    storeRunningPair();
    timer_ = DispatchTimer::repeating(DispatchQueue::main(), 1.0, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) tickOnce();
    });
}

// A 3-second run posts "00:02" and then "00:01"; the third tick reaches 0 and posts "", and the
// cancellation posts "" a second time.
void SessionTimerViewModel::tickOnce() {
    secondsToCompletion = secondsToCompletion() - 1;
    progress = ringTotal_ > 0 ? static_cast<float>(secondsToCompletion()) / static_cast<float>(ringTotal_) : 0.0f;
    postTimeRemaining();
    // The check is <= rather than ==, so a start with zero wheels ends at its first tick, when the
    // count is -1 and progress is 0.
    if (secondsToCompletion() <= 0) {
        // The countdown is cancelled before the callback runs, so the callback sees a stopped
        // timer and a cancelled state.
        setState(TimerState::cancelled);
        if (onTimerComplete) onTimerComplete();
    }
}

void SessionTimerViewModel::postTimeRemaining() {
    const std::string text = state() == TimerState::cancelled ? std::string() : timeRemainingText(secondsToCompletion());
    NotificationCenter::defaultCenter().post(kTimerSecondElapsed, nullptr, Dictionary{{kTimeRemainingKey, text}});
}

void SessionTimerViewModel::updateCompletionDate() {
    completionDate = CurrentDate::now().addingTimeInterval(static_cast<double>(secondsToCompletion()));
}

// For example, a stored 3723 gives wheels of 1, 2 and 3; a key that was never written yields zero
// wheels, which replace the 20-minute default.
void SessionTimerViewModel::loadTimerSettings() {
    const std::int64_t seconds = UserDefaults::standardUserDefaults().integerForKey(kUserSelectedStartDuration);
    selectedHoursAmount = seconds / 3600;
    selectedMinutesAmount = (seconds % 3600) / 60;
    selectedSecondsAmount = seconds % 60;
}

void SessionTimerViewModel::userDidUpdateTimer() {
    UserDefaults::standardUserDefaults().setInteger(totalSelectedSeconds(), kUserSelectedStartDuration);
}

// For example, with 600 seconds stored at 15:00:00 and an activation at 15:01:30, elapsed is 90
// and remaining is 510, so the wheels show 0:08:30.
void SessionTimerViewModel::resumeTimerIfNeeded() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const auto start = defaults.objectForKey(kTimerStartTimeKey).toDate();
    if (!start) return;
    const std::int64_t duration = defaults.integerForKey(kTimerDurationKey);
    // Fractions of a second are dropped toward zero, so a restore always counts in whole seconds.
    const auto elapsed = static_cast<std::int64_t>(std::trunc(CurrentDate::now().timeIntervalSince(*start)));
    const std::int64_t remaining = duration - elapsed;
    // A countdown that ran out while inactive is cancelled without calling onTimerComplete, so no
    // alarm plays.
    if (remaining < 1) {
        setState(TimerState::cancelled);
        return;
    }
    // A fresh model after a relaunch has no valid timer, so it takes the fresh-start path below.
    const bool alreadyCounting = isTicking() && (state() == TimerState::active || state() == TimerState::resumed);
    selectedHoursAmount = remaining / 3600;
    selectedMinutesAmount = (remaining % 3600) / 60;
    selectedSecondsAmount = remaining % 60;
    secondsToCompletion = remaining;
    if (alreadyCounting) {
        // Focus changes activate often: the running countdown only catches up,
        // and its ring keeps measuring against the full length.
        const std::int64_t total = ringTotal_;
        startTicking();
        ringTotal_ = total;
        // For example, 540 seconds left out of 600 gives a progress of 0.9.
        progress = total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.0f;
        updateCompletionDate();
        return;
    }
    // This is a direct assignment, so stateDidChange does not run; the lines below start the
    // countdown with the remaining seconds as its full length, so progress begins at 1.
    state = TimerState::active;
    ringTotal_ = remaining;
    startTicking();
    progress = 1.0f;
    updateCompletionDate();
}

// ---------------------------------------------------------------- the application's one

namespace {
// A single model for the whole process, created on first use and destroyed only by
// resetForTesting.
std::unique_ptr<SessionTimerViewModel>& sharedModel() {
    static std::unique_ptr<SessionTimerViewModel> model;
    return model;
}
}  // namespace

SessionTimerViewModel& MainSessionTimer::model() {
    auto& model = sharedModel();
    if (!model) model = std::make_unique<SessionTimerViewModel>();
    return *model;
}

// Reads the stored key without creating the model.
std::int64_t MainSessionTimer::alarmSoundIndex() {
    return UserDefaults::standardUserDefaults().integerForKey(SessionTimerViewModel::kAlarmSoundIndexKey);
}

// The installed services are copied, given the hook and installed again, so their other entries
// are kept.
void MainSessionTimer::install() {
    ApplicationDelegateServices services = ApplicationDelegateServices::installed();
    // An entry already there (a stand-in of a test) is left in place.
    if (services.resumeTimerIfNeeded) return;
    services.resumeTimerIfNeeded = [] { model().resumeTimerIfNeeded(); };
    ApplicationDelegateServices::install(std::move(services));
}

// Dropping the model stops its timer but leaves the stored pair in user defaults, which is how the
// tests act out a relaunch.
void MainSessionTimer::resetForTesting() { sharedModel().reset(); }

}  // namespace tickora
