// The label questions that playlists and their items ask beyond the label classes'
// own look-ups: whether a preset carries a system tag, and the user-label clean-up
// of an item's preset (kept here until the preset class offers it).
#pragma once

#include <memory>
#include <string>

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/SystemTags.h"

namespace tickora {

class Preset;
class TagForPlaylists;

// TagForPlaylists::getSystemTagWithName / getOrCreateSystemTagWithName.
std::shared_ptr<TagForPlaylists> playlistSystemTag(const std::string& name, ManagedObjectContext& context,
                                                   bool createWhenMissing);
// TagForPlaylists::getOrCreateTagWithName.
std::shared_ptr<TagForPlaylists> playlistUserTag(const std::string& name, ManagedObjectContext& context);
bool isSystemTag(const TagForPlaylists& tag);
// Whether the preset carries the preset system tag of that name (read from its own
// labels, so asking creates nothing).
bool presetHasSystemTag(const Preset& preset, const std::string& name);
// Preset::removeAllUserTags: keeps the system tags and the reserved labels.
void removeUserTagsOfPreset(Preset& preset);

}  // namespace tickora
