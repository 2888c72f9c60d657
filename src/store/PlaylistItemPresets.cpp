/*
 * Thin free functions, each forwarding its arguments unchanged to one Preset operation, so
 * playlist-item code reaches presets through this single set of calls.
 */
#include "store/PlaylistItemPresets.h"

#include "store/Preset.h"

namespace tickora {

bool presetIsACountIn(const Preset& preset) {
    return preset.isACountIn();
}

void copyPresetAttributes(const Preset& from, Preset& to, const std::vector<std::string>& excludingKeys) {
    Preset::copyPresetAttributesFromPreset(from, to, excludingKeys);
}

std::shared_ptr<Preset> createCopyOfPreset(const Preset& source) {
    return Preset::createCopyOfPreset(source);
}

std::shared_ptr<Preset> createPlaylistLinkPresetForPlaylist(const Setlist& setlist) {
    return Preset::createPlaylistLinkPresetForPlaylist(setlist);
}

std::shared_ptr<Setlist> linkedSetlistOfPreset(const Preset& preset) {
    return preset.linkedSetlist();
}

std::shared_ptr<Preset> createCountInPreset(std::int64_t repeats, const std::shared_ptr<Preset>& base,
                                            ManagedObjectContext& context) {
    // The false is the system-skippable flag, so count-ins made here are never marked as skippable
    // by the system.
    return Preset::createCountInPresetWithRepeats(repeats, base, false, context);
}

std::shared_ptr<Preset> libraryPresetWithName(const std::string& name, ManagedObjectContext& context) {
    // Matches the exact name only among presets that are not playlist presets.
    return Preset::getNonePlaylistPresetWithName(name, context);
}

std::shared_ptr<Preset> createNewPresetWithValues(const std::string& name, const Preset& source,
                                                  std::int64_t tempo) {
    // The trailing 0 fills the song-length argument of the forwarded call.
    return Preset::createNewPresetWithName(name, source, tempo, 0);
}

}  // namespace tickora
