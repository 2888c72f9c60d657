/*
 * Front for the installed services. Each static entry reads the current installed set and calls
 * its entry, or runs the fallback here when the entry is empty. createBase's fallback only logs,
 * duplicateIntoPlaylist's copies through the store, and paste's copies overlay sounds alone.
 * pasteOverlaySoundsFromPreset goes through paste, so it follows the same choice.
 */
#include "rhythm/tools/presets/RhythmPresetServices.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"
#include "platform/objectstore/ManagedObjectContext.h"
#include "store/InstalledServices.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

std::shared_ptr<const RhythmPresetServices> current() {
    // The set is read on every call, so a later install is seen by the next call.
    return InstalledServices<RhythmPresetServices>::current();
}

bool isSectionHeader(const Preset& preset) {
    const auto item = preset.songInSetlists();
    // Only a preset whose playlist item says so is a header; presets outside a playlist never are.
    return item && item->isSectionHeader();
}

// The one paste the rhythm tools make, until the store's own paste is installed.
void pasteOverlaySounds(const Preset& source, const std::vector<std::shared_ptr<Preset>>& targets,
                        const std::vector<std::string>& keys) {
    // Only kOverlaySounds is handled; a list without it copies nothing, and other keys beside it
    // are ignored.
    if (std::find(keys.begin(), keys.end(), kOverlaySounds) == keys.end()) {
        devlog("Pasting line attributes is not available yet");
        return;
    }
    const auto from = source.met0();
    if (!from) return;
    for (const auto& target : targets) {
        if (!target || isSectionHeader(*target)) continue;
        // Both lines of each target get the source's first line, whatever lines the caller named.
        for (const auto& line : {target->met0(), target->met1()}) {
            if (line) Metronome::copyOverlayThingsFromMetronome(*from, *line, true, false, false);
        }
    }
}

}  // namespace

void RhythmPresetServices::install(RhythmPresetServices services) {
    InstalledServices<RhythmPresetServices>::install(std::move(services));
}

RhythmPresetServices RhythmPresetServices::installed() {
    // Returns a copy, so an owner can add entries and reinstall without touching the live set
    // before then.
    return *current();
}

void RhythmPresetServices::createBase(const std::string& name, const std::shared_ptr<Setlist>& playlist,
                                      std::int64_t index, const std::vector<std::shared_ptr<Tag>>& tags,
                                      ManagedObjectContext& context, const Configure& configure) {
    const auto s = current();
    if (!s->createBasePreset) {
        devlog("Presets cannot be created yet: \"%s\" was not made", name.c_str());
        return;
    }
    s->createBasePreset(name, playlist, index, tags, context, configure);
}

std::shared_ptr<SetlistSong> RhythmPresetServices::duplicateIntoPlaylist(
    const std::shared_ptr<Preset>& preset, const std::shared_ptr<Setlist>& playlist, const std::string& name,
    std::int64_t index) {
    // A null preset or playlist, or a preset outside any context, gives no item before any service
    // is asked.
    if (!preset || !playlist || !preset->managedObjectContext()) return nullptr;
    const auto s = current();
    if (s->duplicatePresetIntoPlaylist) return s->duplicatePresetIntoPlaylist(preset, playlist, name, index);
    // The item takes its own copy of a named, stand-alone library record, which
    // then goes: nothing of it stays in the library.
    ManagedObjectContext& context = *preset->managedObjectContext();
    auto named = Preset::createNewPresetWithName(name, *preset, preset->tempoValue(), 0);
    if (!named) return nullptr;
    named->setIsStandAlonePresetValue(true);
    auto item = SetlistSong::createNewSetlistSongFor(playlist, named, index);
    // The item's override tempo is the source tempo narrowed to 16 bits.
    if (item) item->setOverrideTempoValue(static_cast<std::uint16_t>(preset->tempoValue()));
    context.deleteObject(named);
    (void)context.save();
    return item;
}

void RhythmPresetServices::log(const std::string& event) {
    const auto s = current();
    if (s->logEvent) s->logEvent(event);
}

void RhythmPresetServices::paste(const std::shared_ptr<Preset>& source, int sourceLine,
                                 const std::vector<std::shared_ptr<Preset>>& targets, int targetLine,
                                 const std::vector<std::string>& keys) {
    // A null source returns before both the installed paste and the fallback.
    if (!source) return;
    const auto s = current();
    if (s->pasteFromPreset) {
        s->pasteFromPreset(source, sourceLine, targets, targetLine, keys);
        return;
    }
    // The fallback ignores both line numbers.
    pasteOverlaySounds(*source, targets, keys);
}

void RhythmPresetServices::pasteOverlaySoundsFromPreset(const std::shared_ptr<Preset>& source,
                                                        const std::shared_ptr<Preset>& target) {
    paste(source, 0, {target}, 0, {kOverlaySounds});
}

TICKORA_SERVICE_SLOTS(RhythmPresetServices, RhythmPresetServices::installed());

}  // namespace tickora
