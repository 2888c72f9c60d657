// Shorthand for the playlist label of a plain name, for callers that hold the name
// as text rather than as an optional.
#pragma once

#include <memory>
#include <string>

#include "platform/objectstore/ManagedObjectContext.h"
#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"

namespace tickora {

inline std::shared_ptr<TagForPlaylists> playlistUserTag(const std::string& name,
                                                        ManagedObjectContext& context) {
    return TagForPlaylists::getOrCreateTagWithName(name, context);
}

}  // namespace tickora
