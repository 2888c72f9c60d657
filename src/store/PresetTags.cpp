// The labels of one preset: its user labels, the system tags that act as hidden
// flags (the goal tag, the administrator-link tag), and the user-facing goal label
// "🎯" that follows the goal tag.
#include <algorithm>
#include <functional>

#include "platform/DevLog.h"
#include "store/Preset.h"
#include "store/SystemTags.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// Null tags are never carried; the match is by pointer identity.
bool carries(const Preset& preset, const std::shared_ptr<Tag>& tag) {
    const auto tags = preset.presetHasTags();
    return tag && std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void setCarried(Preset& preset, const std::shared_ptr<Tag>& tag, bool on) {
    // A null tag is ignored in both directions.
    if (!tag) return;
    if (on) {
        preset.addPresetHasTagsObject(tag);
    } else {
        preset.removePresetHasTagsObject(tag);
    }
}

// Labels that only the program attaches and that clearing a preset's labels keeps.
bool isReservedLabel(const Tag& tag) {
    // Compared by name, so any tag with a reserved name is kept.
    return std::find(kReservedLabels.begin(), kReservedLabels.end(), tag.tagName()) != kReservedLabels.end();
}

// System tags survive whatever keep says; the kept list is gathered before the relation is
// emptied, then re-added.
void keepOnly(Preset& preset, const std::function<bool(const Tag&)>& keep) {
    std::vector<std::shared_ptr<Tag>> kept;
    for (const auto& tag : preset.presetHasTags())
        if (tag->isSystemTag() || keep(*tag)) kept.push_back(tag);
    preset.setObjectsForKey("presetHasTags", {});
    for (const auto& tag : kept) preset.addPresetHasTagsObject(tag);
}

}  // namespace

std::vector<std::shared_ptr<Tag>> Preset::getTagsIncludingSystemTags(bool includingSystemTags) const {
    std::vector<std::shared_ptr<Tag>> tags = presetHasTags();
    if (!includingSystemTags)
        std::erase_if(tags, [](const std::shared_ptr<Tag>& t) { return t->isSystemTag(); });
    // Sorted by tag name ascending.
    std::sort(tags.begin(), tags.end(), [](const std::shared_ptr<Tag>& a, const std::shared_ptr<Tag>& b) {
        return a->tagName() < b->tagName();
    });
    return tags;
}

void Preset::removeAllUserTagsExcept(const std::vector<std::shared_ptr<Tag>>& keep) {
    // Matches the given tags by object identity, not by name.
    keepOnly(*this, [&](const Tag& tag) {
        return std::any_of(keep.begin(), keep.end(),
                           [&](const std::shared_ptr<Tag>& k) { return k.get() == &tag; });
    });
}

void Preset::removeAllUserTags() {
    keepOnly(*this, isReservedLabel);
}

bool Preset::isAdminLink() {
    if (!managedObjectContext()) return false;
    // Checking may create the system tag if it does not yet exist.
    return carries(*this,
                   Tag::getOrCreateSystemTagWithName(std::string(kTag_AdminLink), *managedObjectContext()));
}

void Preset::makeAdminLink(bool on) {
    if (!managedObjectContext()) return;
    setCarried(*this, Tag::getOrCreateSystemTagWithName(std::string(kTag_AdminLink), *managedObjectContext()),
               on);
}

void Preset::setGoalTagState(bool on) {
    if (!managedObjectContext()) return;
    ManagedObjectContext& context = *managedObjectContext();
    // The hidden flag and the user-facing goal label are switched together.
    setCarried(*this, Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), context), on);
    setCarried(*this, Tag::getOrCreateTagWithName(std::string(kTag_Goal), context), on);
}

void Preset::updateUserFacingGoalTagsInMOC(ManagedObjectContext& context) {
    DevLog::write("Checking system goal tags");
    auto goalTag = Tag::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), context);
    const auto withGoals = goalTag->tagHasPresets();
    devlog("Found %ld presets with system goal tag", static_cast<long>(withGoals.size()));
    if (withGoals.empty()) return;
    // Only adds the label; presets already labelled but no longer flagged keep it. With no flagged
    // presets the function returns before this, so the label is not created.
    if (auto label = Tag::getOrCreateTagWithName(std::string(kTag_Goal), context))
        label->addTagHasPresets(withGoals);
}

}  // namespace tickora
