// The cumulative practice timer and its ring; see the header for when it re-sums.
#include "practice/log/PracticeEventEditorModel.h"

#include <cmath>
#include <cstdio>

#include "main/state/MainViewNotifications.h"
#include "main/state/PracticeLogger.h"
#include "main/state/TKState.h"
#include "main/state/Transport.h"
#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"
#include "platform/data/UserDefaults.h"
#include "practice/goals/archive/CoreDataStatsQueries.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogQueries.h"
#include "store/CoreDataManager.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// A record that is not a dictionary, or that lacks the period-total key, counts as 0.
double periodTotal(const Value& record) {
    const Dictionary* dictionary = record.asDictionary();
    if (!dictionary) return 0;
    const auto found = dictionary->find(kStatsKey_periodTotalSeconds);
    return found == dictionary->end() ? 0 : found->second.toDouble();
}

}  // namespace

// Provides the sums used in the running app. totalLogged passes its range straight to the stats
// query. todayAndPreviousDay clears the stored period stats, answers 0 and 0 when the container
// isn't loaded, and otherwise rebuilds the stats on a background context. Because that answer can
// arrive off the main queue, updateProgressView moves back to main before using it.
PracticeEventEditorModel::Sums PracticeEventEditorModel::storeSums() {
    Sums sums;
    sums.totalLogged = [](Date from, Date to, std::function<void(std::int64_t)> done) {
        CoreDataStatsQueries::totalLoggedPracticeTimeFromDate(from, to, std::move(done));
    };
    sums.todayAndPreviousDay = [](std::function<void(double, double)> done) {
        DatabaseManager::sharedInstance().clearTimeStatsEverythingPrevious();
        const auto& container = CoreDataManager::sharedManager().persistentContainer();
        if (!container || !container->isLoaded()) {
            done(0, 0);
            return;
        }
        container->performBackgroundTask([done](ManagedObjectContext& context) {
            const Dictionary stats = DatabaseManager::sharedInstance().timeStatsEverythingPreviousUsingContext(context);
            double today = 0;
            double previous = 0;
            // A missing one-day entry, or a pair with fewer than two records, leaves the missing
            // totals at 0.
            if (const auto day = stats.find(kStatsKey_1day); day != stats.end()) {
                if (const Array* pair = day->second.asArray()) {
                    if (pair->size() > 0) today = periodTotal((*pair)[0]);
                    if (pair->size() > 1) previous = periodTotal((*pair)[1]);
                }
            }
            done(today, previous);
        });
    };
    return sums;
}

PracticeEventEditorModel::PracticeEventEditorModel(Port* port, Sums sums) : port_(port), sums_(std::move(sums)) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // First start stores type PracticeToday and a reset date of now; a stored reset date that
    // doesn't read as a date is also replaced, so the reads below always succeed.
    if (defaults.objectForKey(kDefault_PracticeEvent_TimerType).isNull())
        defaults.setInteger(PracticeToday, kDefault_PracticeEvent_TimerType);
    if (!defaults.objectForKey(kDefault_PracticeEvent_TimerLastResetDate).toDate())
        defaults.setObject(Value(CurrentDate::now()), kDefault_PracticeEvent_TimerLastResetDate);
    timerLastReset_ = defaults.objectForKey(kDefault_PracticeEvent_TimerLastResetDate).toDate().value_or(CurrentDate::now());
    timerLogType_ = defaults.integerForKey(kDefault_PracticeEvent_TimerType);
    // Built with the main screen: the first-start values go out with the
    // defaults' delayed write, not in a synced write before the first screen.
    observeNotifications();
    showTimerText();
    // The first sum waits kStartUpDelay and is forced by setting the needs-update flag; the token
    // drops it if the model is destroyed before then.
    asyncAfterCancellable(DispatchQueue::main(), kStartUpDelay, [this, alive = alive_] {
        if (alive.isCancelled()) return;
        mTodayProgressNeedsUpdate = true;
        updatePracticeTimeForToday();
    });
}

PracticeEventEditorModel::~PracticeEventEditorModel() {
    // Cancelling the token first makes every queued block and timer callback that captured it
    // return without touching the destroyed model.
    alive_.cancel();
    if (labelTimer_) labelTimer_->invalidate();
    stopProgressTick();
}

// Transport notifications drive the label and the ring, while becoming active and event edits
// trigger a re-sum.
void PracticeEventEditorModel::observeNotifications() {
    observers_.push_back(observe(kNC_TickoraStarted, [this](const Notification&) { startTimer(); }));
    observers_.push_back(observe(kNC_TickoraStopped, [this](const Notification&) { stopTimer(); }));
    observers_.push_back(observe(kNC_TickoraPaused, [this](const Notification&) { pauseTimer(); }));
    observers_.push_back(observe(kNC_TickoraUnPaused, [this](const Notification&) { unPauseTimer(); }));
    observers_.push_back(observe(kDidBecomeActive, [this](const Notification&) { refreshCumulativeTimer(); }));
    observers_.push_back(observe(kNCPracticeEventsEdited, [this](const Notification&) { practiceEventsChanged(); }));
    observers_.push_back(observe(kNC_UpdatePracticeEventEditorTodayProgress,
                                 [this](const Notification&) { updatePracticeTimeForToday(); }));
}

// ---------------------------------------------------------------- texts

std::string PracticeEventEditorModel::timerText(double seconds) {
    // NaN and negative input show as zero. For example 3725 gives "1h02m05s", 45 gives "45s" and
    // 36000 gives "10h00m00s".
    const std::int64_t t = (std::isnan(seconds) || seconds < 0) ? 0 : static_cast<std::int64_t>(seconds);
    const std::int64_t h = t / 3600;
    const std::int64_t m = (t / 60) % 60;
    const std::int64_t s = t % 60;
    char text[48];
    if (h >= 10)
        std::snprintf(text, sizeof text, "%02lldh%02lldm%02llds", (long long)h, (long long)m, (long long)s);
    else if (h >= 1)
        std::snprintf(text, sizeof text, "%01lldh%02lldm%02llds", (long long)h, (long long)m, (long long)s);
    else if (m >= 1)
        std::snprintf(text, sizeof text, "%02lldm%02llds", (long long)m, (long long)s);
    else
        std::snprintf(text, sizeof text, "%02llds", (long long)s);
    return text;
}

std::string PracticeEventEditorModel::titleForTimerType(std::int64_t type) {
    // Any type outside the title table reads "error".
    if (type < 0 || type >= static_cast<std::int64_t>(kTimerTypeTitles.size())) return "error";
    return kTimerTypeTitles[static_cast<std::size_t>(type)];
}

std::int64_t PracticeEventEditorModel::timerTypeForChosenIndex(std::int64_t index) {
    // Index 2 maps to Stopwatch and 1 to PracticeSinceReset; every other index, including
    // out-of-range ones, maps to PracticeToday.
    if (index == 2) return Stopwatch;
    if (index == 1) return PracticeSinceReset;
    return PracticeToday;
}

std::optional<std::int64_t> PracticeEventEditorModel::filterTypeForButtonTag(std::int64_t tag) {
    // Tags 100, 101 and 102 map to filters 0, 1 and 2; any other tag maps to none.
    if (tag >= 100 && tag <= 102) return tag - 100;
    return std::nullopt;
}

// ---------------------------------------------------------------- the stopwatch label

double PracticeEventEditorModel::stopwatchSeconds() const {
    // Adds the monotonic time elapsed since the label started to the paused base, so changes to
    // the wall clock don't make the label jump.
    return stopwatchBase_ + (runningSince_ ? MonotonicClock::now() - *runningSince_ : 0);
}

void PracticeEventEditorModel::showTimerText() {
    if (port_) port_->setTimerText(currentTimerText());
}

// Stops any running tick before setting the new base, so a re-sum result replaces the label's
// value instead of adding to it.
void PracticeEventEditorModel::setStopwatch(double seconds, bool start) {
    if (labelTimer_) labelTimer_->invalidate();
    labelTimer_.reset();
    runningSince_.reset();
    stopwatchBase_ = seconds;
    if (start) startLabel();
    showTimerText();
}

void PracticeEventEditorModel::startLabel() {
    // Already running does nothing, so a repeated start or unpause neither restarts the count from
    // now nor creates a second timer.
    if (runningSince_) return;
    runningSince_ = MonotonicClock::now();
    labelTimer_ = DispatchTimer::repeating(DispatchQueue::main(), kTickInterval, [this, alive = alive_] {
        if (!alive.isCancelled()) showTimerText();
    });
    showTimerText();
}

void PracticeEventEditorModel::pauseLabel() {
    if (!runningSince_) return;
    // The elapsed time must be folded into the base before runningSince_ is cleared, because
    // stopwatchSeconds reads it.
    stopwatchBase_ = stopwatchSeconds();
    runningSince_.reset();
    if (labelTimer_) labelTimer_->invalidate();
    labelTimer_.reset();
    showTimerText();
}

// ---------------------------------------------------------------- transport

void PracticeEventEditorModel::startTimer() {
    startLabel();
    stopProgressTick();
    // Any earlier tick is replaced first. Each tick adds 1 to the ring while playback runs
    // unpaused, and progressViewSetGoal stops the tick once the goal is passed.
    uiUpdateTimer_ = DispatchTimer::repeating(DispatchQueue::main(), kTickInterval, [this, alive = alive_] {
        if (alive.isCancelled() || TKState::isPaused() || !TKState::isPlaying()) return;
        progressViewSetGoal(ringGoal_, ringValue_ + 1);
    });
}

void PracticeEventEditorModel::stopTimer() {
    // The Stopwatch type keeps counting through a stop; the summed types freeze at their current
    // value.
    if (timerLogType_ != Stopwatch) pauseLabel();
    stopProgressTick();
}

void PracticeEventEditorModel::pauseTimer() { pauseLabel(); }

void PracticeEventEditorModel::unPauseTimer() { startLabel(); }

void PracticeEventEditorModel::stopProgressTick() {
    if (uiUpdateTimer_) uiUpdateTimer_->invalidate();
    uiUpdateTimer_.reset();
}

void PracticeEventEditorModel::practiceEventsChanged() {
    // The flag is set even during playback, so the skipped re-sum happens at the next call that
    // reaches updatePracticeTimeForToday.
    mTodayProgressNeedsUpdate = true;
    if (TKState::isPlaying()) return;
    asyncAfterCancellable(DispatchQueue::main(), kEventsChangedDelay, [this, alive = alive_] {
        if (!alive.isCancelled()) updatePracticeTimeForToday();
    });
}

void PracticeEventEditorModel::refreshCumulativeTimer() {
    if (TKState::isPlaying()) return;
    mTodayProgressNeedsUpdate = true;
    updatePracticeTimeForToday();
}

// ---------------------------------------------------------------- re-summing

void PracticeEventEditorModel::updatePracticeTimeForToday() {
    // Without a pending change this returns at once, so the update notification does nothing
    // unless a change has set the flag.
    if (!mTodayProgressNeedsUpdate) return;
    mTodayProgressNeedsUpdate = false;
    const Date now = CurrentDate::now();
    if (timerLogType_ == PracticeToday || timerLogType_ == PracticeSinceReset) {
        // PracticeToday sums from the start of today and PracticeSinceReset from the last reset,
        // both up to the end of today.
        const Date from = timerLogType_ == PracticeToday ? timeHelperFunctions::dateAtStartOfDayForDate(now)
                                                         : timerLastReset_;
        const Date to = timeHelperFunctions::dateAtEndOfDayForDate(now);
        if (sums_.totalLogged) {
            // Only the newest request's answer is applied: if the type changes twice quickly, the
            // first sum's answer fails the generation check and is dropped.
            const std::uint64_t generation = ++sumGeneration_;
            sums_.totalLogged(from, to, [this, alive = alive_, generation](std::int64_t total) {
                DispatchQueue::main().async([this, alive, total, generation] {
                    if (alive.isCancelled() || generation != sumGeneration_) return;
                    practiceTimeForToday_ = total;
                    // The sum is shown as a paused label, and startTimer resumes counting from it.
                    setStopwatch(static_cast<double>(total), false);
                });
            });
        }
    } else {
        ++sumGeneration_;  // a sum still under way answers for the old type
        // Stopwatch shows the whole seconds since the last reset and keeps running.
        const double since = std::floor(now.timeIntervalSince(timerLastReset_));
        setStopwatch(since, true);
    }
    // The ring is refreshed on a later main-queue turn, independent of whether the label's sum has
    // arrived.
    DispatchQueue::main().async([this, alive = alive_] {
        if (!alive.isCancelled()) updateProgressView();
    });
}

void PracticeEventEditorModel::updateProgressView() {
    if (!sums_.todayAndPreviousDay) return;
    sums_.todayAndPreviousDay([this, alive = alive_](double today, double previousDay) {
        DispatchQueue::main().async([this, alive, today, previousDay] {
            if (alive.isCancelled()) return;
            // No earlier day of practice: any practice today passes the goal.
            progressViewSetGoal(previousDay < 2 ? 1 : previousDay, today);
        });
    });
}

void PracticeEventEditorModel::progressViewSetGoal(double goal, double currentValue) {
    // The comparison is strict, so reaching the goal exactly does not pass it; with a goal of 1800
    // and a value of 1801 the ring is marked passed, shows 1800 and stops ticking.
    goalPassed_ = goal < currentValue;
    if (goalPassed_) {
        stopProgressTick();
        currentValue = goal;
    }
    ringGoal_ = goal;
    ringValue_ = currentValue;
    if (port_) port_->setProgress(ringGoal_, ringValue_, goalPassed_);
}

// ---------------------------------------------------------------- the main screen's calls

void PracticeEventEditorModel::storeTypeAndResetDate() {
    // Both the type and the reset date are written, so a reset persists even when the type stays
    // the same.
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(timerLogType_, kDefault_PracticeEvent_TimerType);
    defaults.setObject(Value(timerLastReset_), kDefault_PracticeEvent_TimerLastResetDate);
}

void PracticeEventEditorModel::timerTypeChangedTo(std::int64_t type) {
    // Forcing the flag makes the following re-sum run even when no event changed.
    timerLogType_ = type;
    storeTypeAndResetDate();
    mTodayProgressNeedsUpdate = true;
    if (type != Stopwatch) resetLabel();
    updatePracticeTimeForToday();
}

void PracticeEventEditorModel::resetCumulativeTimer() {
    // The new reset date is stored and re-summed through timerTypeChangedTo, which uses the
    // current type.
    timerLastReset_ = CurrentDate::now();
    timerTypeChangedTo(timerLogType_);
    // The stopwatch restarts from zero with the re-sum above; the other types
    // show zero until their sum arrives.
    if (timerLogType_ != Stopwatch) resetLabel();
}

void PracticeEventEditorModel::showNewEvent() {
    // Runs on the next main-queue turn and is dropped if the model is gone or there is no port.
    DispatchQueue::main().async([this, alive = alive_] {
        if (alive.isCancelled() || !port_) return;
        port_->flashNewEvent();
        port_->scrollToLatestEvent();
    });
}

}  // namespace tickora
