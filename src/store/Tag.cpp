/*
 * Preset labels as stored objects. The relationship accessors read and change the link from a
 * label to its presets by key, and each finder and creator hands its work to LabelFamily<Tag>,
 * which holds the rules shared with playlist labels. The listing helpers build on one another: the
 * user-label listing leaves out system flags and three built-in labels, and the search for labels
 * without presets starts from that listing, so those built-ins are never offered for clearing.
 */
#include "store/Tag.h"

#include <algorithm>

#include "store/LabelFamily.h"
#include "store/Preset.h"

namespace tickora {

using Labels = LabelFamily<Tag>;

std::vector<std::shared_ptr<Preset>> Tag::tagHasPresets() const {
    return relatedObjects<Preset>("tagHasPresets");
}
void Tag::addTagHasPresetsObject(const std::shared_ptr<Preset>& value) {
    addObjectForKey("tagHasPresets", value);
}
void Tag::removeTagHasPresetsObject(const std::shared_ptr<Preset>& value) {
    removeObjectForKey("tagHasPresets", value);
}
void Tag::addTagHasPresets(const std::vector<std::shared_ptr<Preset>>& presets) {
    for (const auto& preset : presets) addTagHasPresetsObject(preset);
}

bool Tag::isSystemTag() const {
    return isSystemTagFirstLetter(firstLetter());
}

std::optional<Tag::List> Tag::getTagsWithPredicate(const Predicate& predicate,
                                                   ManagedObjectContext& context) {
    return Labels::tagsWithPredicate(predicate, context);
}

Tag::Ptr Tag::getTagWithPredicate(const Predicate& predicate, ManagedObjectContext& context) {
    return Labels::firstTag(predicate, context);
}

Tag::Ptr Tag::getOrCreateTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context) {
    return Labels::getOrCreateUserTag(name, context);
}

Tag::Ptr Tag::getUserTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context) {
    Ptr tag = Labels::userTagIgnoringCase(name, context);
    // Logs the name only when a label was found.
    if (tag) devlog("returnTag:%s", name->c_str());
    return tag;
}

Tag::Ptr Tag::getSystemTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context) {
    // The flag given to systemTag chooses between a lookup alone (false) and creating the tag when
    // it is missing (true, in the next method).
    return Labels::systemTag(name, context, false);
}

Tag::Ptr Tag::getOrCreateSystemTagWithName(const std::optional<std::string>& name,
                                           ManagedObjectContext& context) {
    return Labels::systemTag(name, context, true);
}

void Tag::setNameForTag(const std::optional<std::string>& name, Tag& tag) {
    Labels::setName(name, tag);
}

std::optional<Tag::List> Tag::getAllUserTagsInManagedObjectContext(ManagedObjectContext& context) {
    // Both conditions must hold: a firstLetter other than ".s", and a name outside the three
    // built-ins.
    const Predicate predicate =
        Predicate::notEquals("firstLetter", kSystemTagMarker) &&
        !Predicate::in("tagName", Array{kTag_Favourites, kTag_Desktop, kTag_QuickAccess});
    return getTagsWithPredicate(predicate, context);
}

void Tag::fixNilTagsInManagedObjectContext(ManagedObjectContext& context) {
    // Only labels whose firstLetter is unset; finding none leaves the store untouched.
    auto tags = getTagsWithPredicate(Predicate::isNil("firstLetter"), context);
    if (!tags) return;
    for (const auto& tag : *tags) {
        // A name that gives no capital first letter leaves that label's firstLetter unset.
        if (auto letter = PrettyName::getCapitalFirstLetter(tag->tagName())) tag->setFirstLetter(*letter);
    }
}

Tag::List Tag::tagsWithNoPresetsInMOC(ManagedObjectContext& context) {
    List empty;
    // Starting from the listed user labels keeps system flags and the three built-ins out of the
    // result, even when they carry no preset.
    if (auto tags = getAllUserTagsInManagedObjectContext(context)) {
        for (const auto& tag : *tags)
            if (tag->tagHasPresetsCount() == 0) empty.push_back(tag);
    }
    return empty;
}

std::int64_t Tag::getCountOfNonePlaylistPresetsWithTag() const {
    const auto presets = tagHasPresets();
    // Presets a playlist made for its own items are not counted: of three presets with the label,
    // one of them created by a playlist, the count is 2.
    return std::count_if(presets.begin(), presets.end(),
                         [](const std::shared_ptr<Preset>& p) { return !p->createdBySetlistValue(); });
}

}  // namespace tickora
