/*
 * Sets the rates-display flag in a preset's polyrhythm settings and writes the settings back, then
 * does the same for every other preset in that preset's playlist.
 */
#include "main/state/PolyrhythmHelpers.h"

#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

void setOn(Preset& preset, bool on) {
    auto settings = preset.polyrhythmSettings();
    if (!settings) return;
    settings->ratesDisplayOn = on;
    preset.updatePolyrhythmSettingsToDict(settings->dictOfValues());
}

}  // namespace

void PolyrhythmHelpers::setRatesDisplayOn(Preset& preset, bool on) {
    setOn(preset, on);
    const auto item = preset.songInSetlists();
    const auto playlist = item ? item->setlist() : nullptr;
    if (!playlist) return;
    for (const auto& song : playlist->setlistSongs()) {
        const auto other = song ? song->preset() : nullptr;
        // Null items and the preset itself are skipped, so each preset is written once.
        if (other && other.get() != &preset) setOn(*other, on);
    }
}

}  // namespace tickora
