#include "main/state/PracticeLogger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "main/state/TKState.h"
#include "platform/MonotonicClock.h"
#include "preferences/Prefs.h"
#include "store/PlaylistItemPresets.h"
#include "store/PracticeEvent.h"

namespace tickora {

void PracticeLogger::openStretch() {
    auto& st = c_.state();
    st.practiceStretchStart = MonotonicClock::now();
    st.practiceStretchOpen = true;
    songSecondsAtStretchStart_ = TKState::isShowingTranscribeView() ? c_.operations().transcribeSecondsPlayed() : 0;
}

double PracticeLogger::takeSongSecondsPlayed() {
    const double total = c_.operations().transcribeSecondsPlayed();
    // A song loaded since the stretch opened counts from its own start.
    const double played = total >= songSecondsAtStretchStart_ ? total - songSecondsAtStretchStart_ : total;
    songSecondsAtStretchStart_ = total;
    return played;
}

void PracticeLogger::excludePause(double seconds) {
    auto& st = c_.state();
    st.practiceStretchStart = st.practiceStretchStart + seconds;
}

void PracticeLogger::preferCompletedTimerLength() {
    auto& st = c_.state();
    AppData& app = c_.appData;
    app.saveMoc();
    double since = std::numeric_limits<double>::infinity();
    if (auto context = app.managedObjectContext()) {
        std::vector<std::shared_ptr<Preset>> excluded;
        if (auto dailyLog = app.dailyLogPreset()) excluded.push_back(dailyLog);
        const Date now = Date::now();
        if (auto last =
                PracticeEvent::getLastPracticeEventBeforeDateExcludingPresets(now, excluded, *context)) {
            if (auto start = last->timeStamp()) {
                const Date end = start->addingTimeInterval(double(last->secondsValue()));
                since = std::floor(now.timeIntervalSince(end));
            }
        }
    }
    if (st.completedTimerSeconds < since) st.practiceStretchSeconds = st.completedTimerSeconds.load();
}

void PracticeLogger::addToPracticeLog() {
    if (Prefs::minSecondsToLog() == kLoggingOff) return;
    auto& st = c_.state();
    AppData& app = c_.appData;
    const std::int64_t tempo = app.tempoBeingUsed;
    if (!st.practiceStretchOpen) return;

    const double now = MonotonicClock::now();
    // Kept to the millisecond, so that the clock's rounding cannot make 30 s
    // played into 29.999 and fail a minimum of 30.
    st.practiceStretchSeconds = std::round((now - st.practiceStretchStart) * 1000.0) / 1000.0;
    if (st.completedTimerSeconds > 0) preferCompletedTimerLength();
    st.completedTimerSeconds = 0.0;
    if (TKState::isShowingTranscribeView())
        st.practiceStretchSeconds = std::min<double>(st.practiceStretchSeconds, takeSongSecondsPlayed());

    const std::size_t h = c_.currentHolder();
    const std::int64_t reps = st.repeats[h] > 0 ? st.repeats[h].load() : kEndlessReps;
    const std::int64_t remaining = st.repeatsRemaining[h];
    st.practiceStretchStart = now;

    auto preset = app.currentlyLoadedPreset();
    // A preset deleted while it was loaded ends its stretch as the default
    // preset loads in its place; nothing is left to log it against, and its
    // labels can no longer be read.
    if (preset && (preset->isDeleted() || !preset->managedObjectContext())) preset = nullptr;
    // A count-in is no practice; its stretch stays open until the stop closes it.
    if (preset && presetIsACountIn(*preset)) return;

    const double seconds = st.practiceStretchSeconds;
    const bool reachesMinimum =
        st.logAfterMinimumSeconds ? seconds >= double(Prefs::minSecondsToLog()) : seconds > kShortestStretch;
    if (preset && reachesMinimum) {
        st.logAfterMinimumSeconds = false;
        std::string playlistName;
        if (auto item = preset->songInSetlists())
            if (auto playlist = item->setlist()) playlistName = playlist->name();
        PracticeEvent::savePracticeEventWithPreset(*preset, playlistName, tempo, std::int64_t(seconds),
                                                   Date::now(), reps - remaining);
        NotificationCenter::defaultCenter().post(kNCPracticeEventsEdited);
        PracticeLogView& view = c_.practiceLogView();
        if (!view.practiceEventPopOutButtonIsOn()) view.drawAttentionToPracticeEventButton();
        c_.onMain([&c = c_] { c.practiceLogView().showNewPracticeEvent(); });
    }
    if (!st.isPlaying) st.practiceStretchOpen = false;
}

}  // namespace tickora
