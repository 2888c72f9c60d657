/*
 * Looks tips up by number in a fixed table of user-defaults keys and texts. A tip is shown by
 * passing its text to the caller's action. It is not shown when tips are silenced, when the number
 * is unknown, or when its stored count exceeds the allowed times. knowsAboutTip stores kKnownCount
 * under the tip's key, which is the count that later calls compare against.
 */
#include "messaging/TKToolTip.h"

#include <array>

#include "messaging/Scheduler.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// By tip number. The main screen's buttons (7, 8) and the quick-access and
// playlist editing hints (0, 3) have keys of our own.
constexpr std::array<ToolTipEntry, 11> kToolTips{{
    {"knowsAboutQuickAccessEdit", "Tap to Edit Quick Access Items"},
    {"quickAccessInsertAndPlusButtons", "Insert Playlist Links"},
    {"quickAccessLoadTip", "Tap to Set Current Playlist as Quick Access"},
    {"knowsAboutPlaylistEditButton", "Tap to Edit & Add Playlist Items"},
    {"playlistEditButtons", "Add, Duplicate, Insert, or Select Items"},
    {"knowsAboutButtonPicker", "Hold Play Button for Button Picker"},
    {"knowsAboutFilterBar", "Showing filtered results. Tap X to clear."},
    {"knowsAboutPolyrhythmButton", "Polyrhythms and their settings are here"},
    {"knowsAboutQuickMetronomeButton", "Tap for quick metronome settings"},
    {"knowsAboutWhatIsAPreset", "Presets are the foundation of Tickora. Learn more..."},
    {"knowsAboutWhatIsAPlaylist", "Unlock the full potential of Tickora with Playlists. Learn more..."},
}};

// Both flags live only in the running process and are not stored. Show-all skips the count check;
// silence refuses every tip.
bool showAllTips = false;
bool silenceAllTips = false;

}  // namespace

std::optional<ToolTipEntry> TKToolTip::entryForTip(std::int64_t tip) {
    // Numbers outside 0 to 10 are unknown: -1 and 11 both give nullopt.
    if (tip < 0 || tip >= static_cast<std::int64_t>(kToolTips.size())) return std::nullopt;
    return kToolTips[static_cast<std::size_t>(tip)];
}

bool TKToolTip::tip(std::int64_t tip, std::int64_t times, const std::function<void(const std::string&)>& action) {
    if (silenceAllTips) return false;
    const auto entry = entryForTip(tip);
    if (!entry) {
        devlog("TKToolTip: no tip %lld", static_cast<long long>(tip));
        return false;
    }
    if (!showAllTips) {
        // The count is raised only when times is above 0. With times 2, the first two calls see 1
        // and 2 and show, and the third sees 3 and is refused. With times 0 the count is never
        // raised, so the tip keeps showing until knowsAboutTip stores a higher count.
        const std::int64_t count = Scheduler::numberOfTimesAlertShownForKey(entry->defaultsKey, times > 0);
        if (count > times) return false;
    }
    // An empty action still reports the tip as due.
    if (action) action(entry->text);
    return true;
}

void TKToolTip::knowsAboutTip(std::int64_t tip) {
    if (const auto entry = entryForTip(tip))
        UserDefaults::standardUserDefaults().setInteger(kKnownCount, entry->defaultsKey);
    else
        devlog("TKToolTip: no tip %lld", static_cast<long long>(tip));
}

bool TKToolTip::showAllTipsForTesting() { return showAllTips; }
void TKToolTip::setShowAllTipsForTesting(bool on) { showAllTips = on; }
bool TKToolTip::silenceAllTipsForDemo() { return silenceAllTips; }
void TKToolTip::setSilenceAllTipsForDemo(bool on) { silenceAllTips = on; }

}  // namespace tickora
