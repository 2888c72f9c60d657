// The practice goal a playlist keeps in its extra properties, and the labels that
// mark a playlist with a goal: the system tag for the program, "🎯" for the user.
#include "platform/DevLog.h"
#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"

namespace tickora {

// Stores a playlist's goal as a JSON string under setlistKey_Goal in its extra-properties
// dictionary, and keeps two tags in step with it. setGoal and wipeGoal stamp the modified date,
// write the value, then call setGoalTagState, which toggles the system goal tag and adds or
// removes the user-facing goal label. The static queries find playlists with and without goals
// through the system tag's playlists. updateUserFacingGoalTagsInMOC gives each playlist carrying
// the system tag the user label.
std::optional<std::string> Setlist::goal() const {
    const Dictionary& extras = dictionaryOfExtraProperties();
    const auto it = extras.find(setlistKey_Goal);
    if (it == extras.end() || !it->second.isString()) return std::nullopt;
    return *it->second.asString();
}

bool Setlist::hasGoal() const {
    // This counts the key whatever its type, so it can be true while goal() is nullopt for a
    // non-string value.
    return dictionaryOfExtraProperties().count(setlistKey_Goal) > 0;
}

void Setlist::setGoal(const std::optional<std::string>& goalJSON) {
    if (!goalJSON) {
        wipeGoal();
        return;
    }
    setDateModified(Date::now());
    updateDictOfExtraPropertiesValue(*goalJSON, setlistKey_Goal);
    setGoalTagState(true);
}

void Setlist::wipeGoal() {
    setDateModified(Date::now());
    updateDictOfExtraPropertiesValue(Value(), setlistKey_Goal);
    setGoalTagState(false);
}

void Setlist::setGoalTagState(bool on) {
    toggleSystemTagWithString(kTag_GoalIsSet, on);
    if (!managedObjectContext()) return;
    if (auto label =
            TagForPlaylists::getOrCreateTagWithName(std::string(kTag_Goal), *managedObjectContext())) {
        if (on) {
            addPlaylistHasTagsObject(label);
        } else {
            removePlaylistHasTagsObject(label);
        }
    }
}

void Setlist::updateUserFacingGoalTagsInMOC(ManagedObjectContext& context) {
    auto withGoals = setlistsWithGoalsInManagedObjectContext(context);
    // Returns before fetching or creating the label when no playlist carries the system tag.
    if (!withGoals || withGoals->empty()) return;
    auto label = TagForPlaylists::getOrCreateTagWithName(std::string(kTag_Goal), context);
    for (const auto& setlist : *withGoals)
        if (label) setlist->addPlaylistHasTagsObject(label);
    devlog("Found %ld playlists with system goal tag", static_cast<long>(withGoals->size()));
}

std::optional<Setlist::List> Setlist::setlistsWithGoalsInManagedObjectContext(ManagedObjectContext& context) {
    // Uses the non-creating lookup, so a missing system tag gives nullopt rather than an empty
    // list.
    auto tag = TagForPlaylists::getSystemTagWithName(std::string(kTag_GoalIsSet), context);
    if (!tag) return std::nullopt;
    return tag->tagHasPlaylists();
}

Setlist::List Setlist::setlistsWithoutGoalsInManagedObjectContext(ManagedObjectContext& context) {
    auto tag = TagForPlaylists::getOrCreateSystemTagWithName(std::string(kTag_GoalIsSet), context);
    std::vector<ObjectID> withGoals;
    for (const auto& setlist : tag->tagHasPlaylists()) withGoals.push_back(setlist->objectID());
    // Matches playlists created after dateForDefaultSetlist() whose IDs are not among those
    // carrying the goal tag; the results are sorted by name.
    const Predicate predicate = Predicate::greater("dateCreated", Value(dateForDefaultSetlist())) &&
                                !Predicate::in("self", std::move(withGoals));
    return allInstancesWithPredicate(predicate, std::vector{SortDescriptor::by("name")}, 0, context)
        .value_or(List{});
}

}  // namespace tickora
