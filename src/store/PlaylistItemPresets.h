// The preset operations that playlist items rest on: copies for items, count-in
// presets, playlist-link presets and the library look-up by name. Kept here until
// the preset class offers them; each function names the preset operation it
// stands in for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/objectstore/ManagedObjectContext.h"

namespace tickora {

class Preset;
class Setlist;

// Preset::isACountIn: an old-style count-in, or one carrying the count-in system tag.
bool presetIsACountIn(const Preset& preset);
// Preset::copyPresetAttributesFromPreset:toPreset:excludingKeys: every attribute not
// in the list, then line 1 to line 1 and line 2 to line 2.
void copyPresetAttributes(const Preset& from, Preset& to, const std::vector<std::string>& excludingKeys);
// Preset::createCopyOfPreset: a new preset dated now with the source's values and
// lines, owned and not imported; the context is saved (an error is ignored).
std::shared_ptr<Preset> createCopyOfPreset(const Preset& source);
// Preset::createPlaylistLinkPresetForPlaylist.
std::shared_ptr<Preset> createPlaylistLinkPresetForPlaylist(const Setlist& setlist);
// Preset::linkedSetlist: the playlist a link preset stands for, when it still exists.
std::shared_ptr<Setlist> linkedSetlistOfPreset(const Preset& preset);
// Preset::createCountInPresetWithRepeats:basedOnPreset:asSystemSkippableCountIn:inManagedObjectContext:
std::shared_ptr<Preset> createCountInPreset(std::int64_t repeats, const std::shared_ptr<Preset>& base,
                                            ManagedObjectContext& context);
// Preset::getNonePlaylistPresetWithName: a library preset of exactly that name.
std::shared_ptr<Preset> libraryPresetWithName(const std::string& name, ManagedObjectContext& context);
// Preset::createNewPresetWithName:andValues:andTempo:andSongLength: (the context is saved).
std::shared_ptr<Preset> createNewPresetWithValues(const std::string& name, const Preset& source,
                                                  std::int64_t tempo);

}  // namespace tickora
