/*
 * Looks up playlist tags and prunes a preset's tags, telling system tags from user tags by the
 * tag's first letter alone.
 */
#include "store/PlaylistLabels.h"

#include <algorithm>
#include <vector>

#include "store/Preset.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"

namespace tickora {

std::shared_ptr<TagForPlaylists> playlistSystemTag(const std::string& name, ManagedObjectContext& context,
                                                   bool createWhenMissing) {
    // With createWhenMissing false, a missing system tag is not made, and the lookup's own
    // no-match result is returned.
    return createWhenMissing ? TagForPlaylists::getOrCreateSystemTagWithName(name, context)
                             : TagForPlaylists::getSystemTagWithName(name, context);
}

std::shared_ptr<TagForPlaylists> playlistUserTag(const std::string& name, ManagedObjectContext& context) {
    return TagForPlaylists::getOrCreateTagWithName(name, context);
}

bool isSystemTag(const TagForPlaylists& tag) {
    return isSystemTagFirstLetter(tag.firstLetter());
}

bool presetHasSystemTag(const Preset& preset, const std::string& name) {
    const auto tags = preset.presetHasTags();
    return std::any_of(tags.begin(), tags.end(), [&](const std::shared_ptr<Tag>& tag) {
        // Both tests must hold, so a user tag that happens to share the name does not count.
        return tag->tagName() == name && isSystemTagFirstLetter(tag->firstLetter());
    });
}

void removeUserTagsOfPreset(Preset& preset) {
    static const std::vector<std::string> reserved{kTag_Goal, kTag_Library, kTag_Imported, kTag_QuickAccess,
                                                   kTag_MusicIcon};
    std::vector<std::shared_ptr<Tag>> kept;
    for (const auto& tag : preset.presetHasTags()) {
        if (isSystemTagFirstLetter(tag->firstLetter()) ||
            std::find(reserved.begin(), reserved.end(), tag->tagName()) != reserved.end())
            kept.push_back(tag);
    }
    // The kept list is gathered before the relationship is emptied, since afterwards nothing would
    // be left to re-add. Tags that are neither system tags nor reserved names end up unlinked from
    // the preset.
    preset.setObjectsForKey("presetHasTags", {});
    for (const auto& tag : kept) preset.addPresetHasTagsObject(tag);
}

}  // namespace tickora
