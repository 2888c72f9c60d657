/*
 * Spreads values over chosen playlist items and sets their tempos by metric modulation.
 * rampOrRandomizeThing strips system rows and section headers, lets the store ramp or randomize,
 * and turns the store's two refusal results into a delayed alert built by messageForResult. Both
 * operations then reset the screen: rampOrRandomizeThing clears the working item list, refreshes
 * the page and leaves select mode, while the modulation leaves select mode and refreshes the
 * playlist values and view. The injected random source is handed to the store unchanged.
 */
#include "library/screen/LibraryRamps.h"

#include <algorithm>
#include <cmath>

#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/MainViewNotifications.h"
#include "main/state/TempoCalculation.h"
#include "main/state/TempoEntryModel.h"
#include "main/state/TempoSetter.h"
#include "store/Metronome.h"

namespace tickora {

namespace {

std::string thingName(std::int64_t thing) {
    switch (thing) {
        case SetlistSong::kRampTempo: return "tempo";
        case SetlistSong::kRampRepetitions: return "reps";
        case SetlistSong::kRampTimer: return "timer";
        default: return "not set";
    }
}

// Replaces every "%@", not just the first; the search resumes after the inserted text, so with
// "tempo" both markers of kRampMissingOverrideFormat are filled.
std::string fillEvery(std::string format, const std::string& with) {
    for (auto at = format.find("%@"); at != std::string::npos; at = format.find("%@", at + with.size()))
        format.replace(at, 2, with);
    return format;
}

}  // namespace

std::string LibraryRamps::messageForResult(std::int64_t result, std::int64_t thing, std::int64_t action) {
    const std::string name = thingName(thing);
    if (result == SetlistSong::kRampWrongMode) return fillEvery(kRampMissingOverrideFormat, name);
    if (result == SetlistSong::kRampNothingToSpread)
        return fillEvery(action == SetlistSong::kRampRandomly ? kRandomNoDifferenceFormat : kRampNoDifferenceFormat, name);
    return {};
}

std::int64_t LibraryRamps::rampOrRandomizeThing(std::int64_t thing, const Items& given, std::int64_t action) {
    const auto items = SetlistSong::stripSectionHeadersFromSetlistSongs(SetlistSong::stripSystemRowsFromSetlistSongs(given));
    // Any action other than evenly or randomly skips the store and keeps this result.
    std::int64_t result = SetlistSong::kRampWritten;
    if (action == SetlistSong::kRampEvenly || action == SetlistSong::kRampRandomly)
        result = SetlistSong::rampOrRandomize(thing, items, action, random_);
    if (const auto message = messageForResult(result, thing, action); !message.empty()) {
        // The alert is shown kAlertDelay (0.3 s) later; the cleanup below runs at once whether or
        // not there was a refusal.
        c_.onMainAfter(kAlertDelay, [this, message] {
            using Style = LibraryAlertAction::Style;
            c_.view->presentStyledAlert(
                "Whoops", message,
                {{kLearnMore, Style::normal, [this] { c_.view->openHelpPage(kRampRandomHelpPage); }},
                 {"Cancel", Style::cancel, {}}});
        });
    }
    c_.state.setlistSongsToPerformActionOn.clear();
    runIfSet(c_.operations ? c_.operations->libraryPageDidAppearOnScreen : nullptr);
    c_.modes->exitSelectMode();
    return result;
}

void LibraryRamps::applyMetricModulationToSetlistSongs(const Items& items) {
    AppData& app = c_.appData;
    const bool unsaved = app.unsavedChanges;
    // Tempo per quarter-note length of the first item's first note; the same
    // note length then plays at the same speed on every item.
    float ratio = 0.0f;
    for (const auto& item : items) {
        auto preset = item ? item->preset() : nullptr;
        auto line = preset ? preset->met0() : nullptr;
        if (!line || line->isEmpty()) continue;
        const float firstNote = line->relativeLengthOfFirstNoteAsMultipleOfQuarterNote();
        if (!(firstNote > 0.0f)) continue;
        // The ratio comes from the first usable item. For example, with tempo 120 and a
        // quarter-note first note (1.0) the ratio is 120, so an item whose first note is 0.5 gets
        // trunc(60) = 60. If that item's tempo is 0, the ratio stays 0 and the next usable item
        // sets it again.
        if (ratio == 0.0f) ratio = float(item->overrideTempoValue()) / firstNote;
        const auto tempo = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::trunc(ratio * firstNote)),
                                                    kMinTempo, kMaxTempo);
        item->setOverrideTempoValue(static_cast<std::uint16_t>(tempo));
        item->setOverrideTempoEnabledValue(true);
        preset->updateTempoMultiplierToType(0);
        // Only the loaded item also drives the live tempo. Its multiplier is then re-read, and the
        // unsaved-changes flag is put back to false if it was false before the loop.
        if (item != app.currentlyLoadedSetlistSong) continue;
        c_.main.tempo().setTempoWithValue(tempo, kTempoCallerLibrary, 0);
        if (auto loaded = app.currentlyLoadedPreset()) app.updateTempoMultiplierValueFromPreset(*loaded);
        NotificationCenter::defaultCenter().post(kNCTempoEntryFinished);
        if (!unsaved) app.unsavedChanges = false;
    }
    c_.modes->exitSelectMode();
    c_.playlistLoading->refreshSetlistValues();
    c_.view->refreshPlaylistView();
}

}  // namespace tickora
